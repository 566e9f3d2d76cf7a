/*
 * Both functions take the same path in phrase mode. The payload is parsed as a JSON object, and
 * forEachSegment filters its Segment array, keeping segments that carry Text and whose Score is
 * absent or at least the threshold. parseFinal marks each text it keeps final, while parseProgress
 * decides for each segment from SegmentCount. Sentence mode skips JSON: parseFinal judges the
 * passed score, and parseProgress returns nothing.
 */
#include "speech/recognitionparser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace RecognitionParser {

namespace {

bool parseObject(const QByteArray &utf8, QJsonObject *object)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    *object = document.object();
    return true;
}

// Calls `take` for every segment that passes the score filter and has text.
template<typename Take>
void forEachSegment(const QJsonObject &object, int scoreThreshold, Take take)
{
    const QJsonArray segments = object.value(QLatin1String("Segment")).toArray();
    for (const QJsonValue &value : segments) {
        const QJsonObject segment = value.toObject();
        // A segment without Score is kept; with a threshold of 50, a Score of 49 drops it and a
        // Score of 50 keeps it.
        if (segment.contains(QLatin1String("Score"))
            && segment.value(QLatin1String("Score")).toInt() < scoreThreshold)
            continue;
        if (!segment.contains(QLatin1String("Text")))
            continue;
        const int index = segment.value(QLatin1String("SegmentIndex")).toInt(0);
        take(index, segment.value(QLatin1String("Text")).toString());
    }
}

} // namespace

QList<RecognizedText> parseFinal(quint32 score, const QByteArray &utf8, bool phraseMode,
                                 int scoreThreshold)
{
    QList<RecognizedText> texts;
    if (!phraseMode) {
        // Only sentence mode uses the score argument; in phrase mode each segment's own Score
        // decides.
        if (score < quint32(scoreThreshold))
            return texts;
        const QString text = QString::fromUtf8(utf8);
        if (!text.isEmpty())
            texts.append({text, true});
        return texts;
    }
    QJsonObject object;
    if (!parseObject(utf8, &object))
        return texts;
    forEachSegment(object, scoreThreshold,
                   [&texts](int, const QString &text) { texts.append({text, true}); });
    return texts;
}

QList<RecognizedText> parseProgress(const QByteArray &utf8, bool phraseMode, int scoreThreshold)
{
    QList<RecognizedText> texts;
    QJsonObject object;
    if (!phraseMode || !parseObject(utf8, &object))
        return texts;
    const QJsonValue countValue = object.value(QLatin1String("SegmentCount"));
    const int count = countValue.isDouble() ? countValue.toInt() : 0;
    forEachSegment(object, scoreThreshold, [&texts, count](int index, const QString &text) {
        // With SegmentCount 3 and indices 1, 2 and 3, the first two are settled and 3 stays
        // interim. A count of 0 or 1, or a count that is not a number (taken as 0), leaves every
        // segment interim.
        const bool settled = count > 1 && count != index;
        texts.append({text, settled});
    });
    return texts;
}

} // namespace RecognitionParser
