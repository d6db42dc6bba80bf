#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace vexlo {

enum class NumberGame { Lotto, Maltips };

struct NumberGameRules {
    int highest;   // numbers 1..highest are read and searched for
    int required;  // exactly this many must be ticked
};
NumberGameRules rulesOf(NumberGame game);  // Lotto 35/7, Måltips 30/8

// The ticked numbers of one number game, read afresh at each press of its grade button.
struct TickedNumbers {
    std::array<bool, 36> ticked{};  // index = number 1..35; index 0 unused
    int count = 0;
};

// Reads the boxes 1..highest of the game, hidden or not, in ascending order.
TickedNumbers readTicks(NumberGame game, const std::function<bool(int number)>& isTicked);

inline constexpr const char* CountCheckCaption = "Rättning!!";
// The message that refuses a wrong count (too many is judged first), or nothing when the count is right.
std::optional<std::string> countCheckMessage(NumberGame game, const TickedNumbers& ticks);

} // namespace vexlo
