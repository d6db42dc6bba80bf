/*
 * Turns Qt paths into the byte strings the core takes, and the command line into Qt strings, each
 * by a separate route on Windows.
 */
#include "platform/FileNames.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#endif

namespace vexlo {

std::string corePath(const QString& path)
{
#ifdef Q_OS_WIN
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

QStringList programArguments(int argc, char** argv)
{
    QStringList arguments;
#ifdef Q_OS_WIN
    (void)argc;
    (void)argv;
    int count = 0;
    // On failure this gives null and the list stays empty; otherwise the block must be released
    // with LocalFree.
    if (LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
        ::LocalFree(wide);
    }
#else
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
#endif
    return arguments;
}

} // namespace vexlo
