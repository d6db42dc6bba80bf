#pragma once

#include "entry/Games.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vexlo {

// How many decimal digits a number has (no sign).
std::size_t decimalDigits(std::int64_t number);
// The same written into a buffer, with no allocation; gives its length.
std::size_t writeNumberPrefix(char (&into)[24], std::int64_t number);

} // namespace vexlo
