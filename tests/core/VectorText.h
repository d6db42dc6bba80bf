#pragma once
// How a failed check shows a vector's values: "{1, 5, 12}", in place of doctest's "{?}".

#include <doctest/doctest.h>

#include <cstddef>
#include <vector>

namespace doctest {

template <class T>
struct StringMaker<std::vector<T>> {
    static String convert(const std::vector<T>& values)
    {
        String text = "{";
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                text += ", ";
            text += toString(values[i]);
        }
        text += "}";
        return text;
    }
};

} // namespace doctest
