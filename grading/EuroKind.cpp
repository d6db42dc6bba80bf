// The euro-number games' entry in the kinds' table: the drawn row read from its text, the refusal
// of a wrong count, the report's layout and the lines of the help; the lines are scored by the
// euro line scorer.

#include "grading/GameGrading.h"
#include "grading/LineScorers.h"

#include <algorithm>

namespace vexlo {

namespace {

// Counts from the ticks themselves, starting at 1 because the index is the number. The bound on
// the size keeps a `highest` beyond the end of `ticked` from reading past it.
int tickedCount(const TickedNumbers& ticks, int highest)
{
    int count = 0;
    for (int n = 1; n <= highest && n < static_cast<int>(ticks.ticked.size()); ++n)
        count += ticks.ticked[static_cast<std::size_t>(n)];
    return count;
}

// Checks the numbers before the euro numbers and returns at the first fault, so a row wrong on
// both sides is refused for its numbers only. An empty result means both counts are right.
std::optional<Refusal> euroRefusal(const GameRules& game, const DrawnRow& drawn, bool)
{
    if (auto message = countCheckMessage(game.game, drawn.numbers))
        return Refusal{std::move(*message), CountCheckCaption};
    const int euros = tickedCount(drawn.euroNumbers, game.euroHighest);
    if (euros > game.euroRequired)
        return Refusal{"Du har klickat i för många euronummer!Försök igen!", CountCheckCaption};
    if (euros < game.euroRequired)
        return Refusal{"Du har klickat i för få euronummer!Försök igen!", CountCheckCaption};
    return std::nullopt;
}

// "5 nummer av 1-50 + 2 euronummer av 1-12"
std::string drawnRowShape(const GameRules& game)
{
    return std::to_string(game.required) + " nummer av 1-" + std::to_string(game.highest) + " + "
         + std::to_string(game.euroRequired) + " euronummer av 1-" + std::to_string(game.euroHighest);
}

// One side of the drawn row: exactly `required` distinct numbers of 1..highest with commas between.
std::optional<std::string> readSide(const GameRules& game, std::string_view side, std::string_view text, bool euro,
                                    TickedNumbers& ticks)
{
    const int highest = euro ? game.euroHighest : game.highest;
    const int required = euro ? game.euroRequired : game.required;
    const std::string_view what = euro ? "euronummer" : "nummer";
    const std::string example = ". Skriv de dragna numren som t.ex. 3,8,14,19,22+5,9.";
    std::size_t start = 0;
    int count = 0;
    for (;;) {
        const std::size_t comma = side.find(',', start);
        // Trimming each item lets "3, 8 ,14" read like "3,8,14". Without a further comma the item
        // runs to the end of the side.
        const std::string_view item = trimmed(side.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        // Catches "3,,8", a side with nothing in it, and a comma left at the end: there `start`
        // equals the length of the side, which `substr` still allows, giving an empty item.
        if (item.empty())
            return std::string("De dragna numren \"").append(text).append("\" har ett tomt ").append(what).append(example);
        int value = 0;
        bool tooLarge = false;
        for (const char c : item) {
            if (c < '0' || c > '9')
                return std::string("\"").append(item).append("\" är inget ").append(what).append(". ")
                    .append(euro ? "Euronumren" : "Numren").append(" för ").append(game.name).append(" är hela tal från 1 till ")
                    .append(std::to_string(highest)).append(".");
            // Digits stop being added once the value passes `highest`, so a long item can't
            // overflow the int. With 50 as the highest, "512" goes 5, 51 and stops there. The loop
            // still runs on, so "512x" is reported as no number rather than as one out of range.
            if (!tooLarge) {
                value = value * 10 + (c - '0');
                tooLarge = value > highest;
            }
        }
        // The value has to be within 1..highest before it is used as an index below. "0" is
        // refused here, while "07" passes as 7.
        if (tooLarge || value < 1)
            return std::string(euro ? "Euronumret " : "Numret ").append(item).append(" finns inte i ").append(game.name)
                .append(". ").append(euro ? "Euronumren" : "Numren").append(" går från 1 till ").append(std::to_string(highest)).append(".");
        if (ticks.ticked[static_cast<std::size_t>(value)])
            return std::string(euro ? "Euronumret " : "Numret ").append(std::to_string(value))
                .append(" står två gånger bland de dragna ").append(euro ? "euronumren." : "numren.");
        // The tick and `ticks.count` change together, and a repeated number has already returned,
        // so the count equals the distinct numbers ticked.
        ticks.ticked[static_cast<std::size_t>(value)] = true;
        ++ticks.count;
        ++count;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    // The count is compared only after the whole side is read, so the message can tell how many
    // were given. A faulty item is therefore reported ahead of a wrong count.
    if (count != required)
        return std::string("De dragna ").append(euro ? "euronumren" : "numren").append(" \"").append(trimmed(side))
            .append("\" är ").append(std::to_string(count)).append(", men ").append(game.name).append(" drar ")
            .append(std::to_string(required)).append(". Skriv ").append(drawnRowShape(game)).append(", t.ex. 3,8,14,19,22+5,9.");
    return std::nullopt;
}

std::variant<DrawnRow, std::string> parseDrawnEuroRow(const GameRules& game, std::string_view text)
{
    // The one "+" is what divides the row, so none or a second one is refused before either side
    // is read.
    const std::size_t plus = text.find('+');
    if (plus == std::string_view::npos)
        return std::string("De dragna numren \"").append(text).append("\" saknar euronumren efter +. Skriv ")
            .append(drawnRowShape(game)).append(", t.ex. 3,8,14,19,22+5,9.");
    if (text.find('+', plus + 1) != std::string_view::npos)
        return std::string("De dragna numren \"").append(text).append("\" har mer än ett +. Skriv ")
            .append(drawnRowShape(game)).append(", t.ex. 3,8,14,19,22+5,9.");
    // A comma beside the "+" ("22,+5" as a pasted row gives it) stands for nothing.
    const auto side = [](std::string_view numbers) {
        numbers = trimmed(numbers);
        // At most one comma goes from each end. "22,+5" is read as "22" and "5", but "22,,+5"
        // keeps a comma and `readSide` reports an empty number.
        if (numbers.starts_with(','))
            numbers.remove_prefix(1);
        if (numbers.ends_with(','))
            numbers.remove_suffix(1);
        return numbers;
    };
    DrawnRow drawn;
    // Each side fills its own set of ticks, so 5 may be both a number and a euro number. A fault
    // returns the message alone and the partly filled row is dropped.
    if (auto problem = readSide(game, side(text.substr(0, plus)), text, false, drawn.numbers))
        return *problem;
    if (auto problem = readSide(game, side(text.substr(plus + 1)), text, true, drawn.euroNumbers))
        return *problem;
    return drawn;
}

// The levels from the highest down with a rule line between each two, the rows that win nothing
// last.
std::vector<ReportLine> euroLayout(const GameRules& game, int)
{
    // A `maxHits` of 3 gives seven lines: 3, rule, 2, rule, 1, rule, 0. The -1 marks a line that
    // belongs to no level.
    std::vector<ReportLine> layout;
    for (int level = game.maxHits; level >= 0; --level) {
        if (level < game.maxHits)
            layout.push_back({-1, RuleLine});
        layout.push_back({level, {}});
    }
    return layout;
}

std::string euroUsage()
{
    std::string text;
    for (const GameRules& game : Games) {
        if (game.kind != GameKind::EuroNumbers)
            continue;
        // Only the games after the first get the indent before their name; the first one's name
        // starts the text.
        text.append(text.empty() ? "" : "         ").append(game.name).append(": de dragna numren med komma emellan, + och\n");
        text.append("         euronumren, t.ex. 3,8,14,19,22+5,9 (").append(std::to_string(game.required));
        text.append(" nummer av 1-").append(std::to_string(game.highest)).append(",\n         ");
        text.append(std::to_string(game.euroRequired)).append(" euronummer av 1-").append(std::to_string(game.euroHighest));
        text.append(")\n");
    }
    return text;
}

} // namespace

// A const at namespace scope is local to its file unless declared `extern`, which lets other files
// refer to this entry. The functions must stand in the order of the members of `KindGrading`.
extern const KindGrading EuroKind{euroLineScorer, euroRefusal, parseDrawnEuroRow, euroLayout, euroUsage};

} // namespace vexlo
