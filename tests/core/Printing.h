#pragma once
// How the core tests' checks show vectors, arrays and optionals when they fail: doctest shows only
// what it can write to a stream, and "{?}" for anything else.

#include <doctest/doctest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace vexlo::printing {

template <class T>
void show(std::ostringstream& out, const T& value)
{
    if constexpr (std::is_same_v<T, std::string>)
        out << '"' << value << '"';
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
