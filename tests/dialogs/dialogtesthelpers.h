#pragma once

// Shared by the dialog tests: a private settings store and answering modal
// dialogs and popup menus from inside their own event loops.

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace DialogTest {

// Points the native settings store at a throw-away test location so that the
// user's real geometry entries are never touched. Returns false when the store
// still is the user's.
inline bool useTestSettingsStore(const QString &applicationName)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("HarrowmedeTest"));
    QCoreApplication::setApplicationName(applicationName);
    QSettings settings;
    settings.clear();
    return settings.fileName().contains(QStringLiteral("/.qttest/"));
}

inline QString answerTimerName()
{
    return QStringLiteral("DialogTest::answer");
}

// Drops the answers still waiting for their widget; every test's cleanup()
// calls it, so that no answer outlives the test whose variables it captured.
inline void cancelPendingAnswers()
{
    const auto timers = qApp->findChildren<QTimer *>(answerTimerName(), Qt::FindDirectChildrenOnly);
    for (QTimer *timer : timers)
        delete timer;
}

// Calls `answer` with the next widget that `find` returns once it is visible.
// Polls from the event loop, so it works inside exec(); gives up after a while
// so that a dialog that never appears does not leave a timer behind forever.
template <typename Finder, typename Answer>
void answerNext(Finder find, Answer answer)
{
    auto *timer = new QTimer(qApp);
    timer->setObjectName(answerTimerName());
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, find, answer]() {
        auto *widget = find();
        if (widget && widget->isVisible()) {
            timer->stop();
            timer->deleteLater();
            answer(widget);
        } else if (++*tries > 2000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(5);
}

// Answers the next modal dialog of type Dialog.
template <typename Dialog, typename Answer>
void answerNextModal(Answer answer)
{
    answerNext([] { return qobject_cast<Dialog *>(QApplication::activeModalWidget()); }, answer);
}

// Answers the next popup menu.
template <typename Answer>
void answerNextPopup(Answer answer)
{
    answerNext([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }, answer);
}

} // namespace DialogTest
