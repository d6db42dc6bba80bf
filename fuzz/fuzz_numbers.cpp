// Number grading with the drawn numbers taken from the input: byte 0 picks the game, the next 8
// bytes the numbers (on Eurojackpot the numbers and the euro numbers), the rest is the row file.
#include "GradingProperties.h"

#include "entry/TickedNumbers.h"
#include "grading/Grading.h"
#include "FieldProperties.h"
#include "grading/Scorers.h"

#include <algorithm>
#include <array>

namespace {

// Eurojackpot: bytes 1 to 5 the numbers, 6 and 7 the euro numbers (made distinct), the rest the file.
void eurojackpot(const std::uint8_t* data, std::size_t size)
{
    const vexlo::GameRules& rules = vexlo::rulesOf(vexlo::Game::Eurojackpot);
    // Distinct values of 1..highest from the bytes, the lowest free ones where bytes repeat.
    const auto distinct = [](const std::uint8_t* bytes, int count, int highest) {
        std::vector<int> values;
        std::array<bool, 64> taken{};
        for (int i = 0; i < count; ++i) {
            int value = 1 + bytes[i] % highest;
            while (taken[static_cast<std::size_t>(value)])
                value = value % highest + 1;
            taken[static_cast<std::size_t>(value)] = true;
            values.push_back(value);
        }
        return values;
    };
    const std::vector<int> numbers = distinct(data + 1, rules.required, rules.highest);
    const std::vector<int> euros = distinct(data + 1 + rules.required, rules.euroRequired, rules.euroHighest);
    std::string drawnText;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        drawnText.append(i ? "," : "").append(std::to_string(numbers[i]));
    drawnText.push_back('+');
    for (std::size_t i = 0; i < euros.size(); ++i)
        drawnText.append(i ? "," : "").append(std::to_string(euros[i]));
    const std::string text(reinterpret_cast<const char*>(data) + 9, size - 9);
    fuzz::checkGrading({{"eurojackpot", drawnText}, rules.maxHits, true, 0}, text);
    const auto parsed = vexlo::parseDrawnRow(rules, drawnText);
    fuzz::require(std::holds_alternative<vexlo::DrawnRow>(parsed), "the drawn row is read", drawnText);
    const vexlo::DrawnRow& drawn = std::get<vexlo::DrawnRow>(parsed);

    // A row from the file's first bytes in the layouts a file may hold it in, and systems of more
    // numbers on either side.
    if (size < 9 + 16)
        return;
    const std::vector<int> played = distinct(data + 9, rules.required + 5, rules.highest);
    const std::vector<int> playedEuros = distinct(data + 9 + 10, rules.euroRequired + 4, rules.euroHighest);
    std::string layout = "A", marked, piped = "E", semicolons, labelled = "Rad;9", zeros = "B;";
    for (int i = 0; i < rules.required; ++i) {
        const std::string n = std::to_string(played[static_cast<std::size_t>(i)]);
        layout.append(",").append(n);
        marked.append(i ? " " : "").append(n);
        piped.append(" ").append(n);
        semicolons.append(i ? " " : "").append(n);
        labelled.append(";").append(n);
        zeros.append(i ? ";0" : "0").append(n);
    }
    marked.append(" +");
    piped.append("|");
    semicolons.append(" ;");
    for (int i = 0; i < rules.euroRequired; ++i) {
        const std::string e = std::to_string(playedEuros[static_cast<std::size_t>(i)]);
        layout.append(",").append(e);
        marked.append(" ").append(e);
        piped.append(i ? "," : "").append(e);
        semicolons.append(" ").append(e);
        labelled.append(";").append(e);
        zeros.append(";0").append(e);
    }
    // Padded past 32 bytes, a line is read a field at a time rather than all at once.
    const std::string padded = std::string(marked).append(32, ' ');
    fuzz::requireLayoutsAlike(rules, drawn, {layout, marked, piped, semicolons, labelled, zeros, padded});
    const auto more = static_cast<std::size_t>(data[9] % 3);
    const auto moreEuros = static_cast<std::size_t>(data[10] % 3);
    if (more + moreEuros > 0) {
        const auto from = [](const std::vector<int>& values, std::size_t count) {
            return std::vector<int>(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
        };
        fuzz::requireEuroSystemExpands(rules, drawn, from(played, static_cast<std::size_t>(rules.required) + more),
                                       from(playedEuros, static_cast<std::size_t>(rules.euroRequired) + moreEuros));
    }
}

} // namespace

// Byte 0 picks the game: odd Lotto, 2 (mod 4) Eurojackpot, else Måltips.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 9)
        return 0;
    if (data[0] % 4 == 2) {
        eurojackpot(data, size);
        return 0;
    }
    const bool lotto = data[0] & 1;
    const int highest = lotto ? 35 : 30;
    const int count = lotto ? 7 : 8;
    std::array<bool, 36> drawn{};
    std::string numbers;
    int taken = 0;
    for (int i = 0; i < 8 && taken < count; ++i) {
        const int number = 1 + data[1 + i] % highest;
        if (drawn[static_cast<std::size_t>(number)])
            continue;
        drawn[static_cast<std::size_t>(number)] = true;
        numbers += (taken++ ? "," : "") + std::to_string(number);
    }
    for (int number = 1; taken < count; ++number)
        if (!drawn[static_cast<std::size_t>(number)]) {
            drawn[static_cast<std::size_t>(number)] = true;
            numbers += "," + std::to_string(number);
            ++taken;
        }
    const std::string text(reinterpret_cast<const char*>(data) + 9, size - 9);
    fuzz::checkGrading({{lotto ? "lotto" : "maltips", numbers}, count, true, 0}, text);

    // Every line scores alike however it is assessed.
    const vexlo::Game game = lotto ? vexlo::Game::Lotto : vexlo::Game::Maltips;
    const vexlo::NumberScorer scorer(
        vexlo::readTicks(game, [&](int number) { return drawn[static_cast<std::size_t>(number)]; }), game);
    for (const std::string& line : fuzz::linesOf(text)) {
        const vexlo::NumberScorer::Score score = scorer.assess(line);
        const vexlo::NumberScorer::Score byFields = scorer.assessByFields(line);
        fuzz::require(score.hits == byFields.hits && score.regular == byFields.regular,
                      "a line scores as it does field by field", line);
    }

    // The same numbers in the layouts players' tools write, read by their fields.
    if (size >= 9 + 8) {
        std::vector<int> played;
        std::array<bool, 36> taken{};
        for (std::size_t i = 0; i < 8 && static_cast<int>(played.size()) < count; ++i) {
            const int number = 1 + data[9 + i] % highest;
            if (!taken[static_cast<std::size_t>(number)]) {
                taken[static_cast<std::size_t>(number)] = true;
                played.push_back(number);
            }
        }
        for (int number = highest; static_cast<int>(played.size()) < count; --number)
            if (!taken[static_cast<std::size_t>(number)]) {
                taken[static_cast<std::size_t>(number)] = true;
                played.push_back(number);
            }
        std::vector<int> ascending = played;
        std::sort(ascending.begin(), ascending.end());
        std::string layout = "A";
        std::string spaced = "A";
        std::string blanks;
        std::string zeros = "B;";
        std::string labelled = "Rad;9";
        for (std::size_t i = 0; i < ascending.size(); ++i) {
            layout += "," + std::to_string(ascending[i]);
            spaced += ", " + std::to_string(played[i]);
            blanks += (i ? " " : "") + std::to_string(played[i]);
            zeros += (i ? ";0" : "0") + std::to_string(played[i]);
            labelled += ";" + std::to_string(played[i]);
        }
        const vexlo::DrawnRow drawnRow{{}, vexlo::readTicks(game, [&](int number) { return drawn[static_cast<std::size_t>(number)]; }), {}};
        fuzz::requireLayoutsAlike(vexlo::rulesOf(game), drawnRow, {layout, spaced, blanks, zeros, labelled});

        // One to three numbers more: a system of every row of the game's count of them.
        std::vector<int> system = played;
        for (std::size_t i = 0; i < 3 && 9 + 8 + i < size && system.size() < played.size() + 1 + data[9] % 3; ++i) {
            const int number = 1 + data[9 + 8 + i] % highest;
            if (!taken[static_cast<std::size_t>(number)]) {
                taken[static_cast<std::size_t>(number)] = true;
                system.push_back(number);
            }
        }
        if (system.size() > played.size())
            fuzz::requireNumberSystemExpands(vexlo::rulesOf(game), drawnRow, system);
    }
    return 0;
}
