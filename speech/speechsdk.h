#pragma once

#include <QByteArray>
#include <QString>

class QObject;

// The program's use of the speech SDK: start-up, the recorder with its
// callback table, starting and cancelling a recording. The callbacks parse
// each result on the SDK's thread and post ResultEvents to the receiver given
// at initialisation; they never touch widgets.
namespace SpeechSdk {

int initialise(const QByteArray &startupConfig);
// The SDK's own text for an error code.
QString errorText(int code);
// Whether the capability list holds `capabilityKey` (compared without case).
bool probeCapability(const QByteArray &capabilityKey);
int initialiseRecorder(const QByteArray &recorderConfig, QObject *receiver);
// Counts the recordings: the number the next start() gives its recording.
int upcomingRecording();
int start(const QByteArray &recordingConfig);
// The number of the latest recording started; a RecorderIdle event carries
// the number of the recording that ended.
int recording();
// Returns when no callback can run any more.
void cancel();
// Cancels and releases the recorder and the SDK, so that no callback can
// reach a receiver that is about to be destroyed.
void shutdown();

} // namespace SpeechSdk
