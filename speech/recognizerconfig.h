#pragma once

#include <QByteArray>
#include <QString>

struct SdkDeployment;

// The configuration strings given to the speech SDK and the pause mark of a
// recording, built from the deployment and the settings.
namespace RecognizerConfig {

// The start-up string for hci_init. `voiceHost` loses every "http://"; an
// empty host selects the vendor's cloud endpoint and credentials.
QByteArray startupConfig(const SdkDeployment &deployment, QString &voiceHost,
                         const QByteArray &logDirectory);

// "initCapkeys=...,dataPath=..." for hci_asr_recorder_init.
QByteArray recorderConfig(const SdkDeployment &deployment, int recognitionLanguage,
                          bool hasVoiceHost, const QByteArray &dataDirectory);

// The string for hci_asr_recorder_start.
QByteArray recordingConfig(const SdkDeployment &deployment, int recognitionLanguage,
                           bool hasVoiceHost, bool phraseMode);

// The mark written after each dictated sentence in the comma presentation:
// the separator the presentation uses for the recording's language.
QString pauseMark(int recognitionLanguage, int mongolianPauseMark);

} // namespace RecognizerConfig
