// Number grading with the drawn numbers taken from the input: byte 0 picks the game, the next 8
// bytes the numbers, the rest is the row file.
#include "GradingProperties.h"

#include "entry/TickedNumbers.h"
#include "grading/Grading.h"
#include "FieldProperties.h"
#include "grading/Scorers.h"

#include <algorithm>
#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 9)
        return 0;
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
        const vexlo::DrawnRow drawnRow{{}, vexlo::readTicks(game, [&](int number) { return drawn[static_cast<std::size_t>(number)]; })};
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
