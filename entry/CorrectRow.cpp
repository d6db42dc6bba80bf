#include "entry/CorrectRow.h"

namespace vexlo {

namespace {
bool validMatch(int match) { return match >= 1 && match <= CorrectRow::Matches; }
}

Choice CorrectRow::choose(int match, int itemIndex)
{
    if (!validMatch(match) || itemIndex < 0 || itemIndex > 3)
        return Choice::Unchanged;
    auto& flags = flags_[match - 1];
    // All three flags are written, so a match never holds two signs.
    for (int s = 0; s < 3; ++s)
        flags[s] = (s == itemIndex) ? 1 : 0;
    return itemIndex == 3 ? Choice::Cleared : Choice::Sign;
}

bool CorrectRow::hasSign(int match) const
{
    return sign(match) != 0;
}

char CorrectRow::sign(int match) const
{
    if (!validMatch(match))
        return 0;
    const auto& flags = flags_[match - 1];
    // A flag counts only when it is exactly 1.
    if (flags[0] == 1) return '1';
    if (flags[1] == 1) return 'X';
    if (flags[2] == 1) return '2';
    return 0;
}

int CorrectRow::firstMatchWithoutSign(int matches) const
{
    if (matches > Matches)
        matches = Matches;
    for (int m = 1; m <= matches; ++m)
        if (!hasSign(m))
            return m;
    return 0;
}

} // namespace vexlo
