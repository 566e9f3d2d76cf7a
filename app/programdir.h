#pragma once

#include <QString>

namespace Veldrin {

// The program's directory: the INI files, "file/tempfile.txt", the speech
// layer's "log" and "data" folders live there. It is the executable's
// directory unless a test has pointed it elsewhere.
QString programDir();

// For tests: run against a scratch directory instead of the build's bin/.
void setProgramDir(const QString &directory);

} // namespace Veldrin
