// A line's fields and the marks at its start: number prefixes, system marks, blank lines.
#include "grading/GameGrading.h"

namespace vexlo {

// Finds the fields after the number prefix as offsets from the start of the line. Only a pointer
// to the text is kept, so the line must outlive this object. Separators in a row make no empty
// fields.
LineFields::LineFields(std::string_view line) : line_(line.data())
{
    std::size_t i = afterNumberPrefix(line);
    const std::size_t n = line.size();
    while (i < n) {
        if (separator(line[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < n && !separator(line[i]))
            ++i;
        // One field too many sets the flag and ends the scan; the first MaxFields fields stay
        // stored.
        if (count_ == MaxFields) {
            tooMany_ = true;
            return;
        }
        start_[count_] = static_cast<std::uint32_t>(start);
        length_[count_] = static_cast<std::uint32_t>(i - start);
        ++count_;
    }
}

bool allDigits(std::string_view field)
{
    if (field.empty())
        return false;
    for (const char c : field)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Gives -1 for anything but digits and for values above most. Leading zeros are allowed: with most
// 35, "007" gives 7 and "36" gives -1.
std::int64_t fieldValue(std::string_view digits, std::int64_t most)
{
    if (!allDigits(digits))
        return -1;
    std::int64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        // Checked after each digit, so a long run of digits stops early instead of growing until
        // it overflows.
        if (value > most)
            return -1;
    }
    return value;
}

bool isRadWord(std::string_view field)
{
    // Setting bit 0x20 turns an ASCII capital into its small letter, so "Rad" and "RAD" match too.
    return field.size() == 3 && (field[0] | 0x20) == 'r' && (field[1] | 0x20) == 'a' && (field[2] | 0x20) == 'd';
}

// Returns where the text after a prefix such as "12:" begins, or 0 when there is none. "12: 1X2"
// gives 4, "12:1X2" gives 3 and "12 1X2" gives 0. At most one blank is skipped, and the result can
// equal the line's length.
std::size_t afterNumberPrefix(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9')
        ++i;
    if (i == 0 || i >= line.size() || line[i] != ':')
        return 0;
    return i + 1 < line.size() && line[i + 1] == ' ' ? i + 2 : i + 1;
}

bool startsWithSystemMark(std::string_view line)
{
    const std::size_t i = afterNumberPrefix(line);
    return i < line.size() && (line[i] == 'M' || line[i] == 'm');
}

// Stricter than startsWithSystemMark: after the M only digits may stand before a separator or the
// end. "M1728,1" passes, but "MX1" does not.
bool startsWithSystemField(std::string_view line)
{
    std::size_t i = afterNumberPrefix(line);
    if (i >= line.size() || (line[i] != 'M' && line[i] != 'm'))
        return false;
    ++i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9')
        ++i;
    return i == line.size() || LineFields::separator(line[i]);
}

// A line with nothing but a number prefix, such as "7: ", counts as blank, as does an empty one.
bool isBlankLine(std::string_view line)
{
    for (std::size_t i = afterNumberPrefix(line); i < line.size(); ++i)
        if (line[i] != ' ' && line[i] != '\t')
            return false;
    return true;
}

} // namespace vexlo
