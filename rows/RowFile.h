#pragma once

#include "rows/System.h"
#include "rows/RowText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

// Files larger than this are refused rather than risk running the machine out of memory.
inline constexpr std::uint64_t MaxRowFileBytes = 1ull << 30;

// A row file read whole, decoded to UTF-8 and split into lines, or why it could not be.
struct OpenedRows {
    bool ok = false;
    RowText rows;
    std::string error;  // Swedish message naming the file and the reason, when !ok
};

// Reads a regular file whole. Nothing about the caller's state depends on a failed read.
OpenedRows readRowText(const std::string& path);
// What the player is told when reading an opened row file failed: `error` is the errno, or 0 when
// the file grew past MaxRowFileBytes.
std::string readFailureMessage(const std::string& path, int error);
// "En radfil får vara högst 1 GB."
std::string largestRowFileText();

// Opens a row file for reading: a regular file only (a FIFO, a device or a socket is refused
// without ever blocking on it), within the size limit. Else an invalid descriptor and the
// Swedish message naming the file.
FileDescriptor openRowFile(const std::string& path, std::string& error);

// What a file's bytes decode as: UTF-8 when they are valid UTF-8 (a byte-order mark dropped),
// otherwise Windows-1252.
std::string decodeRowText(std::string_view bytes);
// Windows-1252 bytes as UTF-8; every byte is one character.
std::size_t windows1252Size(std::string_view bytes);
char* fromWindows1252(std::string_view bytes, char* out);
bool startsWithByteOrderMark(std::string_view bytes);
// UTF-8 text as Windows-1252 bytes, each "\n" as CR LF when crlf. nullopt when a character has no
// Windows-1252 byte; *unmappable then names the first (utf8::Invalid for bytes that are no UTF-8).
std::optional<std::string> toWindows1252(std::string_view utf8, bool crlf, char32_t* unmappable = nullptr);

// The lines of a text, each copied out (for tests and small texts; the program keeps RowText).
std::vector<std::string> splitLines(std::string_view text);

// Whether this many more bytes can be held: the process's limits and the machine's free memory.
bool memoryAvailableFor(std::uint64_t bytes);

} // namespace vexlo
