#pragma once
// Lines numbered as the row memo numbers them, written out the plain way, for the tests.

#include "rows/Numbering.h"

#include <span>
#include <string>
#include <vector>

namespace vexlo {

// The prefix of a numbered line: the number in decimal, then ": ".
inline std::string numberPrefix(std::int64_t number)
{
    char prefix[24];
    return std::string(prefix, writeNumberPrefix(prefix, number));
}

// Every line gets the prefix of its number (firstNumber for line 0, counting up), the line unchanged after it.
inline std::vector<std::string> numberLines(std::span<const std::string> lines, std::int64_t firstNumber)
{
    std::vector<std::string> numbered;
    numbered.reserve(lines.size());
    std::int64_t number = firstNumber;
    for (const std::string& line : lines)
        numbered.emplace_back(numberPrefix(number++)).append(line);
    return numbered;
}

} // namespace vexlo
