/*
 * Decodes UTF-8 strictly, one character at a time, and builds boundary stepping and whole-text
 * validation on that single decoder. Since even an undecodable byte has length 1, a forward step
 * advances until it reaches the end. The backward step guesses where a character starts and has
 * the decoder confirm it, while validation skips blocks of ASCII and decodes what is left.
 */
#include "rows/Utf8.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexlo::utf8 {

Unit decodeAt(std::string_view s, std::size_t p)
{
    const auto c = static_cast<unsigned char>(s[p]);
    if (c < 0x80)
        return {c, 1};
    // 0x80 to 0xBF can only continue a sequence, and 0xC0 and 0xC1 could only begin overlong forms
    // of ASCII.
    if (c < 0xC2)
        return {Invalid, 1};
    std::size_t need;
    char32_t cp;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c < 0xE0) {
        need = 1;
        cp = c & 0x1F;
    } else if (c < 0xF0) {
        need = 2;
        cp = c & 0x0F;
        if (c == 0xE0)
            lo = 0xA0;  // no overlong forms
        else if (c == 0xED)
            hi = 0x9F;  // no surrogates
    } else if (c < 0xF5) {
        need = 3;
        cp = c & 0x07;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return {Invalid, 1};
    }
    // need counts the bytes after the lead byte, so the text must reach at least p + need. A
    // three-byte lead with one byte after it has 2 bytes left against a need of 2 and is refused
    // before any read past the end.
    if (s.size() - p <= need)
        return {Invalid, 1};
    const auto c1 = static_cast<unsigned char>(s[p + 1]);
    if (c1 < lo || c1 > hi)
        return {Invalid, 1};
    // Each later byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (c1 & 0x3F);
    for (std::size_t k = 2; k <= need; ++k) {
        const auto ck = static_cast<unsigned char>(s[p + k]);
        if (!isContinuation(ck))
            return {Invalid, 1};
        cp = (cp << 6) | (ck & 0x3F);
    }
    return {cp, need + 1};
}

std::size_t nextBoundary(std::string_view s, std::size_t p)
{
    return p >= s.size() ? s.size() : p + decodeAt(s, p).len;
}

std::size_t prevBoundary(std::string_view s, std::size_t p)
{
    if (p == 0)
        return 0;
    std::size_t start = p - 1;
    // Three steps back are enough, as the longest sequence is four bytes.
    for (int k = 0; k < 3 && start > 0 && isContinuation(static_cast<unsigned char>(s[start])); ++k)
        --start;
    if (!isContinuation(static_cast<unsigned char>(s[start]))) {
        // The sequence must end exactly at p. With E2 82 AC 80 and p = 4 the guess is 0, but that
        // character ends at 3, so the stray 80 is stepped over alone.
        const Unit u = decodeAt(s, start);
        if (u.cp != Invalid && start + u.len == p)
            return start;
    }
    return p - 1;
}

bool valid(std::string_view s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* const end = p + s.size();
    while (p < end) {
        // Plain ASCII runs are the common case; skip them 64 bytes at a time, then eight.
#if defined(__SSE2__)
        while (end - p >= 64) {
            const auto* const at = reinterpret_cast<const __m128i*>(p);
            const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(at), _mm_loadu_si128(at + 1)),
                                             _mm_or_si128(_mm_loadu_si128(at + 2), _mm_loadu_si128(at + 3)));
            if (_mm_movemask_epi8(any) != 0)
                break;
            p += 64;
        }
#endif
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull)
                break;
            p += 8;
        }
        if (p == end)
            break;
        if (*p < 0x80) {
            ++p;
            continue;
        }
        // decodeAt needs the whole text and an offset, so that it can see where the text ends.
        const std::size_t at = static_cast<std::size_t>(p - reinterpret_cast<const unsigned char*>(s.data()));
        const Unit u = decodeAt(s, at);
        if (u.cp == Invalid)
            return false;
        p += u.len;
    }
    return true;
}

} // namespace vexlo::utf8
