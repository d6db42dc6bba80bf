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

NumberScorer::Score NumberScorer::assess(std::string_view line) const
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
        present |= std::uint64_t(leads && twoDigits && two <= 35) << (two & 63);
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
            const std::size_t comma = base + static_cast<std::size_t>(__builtin_ctz(commas));
            commas &= commas - 1;
            if (start > 0)
                field(comma);
            start = comma + 1;
        }
    }
    if (start > 0)
        field(n);
    return {countBits(present & tickedMask_), regular && fields == rules_.required};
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
        const NumberScorer::Score score = scorer.assess(line);
        *out++ = static_cast<std::uint8_t>(score.hits);
        if (!score.regular)
            grades.irregular.add(static_cast<std::int64_t>(i) + rules.lineZeroNumber, line);
    }
    return grades;
}

} // namespace vexlo
