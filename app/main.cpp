#include "app/appresources.h"
#include "app/mainwindow.h"

#include <QApplication>
#include <QFont>
#include <QProcess>

namespace {
// The default fonts name "SimSun", which Linux systems do not have. Qt then
// picks the first substitute that exists and falls back per script, so
// Chinese comes from Noto Sans CJK and traditional Mongolian from Noto Sans
// Mongolian instead of empty boxes.
void addFontSubstitutes()
{
    const QStringList substitutes = {
        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"),
        QStringLiteral("Noto Sans Mongolian"), QStringLiteral("WenQuanYi Zen Hei"),
    };
    QFont::insertSubstitutions(QStringLiteral("SimSun"), substitutes);
}
} // namespace

int main(int argc, char *argv[])
{
    Veldrin::initResources();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Harrowmede"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("harrowmede.org"));
    QCoreApplication::addLibraryPath(QStringLiteral("./plugins"));
    QCoreApplication::setApplicationName(QStringLiteral("Veldrin"));
    app.setStyleSheet(QStringLiteral("QGroupBox {  border: 1px solid blue;}"));
    addFontSubstitutes();

    int exitCode = 0;
    bool restart = false;
    {
        MainWindow window;
        window.show();
        exitCode = app.exec();
        restart = window.restartRequested;
    }
    if (restart)
        QProcess::startDetached(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
    return exitCode;
}
