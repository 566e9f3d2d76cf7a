/*
 * Starts the program: registers the resources, creates the application, sets its organisation and
 * application names (which decide where the default QSettings store lives), a style sheet and the
 * font substitutes, parses the --record option and runs one MainWindow. When the window asks for a
 * restart, the same executable is started again, detached and with the same arguments.
 */
#include "app/appresources.h"
#include "app/mainwindow.h"

#include <QApplication>
#include <QCommandLineParser>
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

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption record(QStringLiteral("record"),
                                    QCoreApplication::translate("main", "Start recording in the first window as "
                                                                        "soon as the program is up."));
    parser.addOption(record);
    parser.process(app);

    int exitCode = 0;
    bool restart = false;
    {
        MainWindow window;
        window.recordAtStart = parser.isSet(record);
        window.show();
        exitCode = app.exec();
        restart = window.restartRequested;
    }
    if (restart)
        QProcess::startDetached(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
    return exitCode;
}
