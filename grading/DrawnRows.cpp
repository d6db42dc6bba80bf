// The correct row or the drawn numbers: pasted, written out and described.
#include "grading/GameGrading.h"
#include "rows/Utf8.h"

namespace vexlo {

// The text is first reduced to one plain form, which the game's own parse then reads. Pool signs
// lose their separators, so "1 X 2" becomes "1X2"; in number games a run of separators becomes one
// comma, so "3, 8;14" becomes "3,8,14". The result holds either the row or a message to show the
// player.
std::variant<DrawnRow, std::string> parsePastedRow(const GameRules& game, std::string_view text)
{
    // Signs stand without separators; numbers with one comma between each two.
    const std::string_view given = trimmed(text);
    std::string plain;
    for (const char c : given) {
        const bool separator = c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!separator)
            plain.push_back(c);
        else if (!game.pool() && !plain.empty() && plain.back() != ',')
            plain.push_back(',');
    }
    // Runs have already collapsed, so at most one comma can be left at the end, as after "3,8,".
    if (!plain.empty() && plain.back() == ',')
        plain.pop_back();
    // "3 8 14 19 22 + 5 9": the mark of the euro numbers takes no separator beside it.
    for (std::size_t plus = plain.find('+'); plus != std::string::npos; plus = plain.find('+', plus + 1)) {
        if (plus + 1 < plain.size() && plain[plus + 1] == ',')
            plain.erase(plus + 1, 1);
        // Erasing the comma in front moves the plus one place left, and the index follows it so
        // that the search goes on right after it: "22,+,5" ends as "22+5".
        if (plus > 0 && plain[plus - 1] == ',')
            plain.erase(--plus, 1);
    }
    // Input of nothing but separators ends here too, since none is kept before the first other
    // character.
    if (plain.empty())
        return std::string(game.pool() ? "Det finns ingen rätt rad att klistra in: skriv ett tecken per match, t.ex. 1X21X21X21X21."
                                       : "Det finns inga dragna nummer att klistra in: skriv numren med komma emellan, t.ex. 3,8,14,19,22,27,33.");
    GameRules shown = game;  // the player knows the game by its tab
    shown.name = game.caption;
    auto parsed = gradingOf(game).parse(shown, plain);
    // Only the ordinary numbers are counted here; an error from the parse passes through
    // unchanged.
    if (const DrawnRow* drawn = std::get_if<DrawnRow>(&parsed); drawn && !game.pool() && drawn->numbers.count != game.required)
        return "Raden har " + std::to_string(drawn->numbers.count) + " nummer, men " + std::string(game.caption) + " drar "
             + std::to_string(game.required) + ".";
    return parsed;
}

std::string correctRowText(const GameRules& game, const DrawnRow& drawn)
{
    std::string text;
    for (int match = 1; match <= game.matches; ++match) {
        // An open match is written as '-', so the text has one character per match and positions
        // stay aligned.
        const char sign = drawn.signs.sign(match);
        text.push_back(sign ? sign : '-');
    }
    return text;
}

namespace {

// The numbers 1..highest ticked, in ascending order.
std::vector<int> tickedUpTo(const TickedNumbers& ticks, int highest)
{
    std::vector<int> numbers;
    // The ticks are indexed by the number itself, so the result is ascending whatever order the
    // numbers were given in.
    for (int n = 1; n <= highest; ++n)
        if (ticks.ticked[static_cast<std::size_t>(n)])
            numbers.push_back(n);
    return numbers;
}

// The signs, or the numbers with `between` between them and the euro numbers after `beforeEuro`.
std::string drawnRowWith(const GameRules& game, const DrawnRow& drawn, std::string_view between, std::string_view beforeEuro)
{
    std::string text = correctRowText(game, drawn);
    // The separator is left out only while the text is empty, so the first number gets none when
    // there are no signs before it.
    for (const int number : drawnNumbers(game, drawn))
        text.append(text.empty() ? "" : between).append(std::to_string(number));
    const std::vector<int> euros = drawnEuroNumbers(game, drawn);
    for (std::size_t i = 0; i < euros.size(); ++i)
        text.append(i == 0 ? beforeEuro : between).append(std::to_string(euros[i]));
    return text;
}

} // namespace

std::vector<int> drawnNumbers(const GameRules& game, const DrawnRow& drawn)
{
    return tickedUpTo(drawn.numbers, game.highest);
}

std::vector<int> drawnEuroNumbers(const GameRules& game, const DrawnRow& drawn)
{
    return tickedUpTo(drawn.euroNumbers, game.euroHighest);
}

std::string drawnRowText(const GameRules& game, const DrawnRow& drawn)
{
    // This is the compact form parsePastedRow builds, such as "3,8,14,19,22+5,9".
    return drawnRowWith(game, drawn, ",", "+");
}

std::string drawnRowDescription(const GameRules& game, const DrawnRow& drawn)
{
    return drawnRowWith(game, drawn, ", ", " + ");
}

bool matchesOpen(const GameRules& game, const DrawnRow& drawn)
{
    // Matches count from 1, which leaves 0 to mean that each has its sign.
    return game.pool() && drawn.signs.firstMatchWithoutSign(game.matches) != 0;
}

std::string_view drawnRowLabel(const GameRules& game)
{
    return game.pool() ? "Rätt rad" : "Dragna nummer";
}

bool countsOutcomes(const GameRules& game)
{
    return game.pool();
}

std::string gamesCountingOutcomes()
{
    // The rule itself is passed as the filter, so the names listed follow countsOutcomes.
    return gameNames(" och ", countsOutcomes);
}

} // namespace vexlo
