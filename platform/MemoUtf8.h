#pragma once

// Where characters may start among a line's UTF-8 bytes, for the memo's caret and its edits.
// Private to the memo's own files.

#include "rows/Utf8.h"

#include <cstddef>
#include <string_view>

namespace vexlo::memoutf8 {

using utf8::isContinuation;

// The nearest byte at or before p where a character must start.
inline std::size_t hardBefore(std::string_view s, std::size_t p)
{
    while (p > 0 && p < s.size() && isContinuation(static_cast<unsigned char>(s[p])))
        --p;
    return p;
}

inline std::size_t hardAfter(std::string_view s, std::size_t p)
{
    while (p < s.size() && isContinuation(static_cast<unsigned char>(s[p])))
        ++p;
    return p;
}

} // namespace vexlo::memoutf8
