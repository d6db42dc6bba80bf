#pragma once

// The numbers after a short line's commas, read from its bytes at once: inlined where the plain
// rows and the systems are scored, so that their bytes stay in registers.

#include "grading/Scorers.h"

#include "rows/Bits.h"

#if defined(__SSE2__)
#include <emmintrin.h>

namespace vexlo {

namespace numberBytes {

inline std::uint32_t bitsOf(__m128i low, __m128i high)
{
    return static_cast<std::uint32_t>(_mm_movemask_epi8(low)) | static_cast<std::uint32_t>(_mm_movemask_epi8(high)) << 16;
}

inline __m128i byteSet(int value)
{
    return _mm_set1_epi8(static_cast<char>(value));
}

} // namespace numberBytes

[[gnu::always_inline]] inline bool NumberScorer::commaNumbers(const Bytes32& bytes, std::size_t size, std::uint32_t commas, __m128i& numbers) const
{
    using numberBytes::bitsOf;
    using numberBytes::byteSet;
    // Above HighestInLine a two-digit number would count its first digit too (",45" holds 4).
    if (rules_.highest > HighestInLine)
        return false;
    const __m128i low = bytes.low;
    const __m128i high = bytes.high;
    // A digit plus 0x50 is -128 to -119 as a signed byte, and nothing else is.
    const auto isDigit = [&](__m128i v) { return _mm_cmplt_epi8(_mm_add_epi8(v, byteSet(0x50)), byteSet(-118)); };
    const std::uint32_t digits = bitsOf(isDigit(low), isDigit(high));
    const std::uint32_t zeros = bitsOf(_mm_cmpeq_epi8(low, byteSet('0')), _mm_cmpeq_epi8(high, byteSet('0')));
    // After the first comma: digits and commas only, a digit but 0 after every comma, no three
    // digits in a row. (Without a comma nothing is after it.)
    const std::uint32_t afterFirst = firstBits(size) & ~(commas ^ (commas - 1));
    const std::uint64_t starts = std::uint64_t{commas} << 1;
    if ((afterFirst & ~(commas | digits)) != 0 || (starts & ~std::uint64_t{digits}) != 0 || (starts & zeros) != 0
        || (digits & digits >> 1 & digits >> 2 & afterFirst) != 0)
        return false;

    // At every comma the number after it: one digit, or two where a digit follows the first.
    const auto values = [&](__m128i atCommas, __m128i next, __m128i afterNext) {
        const __m128i first = _mm_sub_epi8(next, byteSet('0'));
        const __m128i second = _mm_sub_epi8(afterNext, byteSet('0'));
        const __m128i twoDigits = _mm_cmpeq_epi8(_mm_min_epu8(second, byteSet(9)), second);
        const __m128i twice = _mm_add_epi8(first, first);
        const __m128i eightTimes = _mm_add_epi8(_mm_add_epi8(twice, twice), _mm_add_epi8(twice, twice));
        const __m128i tensLeft = _mm_add_epi8(_mm_add_epi8(eightTimes, first), second);  // 9 * first + second
        return _mm_and_si128(atCommas, _mm_add_epi8(first, _mm_and_si128(twoDigits, tensLeft)));
    };
    const __m128i lowCommas = _mm_cmpeq_epi8(low, byteSet(','));
    const __m128i highCommas = _mm_cmpeq_epi8(high, byteSet(','));
    const __m128i lowValues = values(lowCommas, _mm_or_si128(_mm_srli_si128(low, 1), _mm_slli_si128(high, 15)),
                                     _mm_or_si128(_mm_srli_si128(low, 2), _mm_slli_si128(high, 14)));
    const __m128i highValues = values(highCommas, _mm_srli_si128(high, 1), _mm_srli_si128(high, 2));
    // No two commas stand side by side, so each pair of places holds one number at most: the
    // numbers fit in sixteen places.
    const auto pairs = [](__m128i v) { return _mm_and_si128(_mm_or_si128(v, _mm_srli_epi16(v, 8)), _mm_set1_epi16(0x00FF)); };
    numbers = _mm_packus_epi16(pairs(lowValues), pairs(highValues));
    return _mm_movemask_epi8(_mm_cmpgt_epi8(numbers, byteSet(rules_.highest))) == 0;
}

} // namespace vexlo

#endif
