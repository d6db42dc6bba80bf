#include "grading/Grading.h"

#include "rows/Bits.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vexlo {

NumberScorer::NumberScorer(const TickedNumbers& ticks, Game game) : rules_(rulesOf(game))
{
    const GameRules& rules = rules_;
    // Numbers above the game's highest are never searched for.
    for (int n = 1; n <= rules.highest; ++n)
        if (ticks.ticked[static_cast<std::size_t>(n)])
            tickedMask_ |= std::uint64_t{1} << n;
    // Lists for every count a row can reach, even when too many numbers were ticked.
    maxHits_ = std::max(rules.required, countBits(tickedMask_));
}

// Bit k is set when number k stands in the line: a comma, then the number without a leading zero.
// 4..9 count wherever ",k" stands (",45" holds 4), 10..35 wherever ",kk" stands (",123" holds 12),
// and 1..3 only when no digit follows, so that ",12" is not taken for 1. The number prefix holds
// no comma, so a numbered line scores as its text alone.
namespace {

// Bits of the bytes in [p, p + count) that are commas, count at most 32.
unsigned commaBits(const char* p, std::size_t count)
{
#if defined(__SSE2__)
    if (count == 16 || count == 32) {
        const __m128i comma = _mm_set1_epi8(',');
        unsigned bits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), comma)));
        if (count == 32)
            bits |= static_cast<unsigned>(_mm_movemask_epi8(
                        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)), comma)))
                  << 16;
        return bits;
    }
#endif
    unsigned bits = 0;
    for (std::size_t i = 0; i < count; ++i)
        bits |= unsigned(p[i] == ',') << i;
    return bits;
}

} // namespace

int NumberScorer::score(std::string_view line) const
{
    std::uint64_t present = 0;
    const char* const p = line.data();
    const std::size_t n = line.size();
    for (std::size_t base = 0; base < n; base += 32) {
        const std::size_t left = n - base;
        unsigned commas = commaBits(p + base, left >= 32 ? 32 : left >= 16 && left < 32 ? 16 : left);
        if (left >= 16 && left < 32) {
            // The bytes past the first sixteen, one by one.
            for (std::size_t i = 16; i < left; ++i)
                commas |= unsigned(p[base + i] == ',') << i;
        }
        while (commas) {
            const std::size_t at = base + static_cast<std::size_t>(__builtin_ctz(commas)) + 1;
            commas &= commas - 1;
            if (at >= n)
                break;
            const unsigned first = static_cast<unsigned char>(p[at]) - unsigned('0');
            if (first == 0 || first > 9)
                continue;
            const unsigned second = at + 1 < n ? static_cast<unsigned char>(p[at + 1]) - unsigned('0') : 10u;
            const bool twoDigits = second <= 9;
            if (first >= 4 || !twoDigits)
                present |= std::uint64_t{1} << first;
            if (twoDigits) {
                const unsigned number = first * 10 + second;
                if (number <= 35)
                    present |= std::uint64_t{1} << number;
            }
        }
    }
    return countBits(present & tickedMask_);
}

bool NumberScorer::regular(std::string_view line) const
{
    std::size_t comma = line.find(',');
    if (comma == std::string_view::npos)
        return false;
    int numbers = 0;
    while (comma != std::string_view::npos) {
        const std::size_t start = comma + 1;
        comma = line.find(',', start);
        const std::string_view field = line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (field.empty() || field.size() > 2 || field[0] < '1' || field[0] > '9')
            return false;
        int value = field[0] - '0';
        if (field.size() == 2) {
            if (field[1] < '0' || field[1] > '9')
                return false;
            value = value * 10 + (field[1] - '0');
        }
        if (value > rules_.highest || ++numbers > rules_.required)
            return false;
    }
    return numbers == rules_.required;
}

Grades gradeNumberRows(const LineSource& lines, const TickedNumbers& ticks, Game game,
                       GradingProgress* progress)
{
    const NumberScorer scorer(ticks, game);
    const GameRules& rules = rulesOf(game);
    const std::size_t firstLine = rules.firstRowLine();
    Grades grades;
    grades.firstRow = rules.firstRow();
    grades.maxHits = scorer.maxHits();
    const std::size_t lineCount = lines.lineCount();
    if (progress)
        progress->begin(static_cast<std::int64_t>(lineCount));
    if (lineCount <= firstLine)
        return grades;
    grades.hits.resize(lineCount - firstLine);
    std::uint8_t* out = grades.hits.data();
    for (std::size_t i = firstLine; i < lineCount; ++i) {
        if (progress)
            progress->at(static_cast<std::int64_t>(i));
        const std::string_view line = lines.line(i).text;
        *out++ = static_cast<std::uint8_t>(scorer.score(line));
        if (!scorer.regular(line))
            grades.irregular.add(static_cast<std::int64_t>(i) + rules.lineZeroNumber, line);
    }
    return grades;
}

} // namespace vexlo
