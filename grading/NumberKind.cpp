// The number games' entry in the kinds' table: the drawn numbers read from their text, the refusal
// of a wrong count of them, the report's layout and the lines of the help.

#include "grading/GameGrading.h"
#include "grading/LineScorers.h"

#include "rows/Utf8.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vexlo {

namespace {

std::optional<Refusal> numberRefusal(const GameRules& game, const DrawnRow& drawn, bool)
{
    if (auto message = countCheckMessage(game.game, drawn.numbers))
        return Refusal{std::move(*message), CountCheckCaption};
    return std::nullopt;
}

std::variant<DrawnRow, std::string> parseDrawnNumbers(const GameRules& game, std::string_view text)
{
    const int highest = game.highest;
    const std::string range = "från 1 till " + std::to_string(highest);
    DrawnRow drawn;
    TickedNumbers& ticks = drawn.numbers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item = trimmed(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (item.empty())
            return "De dragna numren \"" + std::string(text)
                 + "\" har ett tomt nummer. Skriv numren med komma emellan, t.ex. 1,5,12,20,27,30,33.";
        // Leading zeros are skipped; anything longer than two digits is out of range anyway.
        int value = 0;
        bool tooLarge = false;
        for (const char c : item) {
            if (c < '0' || c > '9')
                return std::string("\"").append(item) + "\" är inget nummer. Numren för " + std::string(game.name)
                     + " är hela tal " + range + ".";
            if (!tooLarge) {
                value = value * 10 + (c - '0');
                tooLarge = value > highest;
            }
        }
        if (tooLarge || value < 1)
            return "Numret " + std::string(item) + " finns inte i " + std::string(game.name) + ". Numren går " + range + ".";
        if (ticks.ticked[static_cast<std::size_t>(value)])
            return "Numret " + std::to_string(value) + " står två gånger bland de dragna numren.";
        ticks.ticked[static_cast<std::size_t>(value)] = true;
        ++ticks.count;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return drawn;
}

// The lists with a rule line between each two, none after the last.
std::vector<ReportLine> numberLayout(const GameRules& game, int maxHits)
{
    const int lastList = std::max(game.maxHits, maxHits);
    std::vector<ReportLine> layout;
    for (int k = 0; k <= lastList; ++k) {
        if (k > 0)
            layout.push_back({-1, RuleLine});
        layout.push_back({k, {}});
    }
    return layout;
}

std::string numberUsage()
{
    std::string counts;
    for (const GameRules& game : Games) {
        if (game.kind != GameKind::Numbers)
            continue;
        counts += (counts.empty() ? "" : ",\n         ") + std::string(game.name) + " " + std::to_string(game.required)
                + " nummer av 1-" + std::to_string(game.highest);
    }
    return gameNames(" och ", [](const GameRules& game) { return game.kind == GameKind::Numbers; }) + ": de dragna numren med komma emellan,\n"
           "         t.ex. 1,5,12,20,27,30,33 (" + counts + ")\n";
}

} // namespace

extern const KindGrading NumberKind{numberLineScorer, numberRefusal, parseDrawnNumbers, numberLayout, numberUsage};

} // namespace vexlo
