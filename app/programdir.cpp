/*
 * Keeps a process-wide override directory; while it is empty, programDir() falls back to the
 * executable's directory.
 */
#include "app/programdir.h"

#include <QCoreApplication>

namespace Veldrin {

namespace {
QString &overriddenDir()
{
    static QString dir;
    return dir;
}
} // namespace

QString programDir()
{
    const QString &dir = overriddenDir();
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
}

void setProgramDir(const QString &directory)
{
    overriddenDir() = directory;
}

} // namespace Veldrin
