#pragma once
// How the core tests' checks show texts, vectors, arrays and optionals when they fail: doctest
// shows only what it can write to a stream, and "{?}" for anything else. Texts come in quotes with
// their line breaks and control bytes written out.

#include <doctest/doctest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace vexlo::printing {

// A text in quotes, its line breaks, quotes and control bytes written out.
inline std::string quoted(const std::string& text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.push_back('"');
    for (const char c : text) {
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

template <class T>
void show(std::ostringstream& out, const T& value)
{
    if constexpr (std::is_same_v<T, std::string>)
        out << quoted(value);
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        out << static_cast<long long>(value);  // a byte as its number, not as a character
    else if constexpr (std::is_integral_v<T>)
        out << static_cast<unsigned long long>(value);
    else
        out << doctest::toString(value).c_str();
}

template <class Range>
doctest::String shownRange(const Range& values)
{
    std::ostringstream out;
    out << '{';
    bool first = true;
    for (const auto& value : values) {
        out << (first ? "" : ", ");
        show(out, value);
        first = false;
    }
    out << '}';
    const std::string text = out.str();
    return doctest::String(text.c_str());
}

} // namespace vexlo::printing

namespace doctest {

template <class T, class Allocator>
struct StringMaker<std::vector<T, Allocator>> {
    static String convert(const std::vector<T, Allocator>& values) { return vexlo::printing::shownRange(values); }
};

template <class T, std::size_t N>
struct StringMaker<std::array<T, N>> {
    static String convert(const std::array<T, N>& values) { return vexlo::printing::shownRange(values); }
};

template <class T>
struct StringMaker<std::optional<T>> {
    static String convert(const std::optional<T>& value) { return value ? toString(*value) : String("nothing"); }
};

} // namespace doctest
