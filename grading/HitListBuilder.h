#pragma once

#include "Grading.h"

#include <charconv>

namespace vexlo::detail {

// Fresh lists for hit counts 0..maxHits, each starting as its label.
inline HitLists emptyHitLists(int maxHits)
{
    HitLists hits;
    hits.lists.reserve(static_cast<std::size_t>(maxHits) + 1);
    for (int k = 0; k <= maxHits; ++k)
        hits.lists.push_back(hitLabel(k));
    hits.rowCounts.assign(static_cast<std::size_t>(maxHits) + 1, 0);
    return hits;
}

// Appends "n," to the list of this hit count.
inline void addRow(HitLists& hits, int count, std::int64_t rowNumber)
{
    char text[24];
    char* end = std::to_chars(text, text + sizeof text - 1, rowNumber).ptr;
    *end++ = ',';
    hits.lists[static_cast<std::size_t>(count)].append(text, end);
    ++hits.rowCounts[static_cast<std::size_t>(count)];
}

} // namespace vexlo::detail
