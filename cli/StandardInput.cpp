#include "StandardInput.h"

#include "RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include <poll.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexlo {

namespace {

FileText refused(const std::string& reason)
{
    FileText result;
    result.error = "Standard input kunde inte läsas. " + reason;
    return result;
}

std::string tooLarge()
{
    return "Raderna är för många. En radfil får vara högst " + std::to_string(MaxRowFileBytes >> 30) + " GB.";
}

// A terminal and /dev/null are what a person or a script leaves on standard input; a device
// such as /dev/zero would only give bytes until the size limit.
bool readableDevice(int fd, const struct stat& info)
{
    if (::isatty(fd))
        return true;
    struct stat null {};
    return ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) && null.st_rdev == info.st_rdev;
}

FileText readWhole(int fd)
{
    if (::fcntl(fd, F_GETFD) < 0)
        return refused(errno == EBADF ? "Den är stängd." : errnoReason(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return refused(errnoReason(errno));
    const bool readable = S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)
                       || (S_ISCHR(info.st_mode) && readableDevice(fd, info));
    if (!readable)
        return refused(fileKindReason(info.st_mode));

    // The buffer doubles as it fills, so a few rows cost little and many rows few copies.
    constexpr std::size_t FirstSize = 1 << 16;
    std::string bytes;
    std::size_t used = 0;
    for (;;) {
        if (used > MaxRowFileBytes)
            return refused(tooLarge());
        if (used == bytes.size())
            bytes.resize(std::max(bytes.size() * 2, FirstSize));
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // Left in non-blocking mode by whoever started us: wait for the writer.
                pollfd wait{fd, POLLIN, 0};
                if (::poll(&wait, 1, -1) >= 0 || errno == EINTR)
                    continue;
            }
            if (errno == EBADF)
                return refused("Den är inte öppen för läsning.");
            return refused(errnoReason(errno));
        }
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
    }
    bytes.resize(used);
    FileText result;
    result.text = decodeRowText(bytes);
    result.ok = true;
    return result;
}

} // namespace

FileText readStandardInput(int fd)
{
    try {
        return readWhole(fd);
    } catch (const std::bad_alloc&) {
        return refused("Raderna är för många för datorns minne.");
    }
}

} // namespace vexlo
