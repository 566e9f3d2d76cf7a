// A second X client for the tests that need another program to take the
// focus: it shows a window, makes it the active one, prints "active" once it
// is, and runs until its standard input closes or it is killed.
#include <QApplication>
#include <QLabel>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Another program has the focus."));
    window.setWindowTitle(QStringLiteral("focus thief"));
    window.resize(400, 200);
    window.show();

    QTimer activate;
    activate.setInterval(100);
    QObject::connect(&activate, &QTimer::timeout, &window, [&window, &activate] {
        if (window.isActiveWindow()) {
            std::printf("active\n");
            std::fflush(stdout);
            activate.stop();
            return;
        }
        window.raise();
        window.activateWindow();
    });
    activate.start();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    return app.exec();
}
