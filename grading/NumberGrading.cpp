#include "Grading.h"
#include "HitListBuilder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vexlo {

namespace {

// Bit k is set when number k stands in the line: a comma, then the number without a leading zero.
// 4..9 count wherever ",k" stands (",45" holds 4), 10..35 wherever ",kk" stands (",123" holds 12),
// and 1..3 only when no digit follows, so that ",12" is not taken for 1.
std::uint64_t numbersInLine(const std::string& line)
{
    std::uint64_t present = 0;
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p < end) {
        const void* comma = std::memchr(p, ',', static_cast<std::size_t>(end - p));
        if (!comma)
            break;
        p = static_cast<const char*>(comma) + 1;
        if (p == end)
            break;
        const unsigned first = static_cast<unsigned char>(p[0]) - unsigned('0');
        if (first == 0 || first > 9)
            continue;
        const unsigned second = p + 1 < end ? static_cast<unsigned char>(p[1]) - unsigned('0') : 10u;
        const bool twoDigits = second <= 9;
        if (first >= 4 || !twoDigits)
            present |= std::uint64_t{1} << first;
        if (twoDigits) {
            const unsigned number = first * 10 + second;
            if (number <= 35)
                present |= std::uint64_t{1} << number;
        }
    }
    return present;
}

} // namespace

HitLists gradeNumberRows(std::span<const std::string> lines, const TickedNumbers& ticks, NumberGame game,
                         GradingProgress* progress)
{
    const NumberGameRules rules = rulesOf(game);
    // Numbers above the game's highest are never searched for.
    std::uint64_t tickedMask = 0;
    for (int n = 1; n <= rules.highest; ++n)
        if (ticks.ticked[static_cast<std::size_t>(n)])
            tickedMask |= std::uint64_t{1} << n;
    // Lists for every count a row can reach, even when too many numbers were ticked.
    const int maxHits = std::max(rules.required, std::popcount(tickedMask));
    HitLists hits = detail::emptyHitLists(maxHits);

    const std::size_t lineCount = lines.size();
    if (progress)
        progress->begin(static_cast<std::int64_t>(lineCount));
    for (std::size_t i = 1; i < lineCount; ++i) {  // line 0 is the header
        if (progress)
            progress->at(static_cast<std::int64_t>(i));
        const int h = std::popcount(numbersInLine(lines[i]) & tickedMask);
        detail::addRow(hits, h, static_cast<std::int64_t>(i));
    }
    return hits;
}

std::vector<std::string> numberReport(const HitLists& hits, NumberGame game)
{
    const int lastList = std::max(rulesOf(game).required, static_cast<int>(hits.lists.size()) - 1);
    std::vector<std::string> report;
    report.reserve(static_cast<std::size_t>(2 * lastList + 1));
    for (int k = 0; k <= lastList; ++k) {
        if (k > 0)
            report.emplace_back(RuleLine);
        report.push_back(k < static_cast<int>(hits.lists.size()) ? hits.lists[static_cast<std::size_t>(k)]
                                                                 : hitLabel(k));
    }
    return report;
}

} // namespace vexlo
