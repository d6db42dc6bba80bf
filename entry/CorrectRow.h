#pragma once

#include <array>

namespace vexlo {

// The signs of one match, in the order of a match group's items.
enum class Sign { One = 0, X = 1, Two = 2 };

// What a match group's colour becomes after a choice.
enum class GroupColour { Unchanged, Gray, WindowColour };

// The correct row of the pool games: 14 matches x the flags of "1", "X", "2".
// At most one flag of a match is 1; all three 0 means the match has no result.
class CorrectRow {
public:
    static constexpr int Matches = 14;

    // Applies a match group's item index: 0 "1", 1 "X", 2 "2", 3 "-" (clears the match).
    // Every other index changes nothing. All three flags are always written together.
    // match is 1..14; returns the colour the group takes.
    GroupColour choose(int match, int itemIndex);

    int flag(int match, Sign sign) const;      // 0 or 1
    bool hasSign(int match) const;
    char sign(int match) const;                // '1', 'X', '2', or 0 when the match has none
    // The first of matches 1..matches without a sign, or 0 when every one has a sign.
    int firstMatchWithoutSign(int matches) const;

private:
    std::array<std::array<int, 3>, Matches> flags_{};
};

} // namespace vexlo
