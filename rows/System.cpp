/*
 * Holds what the POSIX and Windows implementations share: ownership of a descriptor and the
 * Swedish wording for refused files and failed calls. The closing itself goes through
 * FileDescriptor::close, which each system defines. Windows error codes are first mapped to errno
 * values, so that they meet the same sentences here.
 */
#include "rows/System.h"

#include <cerrno>

// The Swedish reasons, alike on every system.

namespace vexlo {

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // Without this check, a move onto itself would close the descriptor and then lose it.
    if (this != &other) {
        if (fd_ >= 0)
            close(fd_);
        fd_ = other.fd_;
        // Leaves one owner, so the number is not closed twice.
        other.fd_ = -1;
    }
    return *this;
}

std::string fileKindReason(FileKind kind)
{
    switch (kind) {
    // The empty text doubles as the sign to go on: openRegularFile refuses on any other.
    case FileKind::Regular:
        return {};
    case FileKind::Folder:
        return "Det är en mapp, inte en fil.";
    case FileKind::Fifo:
        return "Det är en namngiven rörledning (FIFO), inte en vanlig fil.";
    case FileKind::Socket:
        return "Det är en uttagsfil (socket), inte en vanlig fil.";
    case FileKind::Device:
        return "Det är en enhet, inte en vanlig fil.";
    case FileKind::Other:
        break;
    }
    return "Det är ingen vanlig fil.";
}

std::string errnoReason(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return "Filen finns inte.";
    case EACCES:
    case EPERM:
        return "Du har inte behörighet att läsa filen.";
    case EISDIR:
        return "Det är en mapp, inte en fil.";
    case ENAMETOOLONG:
        return "Filnamnet är för långt.";
    case ELOOP:
        return "Sökvägen har för många länkar i rad.";
    case EIO:
        return "Ett läsfel uppstod på lagringsenheten.";
    case ENOMEM:
        return "Datorn har inte tillräckligt med minne.";
    case ENXIO:
    case ENODEV:
        return "Enheten finns inte eller går inte att läsa.";
    case EMFILE:
    case ENFILE:
        return "Programmet har för många filer öppna.";
    default:
        return "Systemet svarade med felkod " + std::to_string(err) + ".";
    }
}

} // namespace vexlo
