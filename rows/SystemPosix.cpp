#include "rows/System.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexlo {

namespace {

constexpr std::size_t LargestRead = std::size_t{1} << 30;

FileKind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Device;
    return FileKind::Other;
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

std::uint64_t meminfoField(const char* name)
{
    FILE* f = std::fopen("/proc/meminfo", "re");
    if (!f)
        return UINT64_MAX;
    char line[256];
    std::uint64_t kb = UINT64_MAX;
    const std::size_t nameLength = std::strlen(name);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, name, nameLength) == 0 && line[nameLength] == ':') {
            kb = std::strtoull(line + nameLength + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return kb == UINT64_MAX ? kb : kb * 1024;
}

// The process's mapped memory, for its address-space limit.
std::uint64_t mappedBytes()
{
    FILE* f = std::fopen("/proc/self/statm", "re");
    if (!f)
        return 0;
    unsigned long long pages = 0;
    if (std::fscanf(f, "%llu", &pages) != 1)
        pages = 0;
    std::fclose(f);
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

} // namespace

void FileDescriptor::close(int fd)
{
    ::close(fd);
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
    FileDescriptor file(fd);

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.reason = errnoReason(errno);
        return result;
    }
    if (std::string kind = fileKindReason(kindOf(info.st_mode)); !kind.empty()) {
        result.reason = std::move(kind);
        return result;
    }
    // A regular file never blocks; reading goes on in the ordinary mode.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        result.reason = errnoReason(errno);
        return result;
    }
    result.file = std::move(file);
    result.size = static_cast<std::uint64_t>(info.st_size);
    return result;
}

std::uint64_t fileSize(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

long readPiece(int fd, char* into, std::size_t room)
{
    return static_cast<long>(::read(fd, into, std::min(room, LargestRead)));
}

bool readableInput(int fd, std::string& reason)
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
        reason = fileKindReason(kindOf(info.st_mode));
        return false;
    }
    return true;
}

long readInput(int fd, char* into, std::size_t room)
{
    for (;;) {
        const long got = readPiece(fd, into, room);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Left in non-blocking mode by whoever started us: wait for the writer.
            pollfd wait{fd, POLLIN, 0};
            if (::poll(&wait, 1, -1) >= 0 || errno == EINTR)
                continue;
        }
        return got;
    }
}

void prepareStandardStreams()
{
    // Bytes pass unchanged and the terminal decodes them by the locale: nothing to do.
}

// The pages start at a large page's boundary, so that every whole large page of them can be one;
// what is left after the last whole one stays in small pages, resident only where it is used.
void* allocatePages(std::size_t bytes)
{
    constexpr std::size_t Large = LargePageBytes;
    const auto small = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    bytes = (bytes + small - 1) / small * small;
    if (bytes > SIZE_MAX - Large)
        return nullptr;
    void* const mapped = ::mmap(nullptr, bytes + Large, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto from = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (from + Large - 1) & ~std::uintptr_t{Large - 1};
    if (start > from)
        ::munmap(mapped, start - from);
    if (const std::uintptr_t after = from + bytes + Large - (start + bytes))
        ::munmap(reinterpret_cast<void*>(start + bytes), after);
    void* const p = reinterpret_cast<void*>(start);
#ifdef MADV_HUGEPAGE
    ::madvise(p, bytes, MADV_HUGEPAGE);
#endif
    return p;
}

void freePages(void* pages, std::size_t bytes)
{
    ::munmap(pages, bytes);  // to the end of its last page
}

bool populatePages(void* pages, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    return ::madvise(pages, bytes, MADV_POPULATE_WRITE) == 0;  // Linux 5.14 on; else EINVAL
#else
    (void)pages;
    (void)bytes;
    return false;
#endif
}

std::uint64_t availableMemory()
{
    std::uint64_t room = UINT64_MAX;
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const std::uint64_t used = mappedBytes();
        room = used >= limit.rlim_cur ? 0 : limit.rlim_cur - used;
    }
    const std::uint64_t available = meminfoField("MemAvailable");
    const std::uint64_t swap = meminfoField("SwapFree");
    if (available != UINT64_MAX)
        room = std::min(room, available + (swap == UINT64_MAX ? 0 : swap));
    return room;
}

} // namespace vexlo
