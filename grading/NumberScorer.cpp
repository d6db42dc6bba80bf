// The number scorer: a line's hits from the ticked numbers after its commas, a short line all at
// once where SSE2 is there, and the plain twin that reads a field after a comma at a time.

#include "grading/Scorers.h"
#include "grading/CommaNumbers.h"

#include "rows/Bits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexlo {

namespace {

// The set bits of each byte.
constexpr auto BitsInByte = [] {
    std::array<std::uint8_t, 256> counts{};
    for (std::size_t b = 1; b < counts.size(); ++b)
        counts[b] = static_cast<std::uint8_t>(counts[b / 2] + (b & 1));
    return counts;
}();

} // namespace

NumberScorer::NumberScorer(const TickedNumbers& ticks, Game game) : rules_(rulesOf(game))
{
    const GameRules& rules = rules_;
    // Numbers above the game's highest are never searched for.
    for (int n = 1; n <= rules.highest; ++n)
        if (ticks.ticked[static_cast<std::size_t>(n)])
            tickedMask_ |= std::uint64_t{1} << n;
    for (int n = 1; n <= HighestInLine; ++n)
        if (tickedMask_ >> n & 1)
            std::memset(ticked_[tickedCount_++], n, sizeof ticked_[0]);
    for (int i = tickedCount_; i < PlainTicked; ++i)
        std::memset(ticked_[i], 0xFF, sizeof ticked_[0]);
    // Lists for every count a row can reach, even when too many numbers were ticked.
    maxHits_ = std::max(rules.required, countBits(tickedMask_));
}

// Bit k is set when number k stands in the line: a comma, then the number without a leading zero.
// 4..9 count wherever ",k" stands (",45" holds 4), 10..35 wherever ",kk" stands (",123" holds 12),
// and 1..3 only when no digit follows, so that ",12" is not taken for 1. The number prefix holds
// no comma, so a numbered line scores as its text alone.

#if defined(__SSE2__)
// All fields of a line of up to 32 bytes at once: at every comma the two bytes after it are read
// as the number they spell, and whether the field ends after one or two of them.
NumberScorer::Score NumberScorer::assessShort(const char* line, std::size_t size, bool countIrregular) const
{
    const Bytes32 bytes = zeroedPast(loadBytes32(line, size), size);
    const __m128i low = bytes.low;
    const __m128i high = bytes.high;

    const auto byteSet = [](int value) { return _mm_set1_epi8(static_cast<char>(value)); };
    if (!countIrregular) {
        const auto commaBits = [&](__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, byteSet(',')))); };
        if (countBits(commaBits(low) | commaBits(high) << 16) != rules_.required)
            return {-1, false};
    }
    const __m128i highest = byteSet(std::min(rules_.highest, 127));
    struct Half {
        std::uint64_t commas, single, pair;  // fields of one digit and of two that are plain numbers in range
        __m128i numbers;                      // at a comma, the number that counts there, else 0
    };
    // bytes, and the bytes one and two places on.
    const auto half = [&](__m128i bytes, __m128i next, __m128i afterNext) {
        const __m128i comma = _mm_cmpeq_epi8(bytes, byteSet(','));
        const __m128i first = _mm_sub_epi8(next, byteSet('0'));
        const __m128i second = _mm_sub_epi8(afterNext, byteSet('0'));
        const __m128i firstLessOne = _mm_sub_epi8(first, byteSet(1));
        // A digit without a leading zero, then maybe a second digit.
        const __m128i leads = _mm_and_si128(comma, _mm_cmpeq_epi8(_mm_min_epu8(firstLessOne, byteSet(8)), firstLessOne));
        const __m128i twoDigits = _mm_and_si128(leads, _mm_cmpeq_epi8(_mm_min_epu8(second, byteSet(9)), second));
        const __m128i twice = _mm_add_epi8(first, first);
        const __m128i eightTimes = _mm_add_epi8(_mm_add_epi8(twice, twice), _mm_add_epi8(twice, twice));
        const __m128i value = _mm_add_epi8(_mm_add_epi8(eightTimes, twice), second);  // 10..99 where twoDigits
        // 1..3 count only without a digit after them; from 40 on no two digits count.
        const __m128i single = _mm_andnot_si128(_mm_andnot_si128(_mm_cmpgt_epi8(first, byteSet(3)), twoDigits), leads);
        const __m128i pair = _mm_andnot_si128(_mm_cmpgt_epi8(value, byteSet(HighestInLine)), twoDigits);
        const auto bits = [](__m128i mask) { return static_cast<std::uint64_t>(_mm_movemask_epi8(mask)); };
        return Half{bits(comma), bits(_mm_andnot_si128(_mm_cmpgt_epi8(first, highest), leads)),
                    bits(_mm_andnot_si128(_mm_cmpgt_epi8(value, highest), twoDigits)),
                    _mm_or_si128(_mm_and_si128(single, first), _mm_and_si128(pair, value))};
    };
    const Half lowHalf = half(low, _mm_or_si128(_mm_srli_si128(low, 1), _mm_slli_si128(high, 15)),
                              _mm_or_si128(_mm_srli_si128(low, 2), _mm_slli_si128(high, 14)));
    const Half highHalf = half(high, _mm_srli_si128(high, 1), _mm_srli_si128(high, 2));

    int hits = 0;
    for (int i = 0; i < tickedCount_; ++i) {
        const __m128i number = _mm_load_si128(reinterpret_cast<const __m128i*>(ticked_[i]));
        hits += _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(lowHalf.numbers, number),
                                               _mm_cmpeq_epi8(highHalf.numbers, number))) != 0;
    }
    // A field ends at the next comma or at the end of the line.
    const std::uint64_t commas = lowHalf.commas | highHalf.commas << 16;
    const std::uint64_t ends = commas | std::uint64_t{1} << size;
    const std::uint64_t plain = ((lowHalf.single | highHalf.single << 16) & ends >> 2)
                              | ((lowHalf.pair | highHalf.pair << 16) & ends >> 3);
    return {hits, countBits(commas) == rules_.required && (commas & ~plain) == 0};
}
#endif

int NumberScorer::plainRowHits(const char* line, std::size_t size) const
{
#if defined(__SSE2__)
    if (size == 0 || size > PlainRowBytes)
        return -1;
    return plainRowHits(line, loadBytes32(line, size), size);
#else
    (void)line;
    (void)size;
    return -1;
#endif
}

#if defined(__SSE2__)
using numberBytes::byteSet;

VEXLO_COUNTS_BITS int NumberScorer::plainRowHits(const char* line, const Bytes32& raw, std::size_t size) const
{
    // A number first may be the row's own number or start a system.
    if (size == 0 || size > PlainRowBytes || (line[0] >= '0' && line[0] <= '9'))
        return -1;
    // Bytes past the line read as 0, which is neither a digit nor a comma.
    const Bytes32 bytes = zeroedPast(raw, size);
    const std::uint32_t commas = commasIn(bytes);
    // Lines of another count of commas (systems among them) are told first.
    __m128i numbers;
    if (countBits(commas) != rules_.required || !commaNumbers(bytes, size, commas, numbers))
        return -1;
    // A number written twice counts once.
    const auto tickedAt = [&](int i) { return _mm_load_si128(reinterpret_cast<const __m128i*>(ticked_[i])); };
    if (tickedCount_ <= PlainTicked) {
        // Each ticked number's own bit wherever it stands (the places past the ticked ones hold
        // 0xFF, which no number is), gathered from all sixteen places into one byte.
        __m128i seen = _mm_setzero_si128();
        for (int i = 0; i < PlainTicked; ++i)
            seen = _mm_or_si128(seen, _mm_and_si128(_mm_cmpeq_epi8(numbers, tickedAt(i)), byteSet(1 << i)));
        seen = _mm_or_si128(seen, _mm_srli_si128(seen, 8));
        seen = _mm_or_si128(seen, _mm_srli_si128(seen, 4));
        seen = _mm_or_si128(seen, _mm_srli_si128(seen, 2));
        seen = _mm_or_si128(seen, _mm_srli_si128(seen, 1));
        return BitsInByte[static_cast<unsigned>(_mm_cvtsi128_si32(seen)) & 0xFF];
    }
    int hits = 0;
    for (int i = 0; i < tickedCount_; ++i)
        hits += _mm_movemask_epi8(_mm_cmpeq_epi8(numbers, tickedAt(i))) != 0;
    return hits;
}
#endif

NumberScorer::Score NumberScorer::assessByFields(std::string_view line, std::uint64_t* numbers) const
{
    const std::size_t n = line.size();
    const char* const p = line.data();
    const auto at = [&](std::size_t i) -> unsigned { return i < n ? static_cast<unsigned char>(p[i]) : 0u; };

    // Each field after a comma is looked at once, when the next comma or the end shows where it
    // ends. Numbers count wherever a comma and their digits stand (",45" holds 4, ",123" holds 12;
    // 1 to 3 only without a digit after them); a regular row is a first field, then the game's
    // count of plain numbers within its range.
    std::uint64_t present = 0;
    int fields = 0;
    bool regular = true;
    const auto highest = static_cast<unsigned>(rules_.highest);
    std::size_t start = 0;  // where the field after the last comma begins; 0 before the first comma
    const auto field = [&](std::size_t end) {
        const unsigned first = at(start) - unsigned('0');
        const unsigned second = at(start + 1) - unsigned('0');
        const bool leads = first >= 1 && first <= 9;  // a digit, and no leading zero
        const bool twoDigits = second <= 9;
        const unsigned two = first * 10 + second;
        present |= std::uint64_t(leads && (first >= 4 || !twoDigits)) << (first & 63);
        present |= std::uint64_t(leads && twoDigits && two <= HighestInLine) << (two & 63);
        const std::size_t length = end - start;
        regular &= leads && ((length == 1 && first <= highest) || (length == 2 && twoDigits && two <= highest));
        ++fields;
    };
    for (std::size_t base = 0; base < n; base += 32) {
        const std::size_t left = n - base;
#if defined(__SSE2__)
        // The commas of up to 32 bytes at a time.
        const Bytes32 bytes = loadBytes32(p + base, std::min<std::size_t>(left, 32));
        const __m128i comma = _mm_set1_epi8(',');
        unsigned commas = (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes.low, comma)))
                           | static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes.high, comma))) << 16)
                        & firstBits(left);
#else
        unsigned commas = 0;
        for (std::size_t i = 0; i < std::min<std::size_t>(left, 32); ++i)
            commas |= unsigned(p[base + i] == ',') << i;
#endif
        while (commas) {
            const std::size_t comma = base + static_cast<std::size_t>(std::countr_zero(commas));
            commas &= commas - 1;
            if (start > 0)
                field(comma);
            start = comma + 1;
        }
    }
    if (start > 0)
        field(n);
    if (numbers)
        *numbers = present;
    return {countBits(present & tickedMask_), regular && fields == rules_.required};
}

} // namespace vexlo
