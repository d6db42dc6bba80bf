// The rows a system line stands for, by their hits: the arithmetic of mathematical and number systems.
#include "grading/GameGrading.h"

namespace vexlo {

namespace {

// The coefficients of (x + 1)^a (x + 2)^b for a, b up to the most matches: the rows of a system by
// their hits, over the matches where one sign in two, or one in three, is right.
struct SpreadTable {
    static constexpr int Most = CorrectRow::Matches;
    std::int64_t at[Most + 1][Most + 1][2 * Most + 1]{};
    constexpr SpreadTable()
    {
        for (int a = 0; a <= Most; ++a)
            for (int b = 0; b <= Most; ++b) {
                std::int64_t* p = at[a][b];
                p[0] = 1;
                for (int f = 0; f < a + b; ++f) {
                    const std::int64_t misses = f < a ? 1 : 2;
                    for (int k = f + 1; k >= 0; --k)
                        p[k] = p[k] * misses + (k > 0 ? p[k - 1] : 0);
                }
            }
    }
};

// Made when the program is built: made as it starts, its 52 KB would be fresh pages to fault in
// on every run.
constexpr SpreadTable Spread;

} // namespace

void FieldRow::addRows(std::int64_t* counts) const
{
    const std::int64_t* p = Spread.at[hitBy[2]][hitBy[3]];
    std::int64_t* to = counts + hitBy[1];
    for (int k = 0; k <= hitBy[2] + hitBy[3]; ++k)
        to[k] += missing * p[k];
}

void FieldRow::addSystemRows(std::int64_t* counts, int required) const
{
    if (numbers == 0) {
        addRows(counts);
        return;
    }
    // n numbers holding h drawn ones: C(h, k) · C(n − h, required − k) rows with k right.
    const int drawn = hitBy[1];
    for (int k = 0; k <= drawn && k <= MostHits; ++k)
        counts[k] += choose(drawn, k) * choose(numbers - drawn, required - k);
}

} // namespace vexlo
