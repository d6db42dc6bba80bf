#include "rows/RowFile.h"

#include "rows/Pieces.h"
#include "rows/Utf8.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <stdexcept>

namespace vexlo {

namespace {

// Windows-1252 bytes 0x80..0x9F; the five bytes the code page leaves undefined keep their C1 code point.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t cp1252(unsigned char b)
{
    return b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : b;  // 0xA0..0xFF are Latin-1
}

// Bytes of the UTF-8 form of each Windows-1252 byte.
constexpr std::array<unsigned char, 256> cp1252Widths()
{
    std::array<unsigned char, 256> widths{};
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : char32_t(b);
        widths[std::size_t(b)] = cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
    }
    return widths;
}
constexpr std::array<unsigned char, 256> Cp1252Widths = cp1252Widths();

// Appends into a plain pointer, for utf8::append.
struct PointerOut {
    char* p;
    void push_back(char c) { *p++ = c; }
};

std::string refused(const char* what, const std::string& path, const std::string& reason)
{
    return std::string(what) + ":\n" + path + "\n\n" + reason;
}

constexpr const char* CannotOpen = "Filen kunde inte öppnas";
constexpr const char* CannotRead = "Filen kunde inte läsas";

std::string tooLargeReason()
{
    return "Filen är för stor. " + largestRowFileText();
}

constexpr const char* NoMemoryReason =
    "Filen har för många rader för datorns minne. Stäng andra program eller dela upp filen i mindre delar.";

// Reads all of a regular file into one block; `size` is what fstat said, which /proc files and a
// file still being written do not keep to.
// On failure `error` is the errno, or 0 when the file grew past the largest row file.
bool readAll(int fd, std::uint64_t size, Block& block, std::size_t& used, int& error)
{
    std::size_t capacity = static_cast<std::size_t>(size) + 4096;
    block = Block(capacity);
    std::optional<PopulatingAhead> ahead(std::in_place, block);
    used = 0;
    const auto room = [&] {
        if (used == capacity) {
            ahead.reset();  // done with the block that is let go
            // Never past the largest row file and a piece: the reading stops there.
            Block bigger(std::min<std::size_t>(capacity * 2, MaxRowFileBytes + 4096));
            std::memcpy(bigger.data(), block.data(), used);
            capacity = bigger.size();
            block = std::move(bigger);
        }
        return std::span<char>(block.data() + used, capacity - used);
    };
    const PiecesRead ended = readPieces([fd](char* into, std::size_t room) { return readPiece(fd, into, room); },
                                        room, [&](std::string_view piece) { used += piece.size(); });
    error = ended.error;
    return ended.ok;
}

OpenedRows readWhole(const std::string& path)
{
    OpenedRows result;
    RegularFile file = openRegularFile(path);
    if (!file.reason.empty()) {
        result.error = refused(CannotOpen, path, file.reason);
        return result;
    }
    const int fd = file.file.get();
    const std::uint64_t size = file.size;
    if (size > MaxRowFileBytes) {
        result.error = refused(CannotOpen, path, tooLargeReason());
        return result;
    }
    if (!memoryAvailableFor(size)) {
        result.error = refused(CannotOpen, path, NoMemoryReason);
        return result;
    }

    Block bytes;
    std::size_t used = 0;
    int error = 0;
    if (!readAll(fd, size, bytes, used, error)) {
        result.error = readFailureMessage(path, error);
        return result;
    }

    const std::string_view read(bytes.data(), used);
    if (utf8::valid(read)) {
        // The common case keeps the bytes as they are, without a second copy. A byte-order mark is
        // no part of the text: a file of nothing else is empty.
        const std::size_t from = startsWithByteOrderMark(read) ? 3 : 0;
        // Where the lines start costs a little over a byte each besides the text; count them
        // before holding them.
        const std::size_t lines = countLines(read.substr(from));
        if (!memoryAvailableFor(RowText::indexBytes(lines))) {
            result.error = refused(CannotOpen, path, NoMemoryReason);
            return result;
        }
        result.rows = RowText::adopt(std::move(bytes), from, used - from, lines);
    } else {
        const std::size_t lines = countLines(read);
        const std::size_t decodedSize = windows1252Size(read);
        if (!memoryAvailableFor(decodedSize + RowText::indexBytes(lines))) {
            result.error = refused(CannotOpen, path, NoMemoryReason);
            return result;
        }
        Block decoded(decodedSize);
        {
            const PopulatingAhead ahead(decoded);
            fromWindows1252(read, decoded.data());
        }
        bytes = Block();
        result.rows = RowText::adopt(std::move(decoded), 0, decodedSize, lines);
    }
    result.ok = true;
    return result;
}

} // namespace

std::string largestRowFileText()
{
    return "En radfil får vara högst " + std::to_string(MaxRowFileBytes >> 30) + " GB.";
}

std::string readFailureMessage(const std::string& path, int error)
{
    return refused(CannotRead, path, error == 0 ? tooLargeReason() : errnoReason(error));
}

FileDescriptor openRowFile(const std::string& path, std::string& error)
{
    RegularFile file = openRegularFile(path);
    if (!file.reason.empty()) {
        error = refused(CannotOpen, path, file.reason);
        return {};
    }
    if (file.size > MaxRowFileBytes) {
        error = refused(CannotOpen, path, tooLargeReason());
        return {};
    }
    return std::move(file.file);
}

OpenedRows readRowText(const std::string& path)
{
    try {
        return readWhole(path);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    OpenedRows result;
    try {
        result.error = refused(CannotOpen, path, NoMemoryReason);
    } catch (...) {
    }
    return result;
}

bool startsWithByteOrderMark(std::string_view bytes)
{
    return bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

std::size_t windows1252Size(std::string_view bytes)
{
    std::size_t size = 0;
    for (const char c : bytes)
        size += Cp1252Widths[static_cast<unsigned char>(c)];
    return size;
}

char* fromWindows1252(std::string_view bytes, char* out)
{
    PointerOut to{out};
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            *to.p++ = c;
        else
            utf8::append(to, cp1252(b));
    }
    return to.p;
}

std::optional<std::string> toWindows1252(std::string_view utf8, bool crlf, char32_t* unmappable)
{
    std::string out;
    out.reserve(utf8.size() + (crlf ? countLines(utf8) : 0));
    for (std::size_t p = 0; p < utf8.size();) {
        const utf8::Unit unit = utf8::decodeAt(utf8, p);
        p += unit.len;
        const char32_t cp = unit.cp;
        if (cp == '\n') {
            if (crlf)
                out.push_back('\r');
            out.push_back('\n');
            continue;
        }
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        const auto high = std::find(std::begin(Cp1252High), std::end(Cp1252High), cp);
        // The five bytes the code page leaves undefined were read as their C1 code points and go
        // back to the same bytes.
        if (cp == utf8::Invalid || high == std::end(Cp1252High)) {
            if (unmappable)
                *unmappable = cp;
            return std::nullopt;
        }
        out.push_back(static_cast<char>(0x80 + (high - std::begin(Cp1252High))));
    }
    return out;
}

std::string decodeRowText(std::string_view bytes)
{
    if (utf8::valid(bytes)) {
        if (startsWithByteOrderMark(bytes))
            bytes.remove_prefix(3);
        return std::string(bytes);
    }
    std::string out(windows1252Size(bytes), '\0');
    fromWindows1252(bytes, out.data());
    return out;
}

std::vector<std::string> splitLines(std::string_view text)
{
    const RowText rows = RowText::copyOf(text);
    std::vector<std::string> lines;
    lines.reserve(rows.lineCount());
    for (std::size_t i = 0; i < rows.lineCount(); ++i)
        lines.emplace_back(rows.lineText(i));
    return lines;
}

bool memoryAvailableFor(std::uint64_t bytes)
{
    // Room to work besides what is asked for: the window, the report and the system's own needs.
    constexpr std::uint64_t Margin = 64ull << 20;
    return availableMemory() >= bytes + Margin;
}

} // namespace vexlo
