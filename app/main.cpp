#include "app/appresources.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Veldrin::initResources();
    QApplication app(argc, argv);
    return 0;
}
