/*
 * Checks the small settings dialogs: the pause mark, edit style and colour choosers, which take
 * their starting choice in the constructor and expose the chosen values as fields after OK, and
 * the network dialog, which writes the three host globals on OK. Widgets are found by object name,
 * and radio() and field() end the run at once when a name is missing. init empties the settings
 * store, resets extraPointSize and sets the host globals to known "old-" values, so a test can
 * tell whether a dialog wrote them. Buttons are clicked in code and no dialog is run with exec(),
 * so no modal answers are queued.
 */
#include "app/appresources.h"
#include "app/globals.h"
#include "dialogs/networkdialog.h"
#include "dialogs/qcoloroption.h"
#include "dialogs/qlogindialog.h"
#include "dialogs/qmylineedit.h"
#include "dialogs/showeditdialog.h"

#include "dialogtesthelpers.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace {

// qFatal ends the run, so a renamed button shows up as a clear failure instead of a null pointer.
QRadioButton *radio(QWidget *dialog, const char *name)
{
    auto *button = dialog->findChild<QRadioButton *>(QLatin1String(name));
    if (!button)
        qFatal("no radio button %s", name);
    return button;
}

QMyLineEdit *field(QWidget *dialog, const char *name)
{
    auto *edit = dialog->findChild<QMyLineEdit *>(QLatin1String(name));
    if (!edit)
        qFatal("no line edit %s", name);
    return edit;
}

void clickOk(QWidget *dialog)
{
    dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
}

void clickCancel(QWidget *dialog)
{
    dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
}

// isHidden rather than isVisible, because children of a dialog never shown are all invisible,
// while isHidden reports whether the box itself was hidden.
bool hostFieldsShown(QWidget *dialog)
{
    return !dialog->findChild<QGroupBox *>(QStringLiteral("otherServerBox"))->isHidden();
}

} // namespace

class TestSettingsDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void pauseMarkDialog_data();
    void pauseMarkDialog();
    void editStyleDialog_data();
    void editStyleDialog();
    void colorDialog_data();
    void colorDialog();
    void rejectKeepsGivenValues();
    void fixedSizes_data();
    void fixedSizes();
    void titles();

    void serverDialogInitialState_data();
    void serverDialogInitialState();
    void serverDialogDefaultClearsAllHosts();
    void serverDialogStoresHostsTrimmed();
    void serverDialogUnchangedOkKeepsHosts();
    void serverDialogRejectChangesNothing();
    void serverDialogRadioShowsHostFields();
    void serverDialogEnlargesLineEditText();
};

void TestSettingsDialogs::initTestCase()
{
    QVERIFY(DialogTest::useTestSettingsStore(QStringLiteral("tst_settingsdialogs")));
    Veldrin::initResources();
}

void TestSettingsDialogs::init()
{
    QSettings().clear();
    QMyLineEdit::extraPointSize = 0;
    // Distinct starting values; a dialog that writes nothing leaves exactly these.
    voiceHost = QStringLiteral("old-voice");
    translateHostMW = QStringLiteral("old-mw");
    translateHostCN = QStringLiteral("old-cn");
}

void TestSettingsDialogs::cleanupTestCase()
{
    QSettings().clear();
}

void TestSettingsDialogs::pauseMarkDialog_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<QString>("initiallyChecked");
    QTest::addColumn<QString>("choose");
    QTest::addColumn<int>("result");
    // Given 0, comma is checked, and keeping it yields 0.
    QTest::addRow("comma-kept") << 0 << "commaButton" << "" << 0;
    QTest::addRow("comma-to-space") << 0 << "commaButton" << "spaceButton" << 1;
    QTest::addRow("space-to-comma") << 1 << "spaceButton" << "commaButton" << 0;
    // Any value other than 0 checks space and yields 1 after OK.
    QTest::addRow("nonzero-shows-space") << 5 << "spaceButton" << "" << 1;
}

void TestSettingsDialogs::pauseMarkDialog()
{
    QFETCH(int, given);
    QFETCH(QString, initiallyChecked);
    QFETCH(QString, choose);
    QFETCH(int, result);
    QLoginDialog dialog(given);
    QVERIFY(radio(&dialog, qPrintable(initiallyChecked))->isChecked());
    if (!choose.isEmpty())
        radio(&dialog, qPrintable(choose))->click();
    clickOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The chosen value is set once OK is clicked.
    QCOMPARE(dialog.pauseMarkChoice, result);
}

void TestSettingsDialogs::editStyleDialog_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("textMode");
    QTest::addColumn<QStringList>("initiallyChecked");
    QTest::addColumn<QStringList>("choose");
    QTest::addColumn<int>("orientationResult");
    QTest::addColumn<int>("textModeResult");
    const QStringList none;
    // Orientation 0 checks horizontal and 1 vertical; text mode 1 checks line and 0 comma.
    QTest::addRow("defaults-kept") << 0 << 1 << QStringList{"horizontalButton", "lineButton"} << none << 0 << 1;
    QTest::addRow("both-changed") << 0 << 1 << QStringList{"horizontalButton", "lineButton"}
                                  << QStringList{"verticalButton", "commaButton"} << 1 << 0;
    QTest::addRow("vertical-comma-kept") << 1 << 0 << QStringList{"verticalButton", "commaButton"} << none << 1 << 0;
    // Changing only the orientation leaves textMode at its given 0.
    QTest::addRow("only-orientation") << 1 << 0 << QStringList{"verticalButton", "commaButton"}
                                      << QStringList{"horizontalButton"} << 0 << 0;
}

void TestSettingsDialogs::editStyleDialog()
{
    QFETCH(int, orientation);
    QFETCH(int, textMode);
    QFETCH(QStringList, initiallyChecked);
    QFETCH(QStringList, choose);
    QFETCH(int, orientationResult);
    QFETCH(int, textModeResult);
    ShowEditDialog dialog(orientation, textMode);
    // The name is passed as the failure message, so a failing row says which button was not
    // checked.
    for (const QString &name : initiallyChecked)
        QVERIFY2(radio(&dialog, qPrintable(name))->isChecked(), qPrintable(name));
    for (const QString &name : choose)
        radio(&dialog, qPrintable(name))->click();
    clickOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.orientation, orientationResult);
    QCOMPARE(dialog.textMode, textModeResult);
}

void TestSettingsDialogs::colorDialog_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<QString>("initiallyChecked");
    QTest::addColumn<QString>("choose");
    QTest::addColumn<int>("result");
    QTest::addRow("background-kept") << 0 << "backgroundButton" << "" << 0;
    QTest::addRow("selected-chosen") << 0 << "backgroundButton" << "selectedButton" << 1;
    QTest::addRow("default-chosen") << 0 << "backgroundButton" << "defaultButton" << 2;
    QTest::addRow("selected-given") << 1 << "selectedButton" << "" << 1;
    // Given 2 checks the default button; choosing background gives 0.
    QTest::addRow("default-given") << 2 << "defaultButton" << "backgroundButton" << 0;
}

void TestSettingsDialogs::colorDialog()
{
    QFETCH(int, given);
    QFETCH(QString, initiallyChecked);
    QFETCH(QString, choose);
    QFETCH(int, result);
    QColorOption dialog(given);
    QVERIFY(radio(&dialog, qPrintable(initiallyChecked))->isChecked());
    if (!choose.isEmpty())
        radio(&dialog, qPrintable(choose))->click();
    clickOk(&dialog);
    QCOMPARE(dialog.colorChoice, result);
}

void TestSettingsDialogs::rejectKeepsGivenValues()
{
    // Given 1; comma is clicked, then Cancel, so the choice must stay at 1.
    QLoginDialog pauseMark(1);
    radio(&pauseMark, "commaButton")->click();
    clickCancel(&pauseMark);
    QCOMPARE(pauseMark.result(), int(QDialog::Rejected));
    QCOMPARE(pauseMark.pauseMarkChoice, 1);

    ShowEditDialog editStyle(1, 1);
    radio(&editStyle, "horizontalButton")->click();
    clickCancel(&editStyle);
    QCOMPARE(editStyle.orientation, 1);
    QCOMPARE(editStyle.textMode, 1);

    QColorOption color(0);
    radio(&color, "defaultButton")->click();
    clickCancel(&color);
    // After Cancel every choice field still holds the value it was built with.
    QCOMPARE(color.colorChoice, 0);
}

void TestSettingsDialogs::fixedSizes_data()
{
    QTest::addColumn<bool>("colorDialog");
    QTest::addColumn<int>("fontPixelSize");
    QTest::addColumn<QSize>("nominal");
    QTest::addColumn<bool>("grows");
    // A font small enough for the content keeps the nominal size.
    QTest::addRow("pause-mark-small-font") << false << 6 << QSize(200, 140) << false;
    QTest::addRow("colour-small-font") << true << 6 << QSize(200, 180) << false;
    // Before: a large font cut the radio buttons' texts off.
    QTest::addRow("pause-mark-large-font") << false << 26 << QSize(200, 140) << true;
    QTest::addRow("colour-large-font") << true << 26 << QSize(200, 180) << true;
}

void TestSettingsDialogs::fixedSizes()
{
    QFETCH(bool, colorDialog);
    QFETCH(int, fontPixelSize);
    QFETCH(QSize, nominal);
    QFETCH(bool, grows);
    // The font is set only while the dialog is built and is restored before it is shown, so what
    // is checked is the size fixed at construction.
    const QFont appFont = QApplication::font();
    QFont font = appFont;
    font.setPixelSize(fontPixelSize);
    QApplication::setFont(font);
    // A larger remembered size (left by another unnamed dialog) does not matter.
    QSettings().setValue(QStringLiteral("Size"), QSize(500, 400));
    std::unique_ptr<QDialog> dialog;
    if (colorDialog)
        dialog = std::make_unique<QColorOption>(0);
    else
        dialog = std::make_unique<QLoginDialog>(0);
    QApplication::setFont(appFont);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    const QSize fixed = dialog->size();
    if (grows) {
        // Growing in at least one direction is enough.
        QVERIFY(fixed.width() > nominal.width() || fixed.height() > nominal.height());
        // The fixed size is nowhere smaller than the minimum size hint, so the contents fit.
        QCOMPARE(fixed.expandedTo(dialog->minimumSizeHint()), fixed);
    } else {
        QCOMPARE(fixed, nominal);
    }
    QCOMPARE(dialog->minimumSize(), fixed);
    // Minimum and maximum both equal the current size, which is what fixes it.
    QCOMPARE(dialog->maximumSize(), fixed);
    dialog->resize(fixed * 2);
    // Resizing to double has no effect on a fixed size.
    QCOMPARE(dialog->size(), fixed);
    // Closes the dialog shown above.
    dialog->reject();
}

void TestSettingsDialogs::titles()
{
    QCOMPARE(QLoginDialog(0).windowTitle(), QStringLiteral("setting"));
    QCOMPARE(QColorOption(0).windowTitle(), QStringLiteral("setting"));
    QCOMPARE(NetworkDialog(QString(), QString(), QString()).windowTitle(), QStringLiteral("Network"));
    // The edit style dialog sets no title.
    QVERIFY(ShowEditDialog(0, 0).windowTitle().isEmpty());
}

void TestSettingsDialogs::serverDialogInitialState_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<QString>("mw");
    QTest::addColumn<QString>("cn");
    QTest::addColumn<bool>("other");
    // With all three hosts empty the dialog starts on the default server and hides the host
    // fields.
    QTest::addRow("nothing-configured") << "" << "" << "" << false;
    QTest::addRow("voice-host-set") << "10.1.1.2:8880" << "mw.example" << "cn.example" << true;
    QTest::addRow("voice-host-only") << "10.1.1.2:8880" << "" << "" << true;
    // Before: an empty voice host showed "Use Default Server" with empty fields,
    // and an unchanged OK erased the translation hosts.
    QTest::addRow("translation-hosts-only") << "" << "mw.example" << "cn.example" << true;
    // Any one host being set is enough to start on the other-server choice.
    QTest::addRow("one-translation-host") << "" << "" << "cn.example" << true;
}

void TestSettingsDialogs::serverDialogInitialState()
{
    QFETCH(QString, voice);
    QFETCH(QString, mw);
    QFETCH(QString, cn);
    QFETCH(bool, other);
    NetworkDialog dialog(voice, mw, cn);
    QCOMPARE(radio(&dialog, "otherServerButton")->isChecked(), other);
    QCOMPARE(radio(&dialog, "defaultServerButton")->isChecked(), !other);
    QCOMPARE(hostFieldsShown(&dialog), other);
    // The fields hold the given hosts in either mode, even while hidden.
    QCOMPARE(field(&dialog, "voiceHostEdit")->text(), voice);
    QCOMPARE(field(&dialog, "hostMWEdit")->text(), mw);
    QCOMPARE(field(&dialog, "hostCNEdit")->text(), cn);
}

void TestSettingsDialogs::serverDialogDefaultClearsAllHosts()
{
    NetworkDialog dialog(QStringLiteral("v.example"), QStringLiteral("m.example"), QStringLiteral("c.example"));
    radio(&dialog, "defaultServerButton")->click();
    // The fields still hold their text; it must not count.
    QCOMPARE(field(&dialog, "voiceHostEdit")->text(), QStringLiteral("v.example"));
    clickOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // In default mode OK clears all three globals, whatever the fields hold.
    QVERIFY(voiceHost.isEmpty());
    QVERIFY(translateHostMW.isEmpty());
    QVERIFY(translateHostCN.isEmpty());
}

void TestSettingsDialogs::serverDialogStoresHostsTrimmed()
{
    NetworkDialog dialog{QString(), QString(), QString()};
    radio(&dialog, "otherServerButton")->click();
    // Leading and trailing spaces and tabs are trimmed before storing; the text between them is
    // kept as it is.
    field(&dialog, "voiceHostEdit")->setText(QStringLiteral("  192.168.0.7:8880 "));
    field(&dialog, "hostMWEdit")->setText(QStringLiteral("\thttp://mw.example/t  "));
    field(&dialog, "hostCNEdit")->setText(QStringLiteral(" cn.example"));
    clickOk(&dialog);
    QCOMPARE(voiceHost, QStringLiteral("192.168.0.7:8880"));
    QCOMPARE(translateHostMW, QStringLiteral("http://mw.example/t"));
    QCOMPARE(translateHostCN, QStringLiteral("cn.example"));
}

void TestSettingsDialogs::serverDialogUnchangedOkKeepsHosts()
{
    // The translation hosts alone select other-server mode, so an OK without changes stores the
    // fields as given.
    NetworkDialog dialog(QString(), QStringLiteral("mw.example"), QStringLiteral("cn.example"));
    clickOk(&dialog);
    QVERIFY(voiceHost.isEmpty());
    QCOMPARE(translateHostMW, QStringLiteral("mw.example"));
    QCOMPARE(translateHostCN, QStringLiteral("cn.example"));
}

void TestSettingsDialogs::serverDialogRejectChangesNothing()
{
    NetworkDialog dialog(QStringLiteral("v"), QStringLiteral("m"), QStringLiteral("c"));
    field(&dialog, "voiceHostEdit")->setText(QStringLiteral("other"));
    radio(&dialog, "defaultServerButton")->click();
    clickCancel(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The globals keep the "old-" values from init, not the v, m and c given to the constructor:
    // nothing is written on Cancel.
    QCOMPARE(voiceHost, QStringLiteral("old-voice"));
    QCOMPARE(translateHostMW, QStringLiteral("old-mw"));
    QCOMPARE(translateHostCN, QStringLiteral("old-cn"));
}

void TestSettingsDialogs::serverDialogRadioShowsHostFields()
{
    NetworkDialog dialog{QString(), QString(), QString()};
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!hostFieldsShown(&dialog));
    // On the indicator: the middle of a wide radio button is outside its hit area.
    QRadioButton *other = radio(&dialog, "otherServerButton");
    // (6, half the height) lies over the indicator at the left end, where a click counts.
    QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, QPoint(6, other->height() / 2));
    QVERIFY(hostFieldsShown(&dialog));
    // Now shown, the field inside the box is visible as well.
    QVERIFY(field(&dialog, "hostMWEdit")->isVisible());
    QRadioButton *defaultServer = radio(&dialog, "defaultServerButton");
    // Choosing the default server hides the box again.
    QTest::mouseClick(defaultServer, Qt::LeftButton, Qt::NoModifier, QPoint(6, defaultServer->height() / 2));
    QVERIFY(!hostFieldsShown(&dialog));
    dialog.reject();
}

void TestSettingsDialogs::serverDialogEnlargesLineEditText()
{
    // Measured before the network dialog is built, since building it sets extraPointSize to 3.
    const qreal plainSize = QMyLineEdit(QString()).font().pointSizeF();
    NetworkDialog dialog(QStringLiteral("v"), QString(), QString());
    QCOMPARE(QMyLineEdit::extraPointSize, 3);
    // Fields the dialog creates are 3 points larger than a plain field.
    QCOMPARE(field(&dialog, "voiceHostEdit")->font().pointSizeF(), plainSize + 3);
}

QTEST_MAIN(TestSettingsDialogs)
#include "tst_settingsdialogs.moc"
