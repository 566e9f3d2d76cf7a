#pragma once

#include "app/programdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

// Points the program at a scratch directory that holds what the main window
// needs to start: the speech layer's recognition scripts in data/ (copied
// from the build's program directory). The native settings store goes there
// too, so tests never touch the user's own settings.
inline bool useScratchProgramDir(const QString &dir)
{
    Veldrin::setProgramDir(dir);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
    const QDir source(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    if (!QDir(dir).mkpath(QStringLiteral("data")))
        return false;
    const QStringList scripts = source.entryList(QDir::Files);
    for (const QString &name : scripts) {
        if (!QFile::copy(source.filePath(name), dir + QStringLiteral("/data/") + name))
            return false;
    }
    return !scripts.isEmpty();
}
