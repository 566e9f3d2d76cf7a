#include "speech/speechsdk.h"

#include "app/globals.h"
#include "speech/recognitionjournal.h"
#include "speech/recognitionparser.h"
#include "speech/resultevent.h"

#include <hci_asr_recorder.h>
#include <hci_sys.h>

#include <QCoreApplication>

#include <atomic>

namespace SpeechSdk {

namespace {

// Numbers the recordings, so that the end of an earlier one that is still on
// its way to the GUI thread is not taken for the end of the current one.
std::atomic<int> currentRecording{0};

// Copies the first item of a result record; false when there is none.
bool firstItem(const HciAsrResult *result, quint32 *score, QByteArray *text)
{
    if (!result || result->itemCount == 0 || !result->items)
        return false;
    *score = result->items[0].score;
    *text = QByteArray(result->items[0].text ? result->items[0].text : "");
    return true;
}

// realtimeMode and scoreThreshold change only while no recording runs, and a
// recording's thread starts after the change, so reading them here is safe.
// Each text carries the number of its recording: cancel() returns only after
// the last callback, and the next start() counts up after that, so a callback
// always reads the number of the recording it belongs to.
void postTexts(void *user, const QList<RecognizedText> &texts)
{
    auto *receiver = static_cast<QObject *>(user);
    const int number = currentRecording.load();
    for (const RecognizedText &text : texts) {
        // On record before the callback returns: delivered means kept.
        const int sequence = RecognitionJournal::record(number, text.final, text.text);
        auto *event = new ResultEvent(text.final ? ResultEvent::FinalText : ResultEvent::InterimText, text.text,
                                      number);
        event->sequence = sequence;
        QCoreApplication::postEvent(receiver, event);
    }
}

void HCI_CALL onRecogResult(int32_t, const HciAsrResult *result, void *user)
{
    quint32 score = 0;
    QByteArray text;
    if (firstItem(result, &score, &text))
        postTexts(user, RecognitionParser::parseFinal(score, text, realtimeMode, scoreThreshold));
}

void HCI_CALL onRecogProgress(int32_t, const HciAsrResult *result, void *user)
{
    quint32 score = 0;
    QByteArray text;
    if (firstItem(result, &score, &text))
        postTexts(user, RecognitionParser::parseProgress(text, realtimeMode, scoreThreshold));
}

void HCI_CALL onStateChange(int32_t state, void *user)
{
    if (state == HCI_ASR_RECORDER_STATE_IDLE) {
        QCoreApplication::postEvent(static_cast<QObject *>(user),
                                    new ResultEvent(ResultEvent::RecorderIdle, QString(),
                                                    currentRecording.load()));
    }
}

void HCI_CALL onRecorderError(int32_t code, int32_t, void *user)
{
    QCoreApplication::postEvent(static_cast<QObject *>(user),
                                new ResultEvent(ResultEvent::RecognizerError,
                                                QString::fromUtf8(hci_get_error_info(code)),
                                                currentRecording.load()));
}

} // namespace

int initialise(const QByteArray &startupConfig)
{
    return hci_init(startupConfig.constData());
}

QString errorText(int code)
{
    return QString::fromUtf8(hci_get_error_info(code));
}

bool probeCapability(const QByteArray &capabilityKey)
{
    HciCapabilityList list{};
    bool found = false;
    if (hci_get_capability_list("asr", &list) == HCI_OK) {
        for (uint32_t i = 0; i < list.itemCount; ++i) {
            if (list.items[i].capKey && qstricmp(list.items[i].capKey, capabilityKey.constData()) == 0)
                found = true;
        }
    }
    hci_free_capability_list(&list);
    return found;
}

int initialiseRecorder(const QByteArray &recorderConfig, QObject *receiver)
{
    // A recording that ends by itself (state 1) and a recogniser error (4)
    // are reported, so that the window never shows a recording that has
    // stopped; speech events (2) are not shown.
    HciAsrRecorderCallbacks table{};
    table.onStateChange = onStateChange;
    table.stateUser = receiver;
    table.onResult = onRecogResult;
    table.resultUser = receiver;
    table.onError = onRecorderError;
    table.errorUser = receiver;
    table.onPartialResult = onRecogProgress;
    table.partialResultUser = receiver;
    return hci_asr_recorder_init(recorderConfig.constData(), &table);
}

int upcomingRecording()
{
    return currentRecording.load() + 1;
}

int start(const QByteArray &recordingConfig)
{
    ++currentRecording;
    return hci_asr_recorder_start(recordingConfig.constData(), "");
}

int recording()
{
    return currentRecording.load();
}

void cancel()
{
    hci_asr_recorder_cancel();
}

void shutdown()
{
    hci_asr_recorder_cancel();
    hci_asr_recorder_release();
    hci_release();
}

} // namespace SpeechSdk
