// Tilläggsnummer: as typed, and the rows at the level they split that hold one.
#include "grading/GameGrading.h"
#include "rows/Utf8.h"

#include <bit>
#include <vector>

namespace vexlo {

// An entry counts once for each extra number it holds: 3 rows holding two of them add 6, and an
// entry holding none adds 0.
std::int64_t rowsWithExtraNumbers(const std::vector<ExtraLevelRows>& atExtraLevel, std::uint64_t extraNumbers)
{
    std::int64_t rows = 0;
    for (const ExtraLevelRows& entry : atExtraLevel)
        rows += entry.rows * std::popcount(entry.numbers & extraNumbers);
    return rows;
}

// The same count kept apart by entry, in the order given and without those that hold none. The
// second values add up to what `rowsWithExtraNumbers` returns.
std::vector<std::pair<std::int64_t, std::int64_t>> rowNumbersWithExtraNumbers(const std::vector<ExtraLevelRows>& atExtraLevel,
                                                                              std::uint64_t extraNumbers)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> rows;
    for (const ExtraLevelRows& entry : atExtraLevel)
        if (const int held = std::popcount(entry.numbers & extraNumbers); held > 0)
            rows.emplace_back(entry.row, entry.rows * held);
    return rows;
}

std::variant<std::uint64_t, std::string> parseExtraNumbers(const GameRules& game, const DrawnRow& drawn,
                                                           std::string_view text)
{
    if (!game.drawsExtraNumbers())
        return std::string("Tilläggsnummer finns bara i ")
            .append(gameNames(" och ", [](const GameRules& other) { return other.drawsExtraNumbers(); }))
            .append(".");
    // A copy that asks for as many numbers as there are extra ones, so the game's own parser can
    // read them as if they were a drawn row.
    GameRules asDrawn = game;
    asDrawn.required = game.extraNumbers;
    // "5 12 25 31" as well as "5,12,25,31".
    const std::string_view given = trimmed(text);
    // One comma anywhere means the blanks are passed on as they are. Otherwise each run of blanks
    // becomes a single comma, and `listed.back()` needs `given` to start with something other than
    // a blank.
    const bool commas = given.find(',') != std::string_view::npos;
    std::string listed;
    for (const char c : given) {
        const bool blank = c == ' ' || c == '\t';
        if (commas || !blank)
            listed.push_back(c);
        else if (listed.back() != ',')
            listed.push_back(',');
    }
    const auto parsed = gradingOf(game).parse(asDrawn, listed);
    if (const std::string* problem = std::get_if<std::string>(&parsed))
        return *problem;
    const TickedNumbers& extra = std::get<DrawnRow>(parsed).numbers;
    if (extra.count != game.extraNumbers)
        return "Skriv " + std::to_string(game.extraNumbers) + " tilläggsnummer med komma emellan, t.ex. 4,9,17,28.";
    std::uint64_t mask = 0;
    for (int n = 1; n <= game.highest; ++n) {
        if (!extra.ticked[static_cast<std::size_t>(n)])
            continue;
        // The lowest number in both sets is the one named, and a returned mask shares no number
        // with the drawn row.
        if (drawn.numbers.ticked[static_cast<std::size_t>(n)])
            return "Numret " + std::to_string(n) + " är både ett draget nummer och ett tilläggsnummer.";
        // Bit n stands for number n, as in the entries' `numbers` that the functions above compare
        // it with, so `highest` must stay below 64.
        mask |= std::uint64_t{1} << n;
    }
    return mask;
}

} // namespace vexlo
