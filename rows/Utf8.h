#pragma once

#include "rows/Bits.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Stepping through UTF-8 text. Texts from files are valid UTF-8, but what a user types or pastes
// may not be: a byte that starts no valid sequence is a character of its own, so any bytes can be
// stepped through one by one.
namespace vexlo::utf8 {

inline constexpr char32_t Invalid = 0xFFFFFFFF;

inline bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

struct Unit {
    char32_t cp;      // Invalid for a byte that starts no valid sequence
    std::size_t len;  // bytes taken, at least 1
};

// The character at s[p] (p < s.size()).
Unit decodeAt(std::string_view s, std::size_t p);

// The start of the next character after the one at p, and of the one before p.
std::size_t nextBoundary(std::string_view s, std::size_t p);
std::size_t prevBoundary(std::string_view s, std::size_t p);

// Whether the bytes are valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool valid(std::string_view s);

// Whether every byte is plain ASCII: a short text in one look, a longer eight bytes at a time.
inline bool isAscii(std::string_view bytes)
{
#if defined(__SSE2__)
    if (bytes.size() <= 32) {
        const Bytes32 b = loadBytes32(bytes.data(), bytes.size());
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(b.low))
                        | static_cast<unsigned>(_mm_movemask_epi8(b.high)) << 16;
        return (high & firstBits(bytes.size())) == 0;
    }
#endif
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        any |= word;
    }
    for (; i < bytes.size(); ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    return (any & 0x8080808080808080ull) == 0;
}

// Appends the UTF-8 form of a code point below U+10000.
template <class Out> void append(Out& out, char32_t cp)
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

} // namespace vexlo::utf8

namespace vexlo {

// A word of an argument without the blanks around it.
inline std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace vexlo
