// The pool games' entry in the kinds' table: the correct row read from its text, the refusal of an
// incomplete one, the report's layout and the lines of the help.

#include "grading/GameGrading.h"
#include "grading/LineScorers.h"

#include "rows/Utf8.h"

#include <string>
#include <vector>

namespace vexlo {

using utf8::isContinuation;

namespace {

std::optional<Refusal> poolRefusal(const GameRules& game, const DrawnRow& drawn, bool incompleteAllowed)
{
    if (incompleteAllowed)
        return std::nullopt;
    if (const int match = drawn.signs.firstMatchWithoutSign(game.matches))
        return Refusal{IncompleteRowMessage, incompleteRowCaption(match)};
    return std::nullopt;
}

// The characters of a UTF-8 text, so that a stray "å" counts as one character and is shown whole.
std::vector<std::string_view> charactersOf(std::string_view s)
{
    std::vector<std::string_view> chars;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t end = i + 1;
        if (static_cast<unsigned char>(s[i]) >= 0xC0)
            while (end < s.size() && isContinuation(static_cast<unsigned char>(s[end])))
                ++end;
        chars.push_back(s.substr(i, end - i));
        i = end;
    }
    return chars;
}

std::variant<DrawnRow, std::string> parsePoolRow(const GameRules& game, std::string_view text)
{
    const int matches = game.matches;
    const std::vector<std::string_view> chars = charactersOf(text);
    if (chars.size() != static_cast<std::size_t>(matches))
        return "Den rätta raden för " + std::string(game.name) + " ska ha " + std::to_string(matches)
             + " tecken, ett per match, men \"" + std::string(text) + "\" har " + std::to_string(chars.size()) + ".";
    DrawnRow drawn;
    for (int match = 1; match <= matches; ++match) {
        const std::string_view c = chars[static_cast<std::size_t>(match - 1)];
        int item;
        if (c == "1")
            item = 0;
        else if (c == "X" || c == "x")
            item = 1;
        else if (c == "2")
            item = 2;
        else if (c == "-")
            item = 3;  // the match has no result
        else
            return "Match " + std::to_string(match) + " i den rätta raden har \"" + std::string(c)
                 + "\". Varje match ska ha 1, X, 2 eller -.";
        drawn.signs.choose(match, item);
    }
    return drawn;
}

std::vector<ReportLine> poolLayout(const GameRules& game, int)
{
    const int matches = game.maxHits;
    std::vector<ReportLine> layout;
    for (int k = 0; k <= matches; ++k) {
        layout.push_back({k, {}});
        layout.push_back({-1, RuleLine});
    }
    layout.push_back({-1, RuleLine});
    layout.push_back({-1, ClosingHeading});
    layout.push_back({-1, RuleLine});
    // The closing block repeats the counts that pay, the possible winners.
    for (int k = std::max(0, matches - (game.prizeLevels - 1)); k <= matches; ++k)
        layout.push_back({k, {}});
    layout.push_back({-1, RuleLine});
    return layout;
}

std::string poolUsage()
{
    std::vector<std::string> counts;
    for (const GameRules& game : Games)
        if (game.pool())
            counts.push_back(std::to_string(game.matches) + (counts.empty() ? " tecken för " : " för ") + std::string(game.name));
    std::string text = gameNames(" och ", [](const GameRules& game) { return game.pool(); });
    text.append(": ett tecken per match, 1, X eller 2, eller - för en match utan resultat; ");
    for (std::size_t i = 0; i < counts.size(); ++i)
        text.append(i == 0 ? "" : i + 1 == counts.size() ? " och " : ", ").append(counts[i]);
    text.append(", t.ex. 1X21X21X21X21");
    return wrappedText(text, 9);
}

} // namespace

extern const KindGrading PoolKind{poolLineScorer, poolRefusal, parsePoolRow, poolLayout, poolUsage};

} // namespace vexlo
