#pragma once

// The one place the core meets the operating system: opening and reading files, standard input
// and output, large blocks of memory and how much memory there is. SystemPosix.cpp and
// SystemWin32.cpp implement it; the build chooses one. Paths are UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vexlo {

// An open file descriptor, closed when it goes (on Windows a C runtime descriptor in binary mode).
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

private:
    static void close(int fd);  // the system's own, in each system's file
    int fd_ = -1;
};

// A file opened for reading that is known to be a regular file, or why it was not opened.
struct RegularFile {
    FileDescriptor file;      // open, in blocking and binary mode, when reason is empty
    std::uint64_t size = 0;   // the file's size when it was opened
    std::string reason;       // Swedish, when the file was refused
};

// Opens without waiting (a FIFO without a writer would block the open for ever), looks at what
// was opened and refuses anything but a regular file: no folder, FIFO, socket or device is read.
RegularFile openRegularFile(const std::string& path);

// The size of an open file, 0 when it cannot be told.
std::uint64_t fileSize(int fd);

// Reads up to `room` bytes (at most 1 GiB in one call): how many, 0 at the end, -1 on an error
// (errno).
long readPiece(int fd, char* into, std::size_t room);

// What an opened path turned out to be.
enum class FileKind { Regular, Folder, Fifo, Socket, Device, Other };

// Why a file of this kind is not read as a row file; empty for a regular file.
std::string fileKindReason(FileKind kind);

// A Swedish reason for a failed open or read.
std::string errnoReason(int err);

// Standard input, for the descriptor a program is started with.
inline constexpr int StandardInputDescriptor = 0;

// Whether rows can be read from a descriptor the program was given: a pipe, a socket, a regular
// file, a terminal or the null device are; a folder, another device, a closed descriptor or one
// open only for writing is not (false, with the Swedish reason).
bool readableInput(int fd, std::string& reason);

// Reads such a descriptor as readPiece does, waiting for a writer when it was left non-blocking.
long readInput(int fd, char* into, std::size_t room);

// Standard input and output carry bytes unchanged (no end at a Ctrl-Z byte, no CR added before
// a line break), and a console shows UTF-8. Called once, first thing in a program.
void prepareStandardStreams();

// The size of a large page, as the system gives them to allocatePages.
inline constexpr std::size_t LargePageBytes = std::size_t{1} << 21;

// Bytes from the system in whole pages, on large pages where the system gives them; nullptr when
// there is not the memory. Given back with the same size.
void* allocatePages(std::size_t bytes);
void freePages(void* pages, std::size_t bytes);
// Has the system make pages of such a block resident and writable now, their bytes unchanged:
// what a first touch would do, done ahead. Pages already there are left as they are, so another
// thread may write the same pages meanwhile. False where the system cannot (nothing is done).
bool populatePages(void* pages, std::size_t bytes);

// How many more bytes this process can hold: the machine's free memory within the process's own
// limit. UINT64_MAX when neither can be told.
std::uint64_t availableMemory();

} // namespace vexlo
