#include "app/appresources.h"
#include "app/mainwindow.h"

#include <QApplication>
#include <QProcess>

int main(int argc, char *argv[])
{
    Veldrin::initResources();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Harrowmede"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("harrowmede.org"));
    QCoreApplication::addLibraryPath(QStringLiteral("./plugins"));
    QCoreApplication::setApplicationName(QStringLiteral("Veldrin"));
    app.setStyleSheet(QStringLiteral("QGroupBox {  border: 1px solid blue;}"));
    Veldrin::addFontSubstitutes();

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
