#include "rows/System.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace vexlo {

namespace {

constexpr unsigned LargestRead = 1u << 30;

// The errno a Windows error stands for, so that both systems give the same reasons.
int errnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_SECTOR_NOT_FOUND:
        return EIO;
    case ERROR_DEV_NOT_EXIST:
        return ENODEV;
    default:
        return 0;
    }
}

std::string windowsReason(DWORD error)
{
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return "Filen används av ett annat program.";
    if (const int err = errnoOf(error))
        return errnoReason(err);
    return "Systemet svarade med felkod " + std::to_string(error) + ".";
}

// A UTF-8 path for the wide-character calls; empty when it is no UTF-8.
std::wstring widePath(const std::string& path)
{
    if (path.empty() || path.size() > 32767)
        return {};
    const int size = static_cast<int>(path.size());
    const int wide = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    if (wide <= 0)
        return {};
    std::wstring out(static_cast<std::size_t>(wide), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, out.data(), wide);
    return out;
}

// What a handle is: a file on a disk may still be a folder.
FileKind kindOf(HANDLE handle)
{
    switch (::GetFileType(handle) & ~DWORD{FILE_TYPE_REMOTE}) {
    case FILE_TYPE_DISK: {
        BY_HANDLE_FILE_INFORMATION info{};
        if (::GetFileInformationByHandle(handle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return FileKind::Folder;
        return FileKind::Regular;
    }
    case FILE_TYPE_CHAR:
        return FileKind::Device;
    case FILE_TYPE_PIPE:
        return FileKind::Fifo;
    default:
        return FileKind::Other;
    }
}

UINT consoleCodePage = 0;

void restoreConsoleCodePage()
{
    ::SetConsoleOutputCP(consoleCodePage);
}

std::atomic<bool> largePagesRefused{false};

} // namespace

void FileDescriptor::close(int fd)
{
    ::_close(fd);
}

RegularFile openRegularFile(const std::string& path)
{
    RegularFile result;
    const std::wstring wide = widePath(path);
    if (wide.empty()) {
        result.reason = errnoReason(ENOENT);
        return result;
    }
    // Backup semantics open a folder too, so that it is told as a folder and not as a file the
    // player may not read. Others may go on writing and renaming the file while it is read.
    HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN,
                                  nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        result.reason = windowsReason(::GetLastError());
        return result;
    }
    const FileKind kind = kindOf(handle);
    LARGE_INTEGER size{};
    if (kind != FileKind::Regular || !::GetFileSizeEx(handle, &size)) {
        result.reason = kind != FileKind::Regular ? fileKindReason(kind) : windowsReason(::GetLastError());
        ::CloseHandle(handle);
        return result;
    }
    // Binary mode: a Ctrl-Z byte is a byte like any other, and CR LF stays as it is.
    const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        result.reason = errnoReason(EMFILE);
        return result;
    }
    result.file = FileDescriptor(fd);
    result.size = static_cast<std::uint64_t>(size.QuadPart);
    return result;
}

std::uint64_t fileSize(int fd)
{
    LARGE_INTEGER size{};
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE || !::GetFileSizeEx(handle, &size))
        return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
}

long readPiece(int fd, char* into, std::size_t room)
{
    return ::_read(fd, into, static_cast<unsigned>(std::min<std::size_t>(room, LargestRead)));
}

bool readableInput(int fd, std::string& reason)
{
    // -2: a program started without a console and without standard input.
    const std::intptr_t os = ::_get_osfhandle(fd);
    const auto handle = reinterpret_cast<HANDLE>(os);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || os == -2) {
        reason = "Den är stängd.";
        return false;
    }
    const FileKind kind = kindOf(handle);
    // A console and NUL are the devices a person or a script leaves on standard input.
    if (kind == FileKind::Regular || kind == FileKind::Fifo || kind == FileKind::Device)
        return true;
    reason = fileKindReason(kind);
    return false;
}

long readInput(int fd, char* into, std::size_t room)
{
    return readPiece(fd, into, room);
}

void prepareStandardStreams()
{
    // The C runtime opens them in text mode, which ends the input at a Ctrl-Z byte and writes
    // CR LF for every line break; the report's bytes are to be the same as on other systems.
    ::_setmode(0, _O_BINARY);
    ::_setmode(1, _O_BINARY);
    ::_setmode(2, _O_BINARY);
    // The messages are UTF-8; the console shows them so for as long as the program runs.
    consoleCodePage = ::GetConsoleOutputCP();
    if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        std::atexit(restoreConsoleCodePage);
}

void* allocatePages(std::size_t bytes)
{
    // Large pages need the right to lock memory, which few accounts have: asked once.
    const std::size_t large = ::GetLargePageMinimum();
    if (large != 0 && bytes <= SIZE_MAX - large && !largePagesRefused.load(std::memory_order_relaxed)) {
        if (void* p = ::VirtualAlloc(nullptr, (bytes + large - 1) / large * large, MEM_RESERVE | MEM_COMMIT | MEM_LARGE_PAGES, PAGE_READWRITE))
            return p;
        largePagesRefused.store(true, std::memory_order_relaxed);
    }
    return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void freePages(void* pages, std::size_t)
{
    ::VirtualFree(pages, 0, MEM_RELEASE);
}

bool populatePages(void*, std::size_t)
{
    return false;  // pages come as they are first touched
}

std::uint64_t availableMemory()
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!::GlobalMemoryStatusEx(&status))
        return UINT64_MAX;
    // What may still be committed (memory and page file) within the process's address space.
    return std::min<std::uint64_t>(status.ullAvailPageFile, status.ullAvailVirtual);
}

} // namespace vexlo
