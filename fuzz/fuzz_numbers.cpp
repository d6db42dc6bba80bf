// Number grading with the drawn numbers taken from the input: byte 0 picks the game, the next 8
// bytes the numbers, the rest is the row file.
#include "GradingProperties.h"

#include "entry/TickedNumbers.h"
#include "grading/Grading.h"
#include "grading/Scorers.h"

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
    fuzz::checkGrading({{lotto ? "lotto" : "maltips", numbers}, count, true, 1}, text);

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
    return 0;
}
