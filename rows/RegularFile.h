#pragma once

#include <cstdint>
#include <string>

#include <sys/types.h>

namespace vexlo {

// An open file descriptor, closed when it goes.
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
    int fd_ = -1;
};

// A file opened for reading that is known to be a regular file, or why it was not opened.
struct RegularFile {
    FileDescriptor file;      // open, in blocking mode, when reason is empty
    std::uint64_t size = 0;   // the file's size when it was opened
    std::string reason;       // Swedish, when the file was refused
};

// Opens without waiting (a FIFO without a writer would block the open for ever), looks at what
// was opened and refuses anything but a regular file: no FIFO, socket or device is ever read.
RegularFile openRegularFile(const std::string& path);

// Why a file of this kind is not read as a row file; empty for a regular file.
std::string fileKindReason(mode_t mode);

// A Swedish reason for a failed open or read.
std::string errnoReason(int err);

} // namespace vexlo
