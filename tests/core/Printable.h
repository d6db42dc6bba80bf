#pragma once
// How a failed check prints the lists of lines and numbers the core's tests compare: each line
// quoted, with its line breaks and other control bytes spelled out, so that "a\r" and "a" differ
// on the screen as they do in the check.

#include <doctest/doctest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vexlo::testing {

inline std::string quoted(const std::string& line)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.push_back('"');
    for (const char c : line) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\n')
            out.append("\\n");
        else if (c == '\r')
            out.append("\\r");
        else if (c == '"' || c == '\\')
            out.append(1, '\\').push_back(c);
        else if (b < 0x20 || b == 0x7F)
            out.append("\\x").append(1, Hex[b >> 4]).push_back(Hex[b & 15]);
        else
            out.push_back(c);
    }
    out.push_back('"');
    return out;
}

} // namespace vexlo::testing

namespace doctest {

template <> struct StringMaker<std::vector<std::string>> {
    static String convert(const std::vector<std::string>& lines)
    {
        std::string out("{");
        for (std::size_t i = 0; i < lines.size(); ++i)
            out.append(i ? ", " : "").append(vexlo::testing::quoted(lines[i]));
        out.push_back('}');
        return String(out.data(), static_cast<String::size_type>(out.size()));
    }
};

template <> struct StringMaker<std::vector<std::int64_t>> {
    static String convert(const std::vector<std::int64_t>& numbers)
    {
        std::string out("{");
        for (std::size_t i = 0; i < numbers.size(); ++i)
            out.append(i ? ", " : "").append(std::to_string(numbers[i]));
        out.push_back('}');
        return String(out.data(), static_cast<String::size_type>(out.size()));
    }
};

} // namespace doctest
