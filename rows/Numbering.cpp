#include "rows/Numbering.h"

#include <charconv>

namespace vexlo {

const char* const NumberingQuestion =
    "Vill du numrera dina öppnade rader?\r\n"
    "Detta för att lätt hitta eventuella\r\n"
    "vinstrader och andra intressanta rader!\r\n"
    "Observera att ju fler rader desto längre tid tar det\r\n"
    "att numrera raderna!";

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
    char* end = std::to_chars(into, into + sizeof into - 2, number).ptr;
    *end++ = ':';
    *end++ = ' ';
    return static_cast<std::size_t>(end - into);
}

std::string numberPrefix(std::int64_t number)
{
    char prefix[24];
    return std::string(prefix, writeNumberPrefix(prefix, number));
}

std::vector<std::string> numberLines(std::span<const std::string> lines, std::int64_t firstNumber)
{
    std::vector<std::string> numbered;
    numbered.reserve(lines.size());
    std::int64_t number = firstNumber;
    char digits[24];
    for (const std::string& line : lines) {
        const auto end = std::to_chars(digits, digits + sizeof digits, number++).ptr;
        const auto digitCount = static_cast<std::size_t>(end - digits);
        std::string& out = numbered.emplace_back();
        out.reserve(digitCount + 2 + line.size());
        out.append(digits, digitCount);
        out.append(": ", 2);
        out.append(line);
    }
    return numbered;
}

} // namespace vexlo
