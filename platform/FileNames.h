#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace vexlo {

// A path as the core takes it (UTF-8, see rows/System.h). On Linux the bytes the file system
// holds; on Windows the UTF-8 of the name, which the core hands to the wide-character calls, so
// that names with å, ä and ö open whatever the ANSI code page.
std::string corePath(const QString& path);

// The program's arguments after its own name. On Windows they are read from the wide command
// line: the `argv` of main is in the ANSI code page, which loses what it cannot spell.
QStringList programArguments(int argc, char** argv);

} // namespace vexlo
