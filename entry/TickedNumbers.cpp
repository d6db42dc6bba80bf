/*
 * Collects a number game's ticks into flags indexed by number, then judges how many there are
 * against the count the game requires.
 */
#include "entry/TickedNumbers.h"

namespace vexlo {

TickedNumbers readTicks(Game game, const std::function<bool(int number)>& isTicked)
{
    TickedNumbers ticks;
    const int highest = rulesOf(game).highest;
    for (int n = 1; n <= highest; ++n) {
        // An empty function leaves every number unticked; calling it would throw.
        if (isTicked && isTicked(n)) {
            ticks.ticked[n] = true;
            ++ticks.count;
        }
    }
    return ticks;
}

std::optional<std::string> countCheckMessage(Game game, const TickedNumbers& ticks)
{
    const GameRules& rules = rulesOf(game);
    // Count the flags themselves: boxes above the game's highest number are never read.
    int count = 0;
    for (int n = 1; n <= rules.highest; ++n)
        if (ticks.ticked[n])
            ++count;
    // Lotto requires 7: 8 ticks stop here, 6 get the next message and 7 pass.
    if (count > rules.required)
        return std::string("Du har klickat i för många nummer!Försök igen!");
    if (count < rules.required)
        return std::string("Du har klickat i för några nummer!Försök igen!");
    return std::nullopt;
}

} // namespace vexlo
