#pragma once

#include "entry/Games.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vexlo {

// How many decimal digits a number has (no sign).
std::size_t decimalDigits(std::int64_t number);
// The prefix of a numbered line: the number in decimal, then ": ".
std::string numberPrefix(std::int64_t number);
// The same written into a buffer, with no allocation; gives its length.
std::size_t writeNumberPrefix(char (&into)[24], std::int64_t number);
// Every line gets the prefix of its number (firstNumber for line 0, counting up), the line unchanged after it.
std::vector<std::string> numberLines(std::span<const std::string> lines, std::int64_t firstNumber);

// The question the pool tabs ask before numbering: five lines joined by CR LF.
extern const char* const NumberingQuestion;

} // namespace vexlo
