#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

// A row file read whole and decoded to UTF-8, or why it could not be.
struct FileText {
    bool ok = false;
    std::string text;   // UTF-8, line breaks as in the file
    std::string error;  // Swedish message naming the file and the reason, when !ok
};

// Files larger than this are refused rather than risk running the machine out of memory.
inline constexpr std::uint64_t MaxRowFileBytes = 1ull << 30;

// Reads the whole file. Nothing about the caller's state depends on a failed read.
FileText readRowFile(const std::string& path);

// UTF-8 when the bytes are valid UTF-8 (a byte-order mark is dropped), otherwise Windows-1252.
std::string decodeRowText(std::string_view bytes);

// Splits at CR LF, a lone LF and a lone CR. The empty line after a final line break is not a line;
// an empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);

} // namespace vexlo
