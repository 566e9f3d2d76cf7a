#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One text taken from a recognition result: final (settled, to be translated)
// or interim (to be replaced by the next result).
struct RecognizedText
{
    QString text;
    bool final = true;

    bool operator==(const RecognizedText &other) const
    {
        return text == other.text && final == other.final;
    }
};

// Turns the first item of a recogniser result into texts. In sentence mode the
// item is the sentence itself; in phrase mode it is a JSON object with
// "SegmentCount" and "Segment" (objects with "SegmentIndex", "Score", "Text").
// Results below the score threshold, empty sentences, unparsable JSON and
// segments without text give nothing.
namespace RecognitionParser {

// A final result (callback 3).
QList<RecognizedText> parseFinal(quint32 score, const QByteArray &utf8, bool phraseMode,
                                 int scoreThreshold);

// An interim result (callback 5); only phrase mode has them. A segment whose
// index differs from a "SegmentCount" above 1 is settled, the others interim.
QList<RecognizedText> parseProgress(const QByteArray &utf8, bool phraseMode, int scoreThreshold);

} // namespace RecognitionParser
