#include "app/appresources.h"
#include "app/globals.h"
#include "app/mainwindow.h"
#include "documents/mdichild.h"
#include "speech/resultevent.h"
#include "speech/resulthandler.h"
#include "programfixture.h"
#include "translation/plcthread.h"
#include "speech/translationretry.h"
#include "translation/translationqueue.h"

#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QMdiArea>
#include <QStatusBar>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Recognised text and translations reaching the document windows through the
// main window's events, as the recorder and the worker post them. The
// recordings are begun on the handler directly; the speech layer's own part
// is in tst_dictation.
class tst_ResultHandler : public QObject, ProgramFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void translationsFollowTheirSentence();
    void clearDropsPendingTranslations();
    void interimPhraseBecomesFinalWhenRecordingEnds();
    void correctedInterimPhraseIsKept();
    void recordingKeepsItsWindow();
    void failureLeavesTranslationEmpty();
    void inPlaceCorrectionSurvivesArrivals();
    void failedSentencesAreTriedAgain();
    void interleavedResultsKeepRowsPaired_data();
    void interleavedResultsKeepRowsPaired();

private:
    void post(ResultEvent::Kind kind, const QString &text, int recording = 1);
    // Delivers the translation of every queued request, in the given order
    // of queue positions, as the worker would.
    void translateQueued(const QList<int> &order);
    MdiChild *child() const { return window->activeMdiChild(); }

    std::unique_ptr<MainWindow> window;
};

void tst_ResultHandler::initTestCase()
{
    Veldrin::initResources();
    QCoreApplication::setOrganizationName(QStringLiteral("HarrowmedeTest"));
}

void tst_ResultHandler::init()
{
    QVERIFY(setUp());
    window = std::make_unique<MainWindow>();
    window->worker->stopWorker();
    window->show();
    QTest::qWait(20);
    textMode = 1;
}

void tst_ResultHandler::cleanup()
{
    window.reset();
    tearDown();
}

void tst_ResultHandler::post(ResultEvent::Kind kind, const QString &text, int recording)
{
    QCoreApplication::postEvent(window.get(), new ResultEvent(kind, text, recording));
    QCoreApplication::sendPostedEvents(window.get());
}

void tst_ResultHandler::translateQueued(const QList<int> &order)
{
    const QList<TranslationRequest> requests = TranslationQueue::instance().snapshot();
    TranslationQueue::instance().clear();
    for (int index : order)
        window->postTranslation(requests.at(index), QLatin1Char('t') + requests.at(index).text);
    QCoreApplication::sendPostedEvents(window.get());
}

// Before, results were appended to the translation list in arrival order:
// after a delete, an insertion or an edit they stood beside the wrong
// sentence, or vanished past the end of the list.
void tst_ResultHandler::translationsFollowTheirSentence()
{
    MdiChild *document = child();
    window->results->beginRecording(1, document, TranslationServers::current());
    for (const char *sentence : {"A", "B", "C", "D"})
        post(ResultEvent::FinalText, QString::fromLatin1(sentence));
    post(ResultEvent::RecordingEnded, QString());
    QCOMPARE(TranslationQueue::instance().size(), 4);

    document->view1->setCurrentIndex(document->model1->index(1, 0));
    window->deleteItem();                     // B goes
    document->view1->setCurrentIndex(document->model1->index(0, 0));
    window->addUpItem();                      // a blank row above A
    QVERIFY(document->model1->setData(document->model1->index(3, 0), QStringLiteral("D corrected")));
    translateQueued({3, 2, 1, 0});

    QCOMPARE(document->list1, (QStringList{" ", "A", "C", "D corrected"}));
    QCOMPARE(document->list2, (QStringList{" ", "tA", "tC", ""}));
    QCOMPARE(document->model2->stringList(), document->list2);
    QVERIFY2(window->statusBar()->currentMessage().contains(QLatin1String("4")),
             qPrintable(window->statusBar()->currentMessage()));

    // Translated again after the correction, the sentence gets its translation.
    document->view1->setCurrentIndex(document->model1->index(3, 0));
    window->transelItem();
    translateQueued({0});
    QCOMPARE(document->list2.at(3), QStringLiteral("tD corrected"));
}

void tst_ResultHandler::clearDropsPendingTranslations()
{
    MdiChild *document = child();
    window->results->beginRecording(1, document, TranslationServers::current());
    post(ResultEvent::FinalText, QStringLiteral("A"));
    post(ResultEvent::RecordingEnded, QString());
    answerer->queue(QMessageBox::Yes);
    window->clearItem();
    translateQueued({0});
    QVERIFY(document->list1.isEmpty());
    QVERIFY(document->list2.isEmpty());
}

// Before, the phrase on screen when the recording stopped stayed an
// untranslated entry, and every later translation stood one row off.
void tst_ResultHandler::interimPhraseBecomesFinalWhenRecordingEnds()
{
    MdiChild *document = child();
    window->results->beginRecording(1, document, TranslationServers::current());
    post(ResultEvent::InterimText, QStringLiteral("草原"));
    post(ResultEvent::InterimText, QStringLiteral("草原上的"));
    QCOMPARE(TranslationQueue::instance().size(), 0);
    post(ResultEvent::RecordingEnded, QString());
    QCOMPARE(document->list1, QStringList{QStringLiteral("草原上的")});
    QCOMPARE(TranslationQueue::instance().size(), 1);

    // The next recording appends; the settled phrase is never replaced.
    window->results->beginRecording(2, document, TranslationServers::current());
    post(ResultEvent::FinalText, QStringLiteral("天气"), 2);
    translateQueued({1, 0});
    QCOMPARE(document->list1, (QStringList{QStringLiteral("草原上的"), QStringLiteral("天气")}));
    QCOMPARE(document->list2, (QStringList{QStringLiteral("t草原上的"), QStringLiteral("t天气")}));
}

// A phrase the user corrects while it is still interim is theirs: the next
// result starts a new row instead of overwriting the correction.
void tst_ResultHandler::correctedInterimPhraseIsKept()
{
    MdiChild *document = child();
    window->results->beginRecording(1, document, TranslationServers::current());
    post(ResultEvent::InterimText, QStringLiteral("草"));
    QVERIFY(document->model1->setData(document->model1->index(0, 0), QStringLiteral("草原")));
    post(ResultEvent::InterimText, QStringLiteral("天"));
    post(ResultEvent::FinalText, QStringLiteral("天气"));
    QCOMPARE(document->list1, (QStringList{QStringLiteral("草原"), QStringLiteral("天气")}));
    QCOMPARE(TranslationQueue::instance().size(), 2);
    translateQueued({0, 1});
    QCOMPARE(document->list2, (QStringList{QStringLiteral("t草原"), QStringLiteral("t天气")}));
}

// A recording writes into the window that was current when it started, also
// after another window became the active one.
void tst_ResultHandler::recordingKeepsItsWindow()
{
    MdiChild *first = child();
    window->results->beginRecording(1, first, TranslationServers::current());
    post(ResultEvent::InterimText, QStringLiteral("一"));
    window->newFile();
    MdiChild *second = child();
    QVERIFY(second != first);
    post(ResultEvent::FinalText, QStringLiteral("一二"));
    post(ResultEvent::InterimText, QStringLiteral("三"));
    post(ResultEvent::RecordingEnded, QString());
    QCOMPARE(first->list1, (QStringList{QStringLiteral("一二"), QStringLiteral("三")}));
    QVERIFY(second->list1.isEmpty());
}

// Before, a failed request came back with its source text, which the window
// showed and saved as the translation.
void tst_ResultHandler::failureLeavesTranslationEmpty()
{
    MdiChild *document = child();
    window->results->beginRecording(1, document, TranslationServers::current());
    post(ResultEvent::FinalText, QStringLiteral("你好"));
    const TranslationRequest request = TranslationQueue::instance().snapshot().first();
    window->translationFailed(request, QStringLiteral("Host 127.0.0.1 not found"));
    QCoreApplication::sendPostedEvents(window.get());
    QCOMPARE(document->list2, QStringList{QString()});
    QVERIFY2(window->statusBar()->currentMessage().contains(QLatin1String("not found")),
             qPrintable(window->statusBar()->currentMessage()));
}

// Before, every arriving sentence reset the list model, which closed a
// correction being typed in place and lost its text.
void tst_ResultHandler::inPlaceCorrectionSurvivesArrivals()
{
    MdiChild *document = child();
    window->results->beginRecording(1, document, TranslationServers::current());
    post(ResultEvent::FinalText, QStringLiteral("第一句"));
    post(ResultEvent::FinalText, QStringLiteral("第二句"));
    const QModelIndex first = document->model1->index(0, 0);
    document->view1->setCurrentIndex(first);
    document->view1->edit(first);
    auto *editor = document->view1->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("第一句，改正"));

    post(ResultEvent::InterimText, QStringLiteral("第三"));
    post(ResultEvent::FinalText, QStringLiteral("第三句"));
    translateQueued({2, 0, 1});
    QCOMPARE(document->view1->findChild<QLineEdit *>(), editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), QStringLiteral("第一句，改正"));
    QCOMPARE(document->view1->currentIndex().row(), 0);
    QCOMPARE(document->list2, (QStringList{"t第一句", "t第二句", "t第三句"}));
}

void tst_ResultHandler::interleavedResultsKeepRowsPaired_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {5u, 17u, 808u})
        QTest::addRow("seed-%u", seed) << seed;
}

// Sentences, interim phrases and translations in random order: after every
// step the views show the record's lists, and both items of a row are
// equally wide (the row's Mongolian sentence decides).
void tst_ResultHandler::interleavedResultsKeepRowsPaired()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    MdiChild *document = child();
    window->results->beginRecording(1, document, TranslationServers::current());
    QList<TranslationRequest> waiting;
    int spoken = 0;
    for (int step = 0; step < 400; ++step) {
        const int operation = random.bounded(10);
        if (operation < 3) {
            post(ResultEvent::InterimText, QStringLiteral("句%1").arg(spoken).left(1 + random.bounded(2)));
        } else if (operation < 6) {
            post(ResultEvent::FinalText, QStringLiteral("句%1").arg(spoken++));
            waiting += TranslationQueue::instance().snapshot();
            TranslationQueue::instance().clear();
        } else if (!waiting.isEmpty()) {
            const TranslationRequest request = waiting.takeAt(random.bounded(int(waiting.size())));
            const QString words = QStringLiteral("ᠮᠣᠩᠭᠣᠯ ᠬᠡᠯᠡ ").repeated(1 + random.bounded(12));
            window->postTranslation(request, words + request.text);
            QCoreApplication::sendPostedEvents(window.get());
        }
        QCOMPARE(document->model1->stringList(), document->list1);
        QCOMPARE(document->model2->stringList(), document->list2);
        for (int row = 0; row < document->list1.size(); ++row) {
            const QString &translation = document->list2.at(row);
            if (!translation.isEmpty())
                QVERIFY(translation.endsWith(document->list1.at(row)));
            QCOMPARE(document->view1->visualRect(document->model1->index(row, 0)).width(),
                     document->view2->visualRect(document->model2->index(row, 0)).width());
        }
    }
}

// A failed sentence is sent again after a pause, at once when the same
// server answers another request, and when the user asks.
void tst_ResultHandler::failedSentencesAreTriedAgain()
{
    using State = SentencePairs::TranslationState;
    MdiChild *document = child();
    window->retry->setFirstPause(50);
    window->results->beginRecording(1, document, TranslationServers::current());
    post(ResultEvent::FinalText, QStringLiteral("A"));
    post(ResultEvent::FinalText, QStringLiteral("B"));
    QList<TranslationRequest> requests = TranslationQueue::instance().snapshot();
    TranslationQueue::instance().clear();
    auto fail = [this](const TranslationRequest &request) {
        window->translationFailed(request, QStringLiteral("Connection refused"));
        QCoreApplication::sendPostedEvents(window.get());
    };

    fail(requests.at(0));
    QCOMPARE(document->pairs()->translationState(0), State::Failed);
    QCOMPARE(document->list2.at(0), QString());
    QVERIFY(window->translationCounts->isVisible());
    QTRY_COMPARE(TranslationQueue::instance().size(), 1); // after the pause
    QCOMPARE(document->pairs()->translationState(0), State::Waiting);

    const TranslationRequest again = TranslationQueue::instance().snapshot().first();
    TranslationQueue::instance().clear();
    QCOMPARE(again.sentence, requests.at(0).sentence);
    fail(again);
    window->postTranslation(requests.at(1), QStringLiteral("tB")); // the server is back
    QCoreApplication::sendPostedEvents(window.get());
    QCOMPARE(TranslationQueue::instance().size(), 1);
    QCOMPARE(TranslationQueue::instance().snapshot().first().sentence, requests.at(0).sentence);

    fail(TranslationQueue::instance().snapshot().first());
    TranslationQueue::instance().clear();
    window->retryFailedItem();
    QCOMPARE(TranslationQueue::instance().size(), 1);
    window->postTranslation(TranslationQueue::instance().snapshot().first(), QStringLiteral("tA"));
    QCoreApplication::sendPostedEvents(window.get());
    QCOMPARE(document->list2, (QStringList{QStringLiteral("tA"), QStringLiteral("tB")}));
    QVERIFY(!window->translationCounts->isVisible());
}

QTEST_MAIN(tst_ResultHandler)
#include "tst_resulthandler.moc"
