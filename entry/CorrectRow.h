#pragma once

#include "entry/Games.h"

#include <array>

namespace vexlo {

// What a choice in a match group did: nothing (no such match or item), gave the match a sign, or
// cleared it.
enum class Choice { Unchanged, Sign, Cleared };

// The correct row of the pool games: a match for every match a pool game has, each the flags of
// "1", "X", "2".
// At most one flag of a match is 1; all three 0 means the match has no result.
class CorrectRow {
public:
    static constexpr int Matches = MostMatches;

    // Applies a match group's item index: 0 "1", 1 "X", 2 "2", 3 "-" (clears the match).
    // Every other index changes nothing. All three flags are always written together.
    // match is 1..Matches.
    Choice choose(int match, int itemIndex);

    bool hasSign(int match) const;
    char sign(int match) const;                // '1', 'X', '2', or 0 when the match has none
    // The first of matches 1..matches without a sign, or 0 when every one has a sign.
    int firstMatchWithoutSign(int matches) const;

private:
    std::array<std::array<int, 3>, Matches> flags_{};
};

} // namespace vexlo
