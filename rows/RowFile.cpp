#include "RowFile.h"

#include "RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include <unistd.h>

namespace vexlo {

namespace {

// Windows-1252 bytes 0x80..0x9F; the five bytes the code page leaves undefined keep their C1 code point.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool validUtf8(std::string_view s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* const end = p + s.size();
    while (p < end) {
        // Plain ASCII runs are the common case; skip them eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) lo = 0xA0;        // no overlong forms
            else if (c == 0xED) hi = 0x9F;   // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) lo = 0x90;
            else if (c == 0xF4) hi = 0x8F;   // nothing above U+10FFFF
        } else {
            return false;
        }
        if (end - p <= more)
            return false;
        if (p[1] < lo || p[1] > hi)
            return false;
        for (int k = 2; k <= more; ++k)
            if ((p[k] & 0xC0) != 0x80)
                return false;
        p += more + 1;
    }
    return true;
}

bool startsWithBom(std::string_view s)
{
    return s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string fromWindows1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out.push_back(ch);
        else if (b < 0xA0)
            appendUtf8(out, Cp1252High[b - 0x80]);
        else
            appendUtf8(out, b);  // 0xA0..0xFF are Latin-1
    }
    return out;
}

FileText refused(const char* what, const std::string& path, const std::string& reason)
{
    FileText result;
    result.error = std::string(what) + ":\n" + path + "\n\n" + reason;
    return result;
}

constexpr const char* CannotOpen = "Filen kunde inte öppnas";
constexpr const char* CannotRead = "Filen kunde inte läsas";

std::string tooLargeReason()
{
    return "Filen är för stor. En radfil får vara högst " + std::to_string(MaxRowFileBytes >> 30)
         + " GB.";
}

FileText readWhole(const std::string& path)
{
    RegularFile opened = openRegularFile(path);
    if (!opened.reason.empty())
        return refused(CannotOpen, path, opened.reason);
    if (opened.size > MaxRowFileBytes)
        return refused(CannotOpen, path, tooLargeReason());
    const int fd = opened.file.get();

    // One byte beyond the reported size shows the end without growing the buffer; a file that
    // grows while it is read is still held to the limit.
    constexpr std::size_t Chunk = 1 << 20;
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(opened.size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used > MaxRowFileBytes)
                return refused(CannotOpen, path, tooLargeReason());
            const std::size_t wanted = std::max(used * 2, used + Chunk);
            bytes.resize(std::min<std::size_t>(wanted, MaxRowFileBytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return refused(CannotRead, path, errnoReason(errno));
        }
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
    }
    if (used > MaxRowFileBytes)
        return refused(CannotOpen, path, tooLargeReason());
    bytes.resize(used);

    FileText result;
    if (validUtf8(bytes)) {
        // The common case keeps the bytes as they are, without a second copy.
        if (startsWithBom(bytes))
            bytes.erase(0, 3);
        result.text = std::move(bytes);
    } else {
        result.text = fromWindows1252(bytes);
    }
    result.ok = true;
    return result;
}

} // namespace

std::string decodeRowText(std::string_view bytes)
{
    if (validUtf8(bytes)) {
        if (startsWithBom(bytes))
            bytes.remove_prefix(3);
        return std::string(bytes);
    }
    return fromWindows1252(bytes);
}

FileText readRowFile(const std::string& path)
{
    try {
        return readWhole(path);
    } catch (const std::bad_alloc&) {
        try {
            return refused(CannotOpen, path, "Filen är för stor för datorns minne.");
        } catch (...) {
            FileText result;
            return result;
        }
    } catch (...) {
        try {
            return refused(CannotRead, path, "Ett oväntat fel uppstod.");
        } catch (...) {
            return FileText{};
        }
    }
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* start = p;
    while (p < end) {
        const char c = *p;
        if (c == '\n' || c == '\r') {
            lines.emplace_back(start, p);
            ++p;
            if (c == '\r' && p < end && *p == '\n')
                ++p;
            start = p;
        } else {
            ++p;
        }
    }
    // Text after the last break is a line; nothing after a final break is not.
    if (start < end)
        lines.emplace_back(start, end);
    return lines;
}

} // namespace vexlo
