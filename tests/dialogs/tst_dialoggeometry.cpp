/*
 * Checks how the modal and login dialog bases size, place and remember themselves, and how they
 * verify their input lines. initTestCase points QSettings at a private test store and init empties
 * it, so every dialog starts with default geometry unless an earlier dialog in the same test left
 * Size and Position entries when it was destroyed. Expected sizes and positions are worked out
 * from the primary screen's available area through area() and centredFor(). The verification tests
 * fill a dialog with JudgedLineEdit fields whose answers the test chooses. They then call
 * verifyMyInputLines and check which fields were asked, whether endVerifyMyInputLines fired and
 * what result the dialog holds.
 */
#include "dialogs/qmylineedit.h"
#include "dialogs/qmylogindialog.h"
#include "dialogs/qmymodaldialog.h"

#include "dialogtesthelpers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// A field whose verdict the test sets, counting how often it was asked.
class JudgedLineEdit : public QMyLineEdit
{
public:
    // The parent makes the dialog own the field and delete it along with itself; the field starts
    // with empty text.
    explicit JudgedLineEdit(bool acceptable, QWidget *parent)
        : QMyLineEdit(QString(), parent)
        , acceptable(acceptable)
    {
    }

    // Counts every call, so a test can tell whether verification reached this field at all or
    // stopped before it.
    bool isInputAcceptable() override
    {
        ++asked;
        return acceptable;
    }

    // The verdict every call returns, fixed at construction.
    bool acceptable;
    int asked = 0;
};

// Makes the protected addInputLine callable from the test; "checking" becomes the object name,
// which is also the key its geometry is stored under.
class CheckingModalDialog : public QMyModalDialog
{
public:
    CheckingModalDialog()
        : QMyModalDialog(QStringLiteral("checking"), QStringLiteral("t"))
    {
    }
    using QMyModalDialog::addInputLine;
};

// Same for the login base, which takes only a title and so has an empty object name.
class CheckingLoginDialog : public QMyLoginDialog
{
public:
    CheckingLoginDialog()
        : QMyLoginDialog(QStringLiteral("t"))
    {
    }
    using QMyLoginDialog::addInputLine;
};

// Available geometry leaves out panels and taskbars; the dialogs' default sizes and centring are
// measured against it.
QRect area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Each half is truncated on its own: with an area of 0,0 1920x1040 and a size of 640x260 this
// gives (960-320, 520-130) = (640, 390).
QPoint centredFor(const QSize &size)
{
    const QRect a = area();
    return QPoint(a.x() + a.width() / 2 - size.width() / 2, a.y() + a.height() / 2 - size.height() / 2);
}

} // namespace

class TestDialogGeometry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void defaults_data();
    void defaults();
    void titleAndObjectName();
    void rememberedPerObjectName();
    void dialogsWithoutNameShareOneEntry();
    void positionOnNoScreenFallsBackToCentre();
    void verifyStopsAtFirstRefusal_data();
    void verifyStopsAtFirstRefusal();
    void verifySkipsDeletedFields();
};

void TestDialogGeometry::initTestCase()
{
    // Stops the whole run before any dialog can write geometry into the user's real settings.
    QVERIFY(DialogTest::useTestSettingsStore(QStringLiteral("tst_dialoggeometry")));
}

void TestDialogGeometry::init()
{
    // Leaves no remembered geometry, so each test sees defaults unless it writes entries itself.
    QSettings().clear();
}

void TestDialogGeometry::cleanupTestCase()
{
    QSettings().clear();
}

void TestDialogGeometry::defaults_data()
{
    QTest::addColumn<bool>("modal");
    QTest::addColumn<QSize>("expectedSize");
    const QRect a = area();
    // A login dialog defaults to a third of the width by a quarter of the height: 1920x1040 gives
    // 640x260.
    QTest::addRow("login-third-by-quarter") << false << QSize(a.width() / 3, a.height() / 4);
    // A modal dialog defaults to three quarters in each direction: 1920x1040 gives 1440x780.
    QTest::addRow("modal-three-quarters") << true << QSize(3 * a.width() / 4, 3 * a.height() / 4);
}

void TestDialogGeometry::defaults()
{
    QFETCH(bool, modal);
    QFETCH(QSize, expectedSize);
    // A QDialog pointer lets one row build either base and still destroys it, storing its
    // geometry, when the test ends.
    std::unique_ptr<QDialog> dialog;
    if (modal)
        dialog = std::make_unique<QMyModalDialog>(QStringLiteral("fresh"), QStringLiteral("t"));
    else
        dialog = std::make_unique<QMyLoginDialog>(QStringLiteral("t"));
    QCOMPARE(dialog->size(), expectedSize);
    // With nothing stored, the position is the centre of the available area for that size.
    QCOMPARE(dialog->pos(), centredFor(expectedSize));
}

void TestDialogGeometry::titleAndObjectName()
{
    QMyModalDialog modal(QStringLiteral("named"), QStringLiteral("Modal title"));
    QCOMPARE(modal.windowTitle(), QStringLiteral("Modal title"));
    QCOMPARE(modal.objectName(), QStringLiteral("named"));
    QMyLoginDialog login(QStringLiteral("Login title"));
    QCOMPARE(login.windowTitle(), QStringLiteral("Login title"));
    // The login base sets no object name; dialogsWithoutNameShareOneEntry depends on that.
    QVERIFY(login.objectName().isEmpty());
}

void TestDialogGeometry::rememberedPerObjectName()
{
    {
        // The block ends alpha's life, and its destruction is what writes the size and position
        // asked for below.
        QMyModalDialog alpha(QStringLiteral("alpha"), QStringLiteral("t"));
        alpha.resize(310, 220);
        alpha.move(12, 34);
    }
    // Entries are grouped under the object name: "alpha/Size" and "alpha/Position".
    QCOMPARE(QSettings().value(QStringLiteral("alpha/Size")).toSize(), QSize(310, 220));
    QCOMPARE(QSettings().value(QStringLiteral("alpha/Position")).toPoint(), QPoint(12, 34));

    QMyModalDialog beta(QStringLiteral("beta"), QStringLiteral("t"));
    // A different name finds no entry and falls back to the modal default.
    QCOMPARE(beta.size(), QMyModalDialog::defaultSize());

    QMyModalDialog alphaAgain(QStringLiteral("alpha"), QStringLiteral("t"));
    // The same name reads back what alpha left behind, size and position both.
    QCOMPARE(alphaAgain.size(), QSize(310, 220));
    QCOMPARE(alphaAgain.pos(), QPoint(12, 34));
}

void TestDialogGeometry::dialogsWithoutNameShareOneEntry()
{
    {
        // Destroyed at the end of the block, it writes into the one entry shared by all dialogs
        // without an object name.
        QMyLoginDialog first(QStringLiteral("first"));
        first.resize(280, 160);
        first.move(50, 60);
    }
    QMyLoginDialog second(QStringLiteral("second"));
    QCOMPARE(second.size(), QSize(280, 160));
    QCOMPARE(second.pos(), QPoint(50, 60));
    // A modal dialog without a name uses the same entry.
    QMyModalDialog unnamedModal(QString(), QStringLiteral("t"));
    // The modal base with an empty name reads that same entry, so the geometry crosses from one
    // dialog kind to the other.
    QCOMPARE(unnamedModal.size(), QSize(280, 160));
    QCOMPARE(unnamedModal.pos(), QPoint(50, 60));
}

void TestDialogGeometry::positionOnNoScreenFallsBackToCentre()
{
    // A dialog last closed on a monitor that is gone must not open out of sight.
    QSettings().setValue(QStringLiteral("lost/Size"), QSize(200, 100));
    // Far outside any screen; the stored size is kept but this position is replaced.
    QSettings().setValue(QStringLiteral("lost/Position"), QPoint(-20000, -20000));
    QMyModalDialog dialog(QStringLiteral("lost"), QStringLiteral("t"));
    QCOMPARE(dialog.size(), QSize(200, 100));
    // The replacement is the same centred point a dialog with no stored position would get.
    QCOMPARE(dialog.pos(), centredFor(QSize(200, 100)));
}

void TestDialogGeometry::verifyStopsAtFirstRefusal_data()
{
    QTest::addColumn<bool>("modal");
    QTest::addColumn<bool>("firstAccepts");
    QTest::addColumn<bool>("secondAccepts");
    QTest::addColumn<int>("secondAsked");
    QTest::addColumn<bool>("verified");
    // Each of the three cases runs for both bases, giving six rows.
    for (const bool modal : {false, true}) {
        const char *kind = modal ? "modal" : "login";
        QTest::addRow("%s-all-accept", kind) << modal << true << true << 1 << true;
        // secondAsked is 0 only here: once a field refuses, the later fields are not asked.
        QTest::addRow("%s-first-refuses", kind) << modal << false << true << 0 << false;
        QTest::addRow("%s-second-refuses", kind) << modal << true << false << 1 << false;
    }
}

void TestDialogGeometry::verifyStopsAtFirstRefusal()
{
    QFETCH(bool, modal);
    QFETCH(bool, firstAccepts);
    QFETCH(bool, secondAccepts);
    QFETCH(int, secondAsked);
    QFETCH(bool, verified);

    std::unique_ptr<QDialog> dialog;
    // The dialog owns both fields and deletes them, and it lives until the test returns, so these
    // pointers stay valid for the checks below.
    JudgedLineEdit *first = nullptr;
    JudgedLineEdit *second = nullptr;
    if (modal) {
        auto checking = std::make_unique<CheckingModalDialog>();
        first = new JudgedLineEdit(firstAccepts, checking.get());
        second = new JudgedLineEdit(secondAccepts, checking.get());
        // Fields are verified in the order they were added.
        checking->addInputLine(first);
        checking->addInputLine(second);
        dialog = std::move(checking);
    } else {
        auto checking = std::make_unique<CheckingLoginDialog>();
        first = new JudgedLineEdit(firstAccepts, checking.get());
        second = new JudgedLineEdit(secondAccepts, checking.get());
        checking->addInputLine(first);
        checking->addInputLine(second);
        dialog = std::move(checking);
    }
    // The spy counts emissions of the signal that marks a completed verification.
    QSignalSpy spy(dialog.get(), SIGNAL(endVerifyMyInputLines()));
    // Called by name through the meta-object, so a QDialog pointer is enough; in the same thread
    // it runs at once, so the counts below are final.
    QMetaObject::invokeMethod(dialog.get(), "verifyMyInputLines");

    QCOMPARE(first->asked, 1);
    QCOMPARE(second->asked, secondAsked);
    QCOMPARE(spy.count(), verified ? 1 : 0);
    // Only the modal base accepts itself once the fields are verified.
    const int expectedResult = (modal && verified) ? QDialog::Accepted : QDialog::Rejected;
    // A fresh QDialog's result is 0, which equals Rejected, so the login base and every failed
    // verification read Rejected.
    QCOMPARE(dialog->result(), expectedResult);
}

void TestDialogGeometry::verifySkipsDeletedFields()
{
    CheckingModalDialog dialog;
    auto *gone = new JudgedLineEdit(false, &dialog);
    auto *kept = new JudgedLineEdit(true, &dialog);
    dialog.addInputLine(gone);
    dialog.addInputLine(kept);
    // The deleted field would refuse, yet the signal still fires, so verification passes over
    // fields that no longer exist instead of asking them.
    delete gone;
    QSignalSpy spy(&dialog, SIGNAL(endVerifyMyInputLines()));
    dialog.verifyMyInputLines();
    QCOMPARE(kept->asked, 1);
    // Only the kept field was asked, and it accepted, so verification completed once.
    QCOMPARE(spy.count(), 1);
}

QTEST_MAIN(TestDialogGeometry)
#include "tst_dialoggeometry.moc"
