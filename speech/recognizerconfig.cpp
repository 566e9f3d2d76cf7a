/*
 * Each function builds one comma-separated key=value string from the deployment's keys and the
 * settings. Whether a voice host is set chooses between a local speech server and the deployment's
 * cloud endpoint and keys. Language 1 selects the Mongolian capability key or property.
 */
#include "speech/recognizerconfig.h"

#include "documents/commapresentation.h"
#include "speech/sdkdeployment.h"

namespace RecognizerConfig {

QByteArray startupConfig(const SdkDeployment &deployment, QString &voiceHost,
                         const QByteArray &logDirectory)
{
    QByteArray config;
    if (!voiceHost.isEmpty()) {
        voiceHost.remove(QStringLiteral("http://"));
        config = "appKey=" + deployment.localApplicationKey + ",developerKey="
                 + deployment.localDeveloperKey + ",cloudUrl=" + voiceHost.toUtf8();
    } else {
        config = "appKey=" + deployment.applicationKey + ",developerKey=" + deployment.developerKey
                 + ",cloudUrl=" + deployment.cloudEndpoint;
    }
    config += ",logfilepath=" + logDirectory + ",logfilesize=1024,loglevel=5";
    return config;
}

QByteArray recorderConfig(const SdkDeployment &deployment, int recognitionLanguage,
                          bool hasVoiceHost, const QByteArray &dataDirectory)
{
    // A local speech server knows Mongolian under the general key.
    const QByteArray &capability = recognitionLanguage == 1 && !hasVoiceHost
                                       ? deployment.mongolianCapabilityKey
                                       : deployment.capabilityKey;
    return "initCapkeys=" + capability + ",dataPath=" + dataDirectory;
}

QByteArray recordingConfig(const SdkDeployment &deployment, int recognitionLanguage,
                           bool hasVoiceHost, bool phraseMode)
{
    QByteArray config;
    // Languages 0 and 1 each get a fixed freetalk capability with a language property when a voice
    // host is set, and the deployment's key otherwise. Any other language gets only the general
    // capability key, with no domain.
    if (recognitionLanguage == 0) {
        config = hasVoiceHost ? QByteArrayLiteral("domain=common,capkey=asr.cloud.freetalk,property=chinese_16k_common")
                              : "domain=common,capkey=" + deployment.capabilityKey;
    } else if (recognitionLanguage == 1) {
        config = hasVoiceHost ? QByteArrayLiteral("domain=common,capkey=asr.cloud.freetalk,property=mongolian_16k_common")
                              : "domain=common, capkey=" + deployment.mongolianCapabilityKey;
    } else {
        config = "capkey=" + deployment.capabilityKey;
    }
    // Phrase mode sends realtime=rt and sentence mode sends realtime=yes; both keep
    // continuous=yes.
    config += phraseMode ? QByteArrayLiteral(",realtime=rt,continuous=yes")
                         : QByteArrayLiteral(",realtime=yes,continuous=yes");
    return config;
}

QString pauseMark(int recognitionLanguage, int mongolianPauseMark)
{
    // Every language but 1 uses the Chinese separator; only language 1 passes the pause-mark
    // setting to mongolianSeparator.
    if (recognitionLanguage != 1)
        return CommaPresentation::chineseSeparator();
    return CommaPresentation::mongolianSeparator(mongolianPauseMark);
}

} // namespace RecognizerConfig
