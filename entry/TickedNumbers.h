#pragma once

#include "entry/Games.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace vexlo {


// The ticked numbers of one number game, read afresh at each press of its grade button.
struct TickedNumbers {
    std::array<bool, 51> ticked{};  // index = number 1..50; index 0 unused
    int count = 0;
};

// Reads the boxes 1..highest of the game, hidden or not, in ascending order.
TickedNumbers readTicks(Game game, const std::function<bool(int number)>& isTicked);

inline constexpr const char* CountCheckCaption = "Rättning!!";
// The message that refuses a wrong count (too many is judged first), or nothing when the count is right.
std::optional<std::string> countCheckMessage(Game game, const TickedNumbers& ticks);

} // namespace vexlo
