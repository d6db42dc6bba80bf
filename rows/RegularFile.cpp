/*
 * Opens a path for reading and hands it on only if it turns out to be a regular file.
 * openRegularFile opens without blocking, checks the open descriptor, and then restores blocking
 * mode. A failure at any step gives a reason from fileKindReason or errnoReason and no open file.
 */
#include "rows/RegularFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexlo {

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // Assigning to itself would otherwise close the descriptor and lose it.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        // Only one owner may keep the number, or it would be closed twice.
        other.fd_ = -1;
    }
    return *this;
}

std::string fileKindReason(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return "Det är en mapp, inte en fil.";
    if (S_ISFIFO(mode))
        return "Det är en namngiven rörledning (FIFO), inte en vanlig fil.";
    if (S_ISSOCK(mode))
        return "Det är en uttagsfil (socket), inte en vanlig fil.";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "Det är en enhet, inte en vanlig fil.";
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

RegularFile openRegularFile(const std::string& path)
{
    RegularFile result;
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        result.reason = errnoReason(errno);
        return result;
    }
    // Owned from here on, so each early return below closes it.
    FileDescriptor file(fd);

    struct stat info {};
    // Asks about the open descriptor, not the path, which could name another file by now.
    if (::fstat(fd, &info) != 0) {
        result.reason = errnoReason(errno);
        return result;
    }
    if (std::string kind = fileKindReason(info.st_mode); !kind.empty()) {
        result.reason = std::move(kind);
        return result;
    }
    // A regular file never blocks; reading goes on in the ordinary mode.
    const int flags = ::fcntl(fd, F_GETFL);
    // Clears this one flag and keeps the others as they were.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        result.reason = errnoReason(errno);
        return result;
    }
    // Ownership passes to the result; the local object is left with -1 and closes nothing.
    result.file = std::move(file);
    result.size = static_cast<std::uint64_t>(info.st_size);
    return result;
}

} // namespace vexlo
