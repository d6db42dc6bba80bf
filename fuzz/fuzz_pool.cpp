// Pool grading with the correct row taken from the input: byte 0 picks the game, the next 14
// bytes the signs, the rest is the row file.
#include "GradingProperties.h"

#include "grading/Scorers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 15)
        return 0;
    const bool supertoto = data[0] & 1;
    const int matches = supertoto ? 14 : 13;
    std::string correct;
    for (int match = 0; match < matches; ++match)
        correct += "1X2-"[data[1 + match] % 4];
    const std::string text(reinterpret_cast<const char*>(data) + 15, size - 15);
    fuzz::checkGrading({{"--ofullstandig", supertoto ? "supertoto" : "stryk", correct}, matches, !supertoto,
                        1},
                       text);

    // Every line scores alike however its sign places are read.
    vexlo::CorrectRow row;
    for (int match = 1; match <= matches; ++match)
        row.choose(match, data[match] % 4);
    const vexlo::Game game = supertoto ? vexlo::Game::Supertoto : vexlo::Game::Stryk;
    const vexlo::PoolScorer scorer(row, game);
    for (const std::string& line : fuzz::linesOf(text))
        for (const bool utf8 : {true, false})
            for (const std::size_t firstSign : {std::size_t{0}, std::size_t{2}, std::size_t{5}}) {
                const vexlo::PoolScorer::Score score = scorer.assess(line, firstSign, utf8);
                const vexlo::PoolScorer::Score byPlaces = scorer.assessByPlaces(line, firstSign, utf8);
                fuzz::require(score.hits == byPlaces.hits && score.regular == byPlaces.regular,
                              "a line scores as it does place by place", line);
            }
    return 0;
}
