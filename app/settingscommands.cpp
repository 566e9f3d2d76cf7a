/*
 * Carries out the Settings menu commands for the main window. Each command opens a dialog seeded
 * from the window's current settings file, writes the accepted choice back there, updates the
 * values the views read (list colours, pause mark, edit style, text mode, fonts), and then
 * refreshes every open document window. The settings path is read from the window on every call,
 * so after a language switch later reads and writes go to the English file. Fonts reach each
 * window through applyFontsTo, which also derives the delegates' column spacing.
 */
#include "app/settingscommands.h"

#include "app/globals.h"
#include "app/inisettings.h"
#include "app/mainwindow.h"
#include "app/settingskeys.h"
#include "dialogs/networkdialog.h"
#include "dialogs/qcoloroption.h"
#include "dialogs/qlogindialog.h"
#include "dialogs/showeditdialog.h"
#include "dirir/texteditorcontroller.h"
#include "dirir/views/texteditorwidget.h"
#include "documents/mdichild.h"
#include "documents/mywrapitem.h"
#include "documents/sentenceview.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringListModel>

#include <algorithm>

namespace {

// Builds the settings key for font slot index; chooseFont edits slots 0 and 1 one at a time, and
// applyFontsTo reads both.
QString fontKey(int index)
{
    return QString::fromLatin1(SettingsKeys::langFontPattern).arg(index);
}

} // namespace

// Parented to the window, so Qt deletes it with the window; m_window is a reference, so this
// object must not outlive the window.
SettingsCommands::SettingsCommands(MainWindow &window)
    : QObject(&window)
    , m_window(window)
{
}

// Seeds the font dialog with the stored font, falling back to the family name when the key is
// missing. It stores the chosen font's key, syncs at once and reapplies fonts to every window; a
// cancelled dialog changes nothing.
void SettingsCommands::chooseFont(int index, const QString &title)
{
    IniSettings settings(m_window.settingsPath);
    QFont font;
    font.fromString(settings.value(fontKey(index), QStringLiteral("simsun")).toString());
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, &m_window, title);
    if (!ok)
        return;
    settings.setValue(fontKey(index), chosen.key());
    settings.sync();
    applyFonts();
}

void SettingsCommands::setFontItem()
{
    chooseFont(0, tr("Select Font"));
}

// Slot 1 is the second font; applyFontsTo picks the view each slot lands in from the recognition
// language.
void SettingsCommands::setFontItemWW()
{
    chooseFont(1, tr("Select MW Font"));
}

// The input dialog limits the value to MinAutoSaveMinutes through MaxAutoSaveMinutes in steps of
// one, and the timer restarts with the new interval as soon as the value is accepted.
void SettingsCommands::setAutoSaveItem()
{
    IniSettings settings(m_window.settingsPath);
    const int current = settings.value(QLatin1String(SettingsKeys::autoSave), QStringLiteral("1")).toInt();
    bool ok = false;
    const int minutes = QInputDialog::getInt(&m_window, tr("Auto Save Setting"), tr("Set Auto Save Time(Minute)"),
                                             current, MainWindow::MinAutoSaveMinutes,
                                             MainWindow::MaxAutoSaveMinutes, 1, &ok);
    if (!ok)
        return;
    settings.setValue(QLatin1String(SettingsKeys::autoSave), minutes);
    m_window.startAutoSave(minutes);
}

// colorChoice picks the action: 2 restores both default colours, 0 edits the background colour,
// and any other value edits the selection colour. The later loop repaints every window's two lists
// so they redraw with the result.
void SettingsCommands::setColorItem()
{
    QColorOption dialog(0, &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    IniSettings settings(m_window.settingsPath);
    if (dialog.colorChoice == 2) {
        listBackColor = Defaults::listBackColor;
        listSelColor = Defaults::listSelColor;
        settings.setValue(QLatin1String(SettingsKeys::listBackColor), listBackColor);
        settings.setValue(QLatin1String(SettingsKeys::listSelColor), listSelColor);
    } else {
        const bool background = dialog.colorChoice == 0;
        const char *key = background ? SettingsKeys::listBackColor : SettingsKeys::listSelColor;
        const QString fallback = background ? QStringLiteral("-2102281") : QStringLiteral("-16140809");
        // Stored colours are the int form of a QRgb; the uint cast turns that back into the QRgb
        // QColor expects.
        const QColor initial(QRgb(uint(settings.value(QLatin1String(key), fallback).toInt())));
        const QColor chosen = QColorDialog::getColor(initial);
        // An invalid colour means the picker was cancelled, so nothing is stored and no window is
        // repainted.
        if (!chosen.isValid())
            return;
        settings.setValue(QLatin1String(key), uint(chosen.rgb()));
        (background ? listBackColor : listSelColor) = int(chosen.rgb());
    }
    for (MdiChild *child : m_window.documentWindows()) {
        child->view1->viewport()->update();
        child->view2->viewport()->update();
    }
}

// The dialog starts at the stored pause mark, or 0 when none is stored; an accepted choice is both
// stored and made the current mark.
void SettingsCommands::setPauseMarkActItem()
{
    IniSettings settings(m_window.settingsPath);
    QLoginDialog dialog(settings.value(QLatin1String(SettingsKeys::pauseMark), QStringLiteral("0")).toInt(),
                        &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings.setValue(QLatin1String(SettingsKeys::pauseMark), dialog.pauseMarkChoice);
    mongolianPauseMark = dialog.pauseMarkChoice;
    // The comma presentations show the chosen mark between Mongolian sentences at once.
    for (MdiChild *child : m_window.documentWindows())
        child->showMode();
}

void SettingsCommands::setShowEditActItem()
{
    // Reloads the stored edit style and text mode into the current values before the dialog opens,
    // so the comparisons afterwards react only to what the user changed in the dialog.
    IniSettings settings(m_window.settingsPath);
    editStyle = settings.value(QLatin1String(SettingsKeys::editStyle), QStringLiteral("0")).toInt();
    textMode = settings.value(QLatin1String(SettingsKeys::textMode), QStringLiteral("1")).toInt();
    ShowEditDialog dialog(editStyle, textMode, &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings.setValue(QLatin1String(SettingsKeys::editStyle), dialog.orientation);
    settings.setValue(QLatin1String(SettingsKeys::textMode), dialog.textMode);
    if (dialog.orientation != editStyle) {
        editStyle = dialog.orientation;
        // Orientation 1 means vertical, and any other value horizontal.
        const Qt::Orientation orientation = editStyle == 1 ? Qt::Vertical : Qt::Horizontal;
        for (MdiChild *child : m_window.documentWindows())
            child->setOrientation(orientation);
    }
    if (dialog.textMode != textMode) {
        textMode = dialog.textMode;
        // applyTextMode rebuilds each window's presentation and refreshes the menus; the title is
        // then updated for the new mode.
        applyTextMode();
        m_window.ChangeTitle();
    }
}

void SettingsCommands::setNetworkActItem()
{
    // Ignored while recordState is 1. The dialog is seeded from the three stored hosts. After
    // acceptance the MW and CN translation hosts are written from the current translateHostMW and
    // translateHostCN values. The voice host is written only when it differs from the stored one.
    if (recordState == 1)
        return;
    IniSettings settings(m_window.settingsPath);
    const QString storedVoiceHost = settings.value(QLatin1String(SettingsKeys::voiceHost), QString()).toString();
    NetworkDialog dialog(storedVoiceHost,
                         settings.value(QLatin1String(SettingsKeys::translateHostMW), QString()).toString(),
                         settings.value(QLatin1String(SettingsKeys::translateHostCN), QString()).toString(),
                         &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings.setValue(QLatin1String(SettingsKeys::translateHostMW), translateHostMW);
    settings.setValue(QLatin1String(SettingsKeys::translateHostCN), translateHostCN);
    if (voiceHost == storedVoiceHost)
        return;
    // The speech SDK reads the host only when it starts.
    settings.setValue(QLatin1String(SettingsKeys::voiceHost), voiceHost);
    settings.sync();
    // If the user declines, the new voice host stays saved and takes effect at the next start.
    if (!m_window.askYesNo(tr("Do you want to restart to take effect?")))
        return;
    // The documents are asked to save first: a restart must not lose them.
    m_window.mdiArea->closeAllSubWindows();
    if (m_window.mdiArea->currentSubWindow())
        return; // a window refused: no restart
    // These two flags are set only once every window has closed, so the close that follows ends
    // this run and leads to the restart.
    closing = true;
    m_window.restartRequested = true;
    m_window.close();
}

// A choice refused while recording is taken back in the box too, so the box
// always shows the language the interface is in.
void SettingsCommands::langChanged(const QString &lang)
{
    // While recording, the box is put back under a signal blocker so this slot isn't entered
    // again. Index 1 is chosen when the English settings file is in use, and 0 otherwise.
    if (recordState == 1) {
        const QSignalBlocker blocker(m_window.uiLanguageCombo);
        m_window.uiLanguageCombo->setCurrentIndex(m_window.settingsPath == MainWindow::englishSettingsPath()
                                                      ? 1 : 0);
        return;
    }
    // A choice of at most two characters, or either spelling of Chinese, counts as Chinese; for
    // example, "English" has seven characters and matches neither, so it loads the English
    // catalogue.
    const bool chinese = lang.size() <= 2 || lang == tr("Chinese") || lang == QLatin1String("Chinese");
    m_window.installAppTranslator(chinese ? QStringLiteral("Veldrin_cn.qm") : QStringLiteral("Veldrin_en.qm"));
    // The language preference is always written to the main settings file. Only afterwards does
    // settingsPath move to the English file for all later commands.
    m_window.settingsPath = MainWindow::mainSettingsPath();
    IniSettings(m_window.settingsPath).setValue(QLatin1String(SettingsKeys::uiLang),
                                                chinese ? QStringLiteral("0") : QStringLiteral("1"));
    if (!chinese)
        m_window.settingsPath = MainWindow::englishSettingsPath();
}

void SettingsCommands::applyFonts()
{
    // Recognition language 0 shows LangCN, and any other value shows LangMW.
    m_window.languageLabel->setText(recognitionLanguage == 0 ? tr("LangCN") : tr("LangMW"));
    for (MdiChild *child : m_window.documentWindows())
        applyFontsTo(child);
}

void SettingsCommands::applyFontsTo(MdiChild *child)
{
    // Reads both font slots from the current settings file and measures each font's line height.
    // The source view gets slot 0 when recognitionLanguage is 0 and slot 1 otherwise; the
    // translation view gets the other slot.
    IniSettings settings(m_window.settingsPath);
    QFont fonts[2];
    int heights[2];
    for (int i = 0; i < 2; ++i) {
        fonts[i].fromString(settings.value(fontKey(i), QStringLiteral("SimSun")).toString());
        heights[i] = int(QFontMetricsF(fonts[i]).height());
    }
    // Both delegates share one column step, a third more than the taller font. For example,
    // heights 12 and 18 give m = 18 and a step of 18 + 6 = 24. Each delegate keeps its own font's
    // height as its line width.
    const int m = std::max(heights[0], heights[1]);
    const int sourceFont = recognitionLanguage == 0 ? 0 : 1;
    const int translationFont = 1 - sourceFont;
    child->view1->setFont(fonts[sourceFont]);
    child->view2->setFont(fonts[translationFont]);
    if (auto *delegate = qobject_cast<MyWrapItem *>(child->view1->itemDelegate())) {
        delegate->columnStep = m + m / 3;
        delegate->lineWidth = heights[sourceFont];
        delegate->clearMeasurements();
    }
    if (auto *delegate = qobject_cast<MyWrapItem *>(child->view2->itemDelegate())) {
        delegate->columnStep = m + m / 3;
        delegate->lineWidth = heights[translationFont];
        delegate->clearMeasurements();
    }
    // Measures every item again with the new sizes.
    child->view1->doItemsLayout();
    child->view2->doItemsLayout();
    child->view1->viewport()->update();
    child->view2->viewport()->update();
    // Shows the last row of each list after the relayout; for an empty model the row is -1, which
    // gives an invalid index.
    child->view1->scrollTo(child->model1->index(child->model1->rowCount() - 1, 0));
    child->view2->scrollTo(child->model2->index(child->model2->rowCount() - 1, 0));

    // The editors lay their lines out again in the new fonts; the one that
    // shows Mongolian writes in columns. The separators follow the language.
    child->editor1->setFont(fonts[sourceFont]);
    child->editor2->setFont(fonts[translationFont]);
    // With recognitionLanguage 0, editor2 writes in columns; with any other value, editor1 does.
    child->editor1->setVertical(recognitionLanguage != 0);
    child->editor2->setVertical(recognitionLanguage == 0);
    child->showMode();
    child->editor1->controller()->updateStatusText(QString());
    child->editor2->controller()->updateStatusText(QString());
}

// Each window keeps its own comma presentation, built from its own
// sentences when it is shown, and following them from then on.
void SettingsCommands::applyTextMode()
{
    for (MdiChild *child : m_window.documentWindows())
        child->showMode();
    // The menus are refreshed once, after every window has switched to its presentation.
    m_window.updateMenus();
}
