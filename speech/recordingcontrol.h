#pragma once

#include <QObject>
#include <QString>

class MainWindow;
class MdiChild;
class ResultHandler;

// Record, Stop and the recognition language and mode: the speech SDK's
// start-up, its recorder, and which document window a recording writes into.
//
// A recording writes into the window that was current when it started
// (ResultHandler keeps it), until Stop or until that window closes, which
// stops the recording. Stop cancels the recorder, which returns after its
// last callback, and then posts RecordingEnded behind the results already on
// their way, so that the recording's interim phrase becomes a final sentence
// after everything the recorder heard.
class RecordingControl : public QObject
{
    Q_OBJECT

public:
    RecordingControl(MainWindow &window, ResultHandler &results);

    void startRecognizer();
    void runItem();
    void stopItem();
    void setRecognitionLanguage(int language);
    void realtimeChanged(const QString &mode);

    // The window the running recording writes into; null while idle.
    MdiChild *target() const;
    // A document window is closing: a recording into it stops.
    void windowClosing(MdiChild *child);
    // The recorder went idle by itself (RecorderIdle of recording `number`).
    void recorderIdle(int number);

private:
    void startInto(MdiChild *target);
    void probeCapability();
    void showRecording(bool recording);

    MainWindow &m_window;
    ResultHandler &m_results;
    int m_recording = 0;   // number of the running recording; 0 while idle
};
