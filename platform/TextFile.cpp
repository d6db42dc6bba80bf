/*
 * Saves bytes through a QSaveFile and turns the errno of the step that failed, be it open, write
 * or commit, into a Swedish sentence for the user. An empty string means success.
 */
#include "platform/TextFile.h"

#include <QSaveFile>

#include <cerrno>

namespace vexlo {

QString writeFailureReason(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("Disken är full.");
#ifdef EDQUOT // Windows' C runtime has no code of its own for a full quota
    case EDQUOT:
        return QStringLiteral("Ditt utrymme på disken är slut.");
#endif
    case EFBIG:
        return QStringLiteral("Filen blev större än systemet tillåter.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Du har inte behörighet att skriva i mappen.");
    case EROFS:
        return QStringLiteral("Mappen ligger på en enhet som bara kan läsas.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Mappen finns inte.");
    case EISDIR:
        return QStringLiteral("Det är en mapp, inte en fil.");
    case ENAMETOOLONG:
        return QStringLiteral("Filnamnet är för långt.");
    case EIO:
        return QStringLiteral("Ett skrivfel uppstod på lagringsenheten.");
    // saveFileWhole clears errno before each step, so 0 means the step failed without leaving a
    // system code.
    case 0:
        return QStringLiteral("Filen kunde inte skrivas klart.");
    default:
        return QStringLiteral("Systemet svarade med felkod %1.").arg(error);
    }
}

QString saveFileWhole(const QString& path, const QByteArray& bytes)
{
    const auto failed = [&](int error) {
        return QStringLiteral("Filen kunde inte sparas:\n%1\n\n%2\nEn tidigare fil med samma namn är orörd.")
            .arg(path, writeFailureReason(error));
    };
    QSaveFile file(path);
    // Unbuffered, so that a failed write is seen at once, with its reason in errno.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(errno);
    // A write may take fewer bytes than offered: if 6 of 10 go out, the next call offers the last
    // 4. Empty bytes skip the loop and still commit an empty file.
    for (qsizetype written = 0; written < bytes.size();) {
        errno = 0;
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            // Kept before cancelWriting, since later calls may change errno.
            const int error = errno;
            file.cancelWriting();
            return failed(error);
        }
        written += qsizetype(n);
    }
    // The commit can fail after every write succeeded; clearing errno keeps an older code out of
    // its message.
    errno = 0;
    if (!file.commit())
        return failed(errno);
    return {};
}

} // namespace vexlo
