/*
 * Measures a line number and writes it as an "n: " prefix without allocating.
 */
#include "rows/Numbering.h"

#include <charconv>

namespace vexlo {

std::size_t decimalDigits(std::int64_t number)
{
    std::size_t digits = 1;
    while (number >= 10) {
        number /= 10;
        ++digits;
    }
    return digits;
}

std::size_t writeNumberPrefix(char (&into)[24], std::int64_t number)
{
    // Two bytes stay free for ": "; number 12 gives length 4.
    char* end = std::to_chars(into, into + sizeof into - 2, number).ptr;
    *end++ = ':';
    *end++ = ' ';
    return static_cast<std::size_t>(end - into);
}

} // namespace vexlo
