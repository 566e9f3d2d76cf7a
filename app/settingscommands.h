#pragma once

#include <QObject>

class MainWindow;
class MdiChild;

// The commands of the Setting menu and the interface-language box: each asks
// the user, writes its settings at once into the main window's settings file
// and applies them to the document windows. The main window keeps the slots
// of these commands as one-line forwards.
class SettingsCommands : public QObject
{
    Q_OBJECT

public:
    explicit SettingsCommands(MainWindow &window);

    void setFontItem();
    void setFontItemWW();
    void setColorItem();
    void setAutoSaveItem();
    void setPauseMarkActItem();
    void setShowEditActItem();
    void setNetworkActItem();
    void langChanged(const QString &lang);

    // The fonts of the settings file on every document window, and the
    // recognition language in the status field.
    void applyFonts();
    // The fonts on one window: every window gets them when it is made, also
    // one left empty by a failed load.
    void applyFontsTo(MdiChild *child);
    // The text mode on every document window.
    void applyTextMode();

private:
    void chooseFont(int index, const QString &title);

    MainWindow &m_window;
};
