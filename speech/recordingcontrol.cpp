/*
 * Drives the speech recorder from the main window. startRecognizer initialises the SDK and the
 * recorder from the settings, startInto begins a recording into a document window, and stopItem
 * cancels it. recordState (0 idle, 1 recording) and m_recording (the running recording's number,
 * or 0) gate the calls, so a start while recording and a stop while idle do nothing. Results go
 * through ResultHandler, which learns each recording's target before the recorder starts and is
 * told of its end by a posted RecordingEnded event.
 */
#include "speech/recordingcontrol.h"

#include "app/globals.h"
#include "app/inisettings.h"
#include "app/mainwindow.h"
#include "app/settingskeys.h"
#include "documents/mdichild.h"
#include "speech/recognizerconfig.h"
#include "speech/resultevent.h"
#include "speech/resulthandler.h"
#include "speech/sdkdeployment.h"
#include "speech/speechsdk.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

namespace {
// Pause between stopping a recording and restarting it after a language change.
constexpr int restartDelayMs = 10;
} // namespace

RecordingControl::RecordingControl(MainWindow &window, ResultHandler &results)
    : QObject(&window)
    , m_window(window)
    , m_results(results)
{
}

void RecordingControl::startRecognizer()
{
    IniSettings settings(m_window.settingsPath);
    voiceHost = settings.value(QLatin1String(SettingsKeys::voiceHost), QString()).toString();
    translateHostMW = settings.value(QLatin1String(SettingsKeys::translateHostMW), QString()).toString();
    translateHostCN = settings.value(QLatin1String(SettingsKeys::translateHostCN), QString()).toString();

    const SdkDeployment &deployment = SdkDeployment::instance();
    const QByteArray startup = RecognizerConfig::startupConfig(deployment, voiceHost,
                                                               SdkDeployment::logDirectory());
    const int code = SpeechSdk::initialise(startup);
    // If the SDK fails to start, the recorder is never initialised; a recorder failure below only
    // warns.
    if (code != 0) {
        QMessageBox::warning(&m_window, tr("Application"),
                             QString::asprintf("hci_init return (%d:%s)\n", code,
                                               qPrintable(SpeechSdk::errorText(code))));
        return;
    }
    probeCapability();
    const QByteArray recorder = RecognizerConfig::recorderConfig(
        deployment, recognitionLanguage, !voiceHost.isEmpty(), SdkDeployment::dataDirectory());
    const int recorderCode = SpeechSdk::initialiseRecorder(recorder, &m_window);
    if (recorderCode != 0) {
        QMessageBox::warning(&m_window, tr("Application"),
                             QString::asprintf("Recorder init failed,error:%d", recorderCode) + QLatin1Char('\n')
                                 + SpeechSdk::errorText(recorderCode));
    }
}

void RecordingControl::probeCapability()
{
    // Informational only: a recording reports a missing capability itself.
    SpeechSdk::probeCapability(SdkDeployment::instance().capabilityKey);
}

void RecordingControl::showRecording(bool recording)
{
    m_window.setRecordIcons(recording);
    m_window.recordLabel->setText(recording ? tr("recording") : tr("norecording"));
    m_window.modeCombo->setEnabled(!recording);
}

void RecordingControl::runItem()
{
    startInto(m_window.activeMdiChild());
}

void RecordingControl::startInto(MdiChild *target)
{
    // Does nothing while a recording runs or when there is no target window.
    if (recordState != 0 || !target)
        return;
    const QByteArray config = RecognizerConfig::recordingConfig(
        SdkDeployment::instance(), recognitionLanguage, !voiceHost.isEmpty(), realtimeMode);
    pauseMark = RecognizerConfig::pauseMark(recognitionLanguage, mongolianPauseMark);
    // Known to the result handling (and the window's journal) before the
    // recorder starts: its first result may come before start() returns.
    const int number = SpeechSdk::upcomingRecording();
    m_results.beginRecording(number, target, TranslationServers::current());
    const int code = SpeechSdk::start(config);
    if (code != 0) {
        m_results.abandonRecording(number);
        QMessageBox::warning(&m_window, tr("Application"),
                             tr("start record failed, errcode:") + QString::number(code) + QLatin1Char('\n')
                                 + SpeechSdk::errorText(code));
        return;
    }
    // Set only after a successful start, so an abandoned number never becomes the running
    // recording.
    m_recording = number;
    recordState = 1;
    showRecording(true);
}

void RecordingControl::stopItem()
{
    if (recordState != 1)
        return;
    SpeechSdk::cancel();
    // Behind every result the recorder posted before cancel() returned.
    QCoreApplication::postEvent(&m_window, new ResultEvent(ResultEvent::RecordingEnded, QString(), m_recording));
    // Clearing the number makes target() return null and makes recorderIdle ignore late notices
    // for this recording.
    m_recording = 0;
    recordState = 0;
    showRecording(false);
}

MdiChild *RecordingControl::target() const
{
    return m_recording != 0 ? m_results.target(m_recording) : nullptr;
}

void RecordingControl::windowClosing(MdiChild *child)
{
    // Only the window that the running recording writes into stops it; closing other windows has
    // no effect here.
    if (recordState != 1 || target() != child)
        return;
    stopItem();
    m_window.statusBar()->showMessage(tr("Recording stopped: the window it wrote into was closed."));
}

void RecordingControl::recorderIdle(int number)
{
    // An idle notice for an earlier recording, or one that arrives while nothing is recording, is
    // ignored.
    if (number != m_recording || recordState != 1)
        return;
    stopItem();
    m_window.statusBar()->showMessage(tr("Recognition has ended."), 5000);
}

void RecordingControl::setRecognitionLanguage(int language)
{
    recognitionLanguage = language;
    IniSettings(m_window.settingsPath).setValue(QLatin1String(SettingsKeys::lang), language);
    m_window.ChangeTitle();
    if (recordState == 1) {
        // Recording goes on in the new language, into the same window.
        MdiChild *window = target();
        stopItem();
        // The restart is queued rather than immediate. QPointer drops it if the window closed
        // meanwhile, and the state check skips it if a recording was started in between.
        QTimer::singleShot(restartDelayMs, this, [this, window = QPointer<MdiChild>(window)] {
            if (window && recordState == 0)
                startInto(window);
        });
    }
}

void RecordingControl::realtimeChanged(const QString &mode)
{
    // Mode changes are ignored while recording; showRecording also disables the combo during that
    // time.
    if (recordState == 1)
        return;
    // The combo text is compared with the translated phrase-mode label; any other text means
    // sentence mode, stored as 0.
    realtimeMode = mode == MainWindow::tr("Phrase Mode");
    IniSettings(m_window.settingsPath).setValue(QLatin1String(SettingsKeys::realtime),
                                                realtimeMode ? QStringLiteral("1") : QStringLiteral("0"));
}
