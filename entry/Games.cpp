#include "entry/Games.h"

namespace vexlo {

const GameRules* gameNamed(std::string_view name)
{
    for (const GameRules& rules : Games) {
        if (rules.name.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            char c = name[i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            same = c == rules.name[i];
        }
        if (same)
            return &rules;
    }
    return nullptr;
}

} // namespace vexlo
