#pragma once

#include <QCoreApplication>

class MainWindow;

// At start: the recovery journals that a run which did not end properly left
// behind hold changes that were never saved. The user is asked once whether
// to restore them (RecoveryDialog); restored documents open as modified
// windows. Restored or not, the journals are kept in "recovered"; only
// journals that hold nothing are removed, and one a newer version wrote is
// left in place for that version.
class DocumentRecovery
{
    Q_DECLARE_TR_FUNCTIONS(DocumentRecovery)

public:
    explicit DocumentRecovery(MainWindow &window) : m_window(window) {}

    void offer();

private:
    MainWindow &m_window;
};
