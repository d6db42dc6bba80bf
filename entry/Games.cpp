/*
 * Looks games up in the Games table: one function joins their names into a phrase, the other finds
 * the game a typed name means.
 */
#include "entry/Games.h"

#include <vector>

namespace vexlo {

std::string gameNames(std::string_view lastJoin, bool (*which)(const GameRules&), bool withCaptions)
{
    std::vector<const GameRules*> named;
    for (const GameRules& rules : Games)
        if (!which || which(rules))
            named.push_back(&rules);
    std::string text;
    for (std::size_t i = 0; i < named.size(); ++i) {
        // With three names, i = 1 gets ", " and i = 2 gets lastJoin; a single name gets neither.
        if (i > 0)
            text += i + 1 == named.size() ? lastJoin : std::string_view(", ");
        text += named[i]->name;
        if (withCaptions && named[i]->captionInHelp)
            text.append(" (").append(named[i]->caption).append(")");
    }
    return text;
}

const GameRules* gameNamed(std::string_view name)
{
    for (const GameRules& rules : Games) {
        if (rules.name.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            char c = name[i];
            // Only the typed letter is folded, as the table's names are lower case: "Stryk" finds
            // "stryk".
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
