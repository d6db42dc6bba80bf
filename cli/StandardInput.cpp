#include "cli/StandardInput.h"

#include "rows/RegularFile.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexlo {

namespace {

// A terminal and /dev/null are what a person or a script leaves on standard input; a device
// such as /dev/zero would only give bytes until the size limit.
bool readableDevice(int fd, const struct stat& info)
{
    if (::isatty(fd))
        return true;
    struct stat null {};
    return ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) && null.st_rdev == info.st_rdev;
}

bool check(int fd, std::string& reason)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) {
        reason = errno == EBADF ? "Den är stängd." : errnoReason(errno);
        return false;
    }
    if ((flags & O_ACCMODE) == O_WRONLY) {
        reason = "Den är inte öppen för läsning.";
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        reason = errnoReason(errno);
        return false;
    }
    const bool readable = S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)
                       || (S_ISCHR(info.st_mode) && readableDevice(fd, info));
    if (!readable) {
        reason = fileKindReason(info.st_mode);
        return false;
    }
    return true;
}

long readSome(int fd, char* into, std::size_t room)
{
    for (;;) {
        const ssize_t got = ::read(fd, into, room);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Left in non-blocking mode by whoever started us: wait for the writer.
            pollfd wait{fd, POLLIN, 0};
            if (::poll(&wait, 1, -1) >= 0 || errno == EINTR)
                continue;
        }
        return static_cast<long>(got);
    }
}

} // namespace

StandardInput standardInputOf(int fd)
{
    StandardInput input;
    input.read = [fd](char* into, std::size_t room) { return readSome(fd, into, room); };
    input.check = [fd](std::string& reason) { return check(fd, reason); };
    return input;
}

} // namespace vexlo
