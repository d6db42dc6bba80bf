#pragma once

#include <QString>

#include <string_view>

namespace vexlo {

// A text of the core, which speaks UTF-8, as the window shows it.
inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace vexlo
