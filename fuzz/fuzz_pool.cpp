// Pool grading with the correct row taken from the input: byte 0 picks the pool game, the next 14
// bytes the signs (as many as it has matches), the rest is the row file.
#include "GradingProperties.h"

#include "FieldProperties.h"
#include "grading/Scorers.h"

#include <algorithm>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 15)
        return 0;
    std::vector<const vexlo::GameRules*> poolGames;
    for (const vexlo::GameRules& game : vexlo::Games)
        if (game.pool())
            poolGames.push_back(&game);
    const vexlo::GameRules& rules = *poolGames[data[0] % poolGames.size()];
    const std::string name(rules.name);
    const int matches = rules.matches;
    std::string correct;
    for (int match = 0; match < matches; ++match)
        correct += "1X2-"[data[1 + match] % 4];
    const std::string text(reinterpret_cast<const char*>(data) + 15, size - 15);
    fuzz::checkGrading({{"--ofullstandig", name, correct}, matches, rules.header, rules.lineZeroNumber}, text);

    // Each outcome of the open matches gives what grading the rows against its whole row gives.
    const auto open = std::count(correct.begin(), correct.end(), '-');
    if (open >= 1 && open <= 3 && text.size() < 4096) {
        const std::string& game = name;
        const fuzz::Run outcomes = fuzz::grade({"--utfall", game, correct, "-"}, text);
        fuzz::require(outcomes.status == vexlo::ExitDone, "outcomes are always counted", outcomes.err);
        std::vector<std::string> lines = fuzz::linesOf(outcomes.out);
        fuzz::require(lines.size() == 1 + static_cast<std::size_t>(std::pow(3, open)), "every outcome is listed");
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string whole = lines[i].substr(0, static_cast<std::size_t>(matches));
            const fuzz::Run graded = fuzz::grade({"--summering", game, whole, "-"}, text);
            // The summary starts with the levels that pay, from the highest.
            std::vector<std::string> summary = fuzz::linesOf(graded.out);
            if (!summary.empty() && (summary[0].empty() || summary[0][0] < '0' || summary[0][0] > '9'))
                summary.erase(summary.begin());  // the round the header names
            std::string levels = whole;
            const auto paid = static_cast<std::size_t>(rules.prizeLevels);
            for (std::size_t level = 0; level < paid && level < summary.size(); ++level)
                levels += "  " + summary[level];
            fuzz::require(lines[i] == levels, "an outcome counts as its row graded", lines[i] + " / " + levels);
        }
    }

    // Every line scores alike however its sign places are read.
    vexlo::CorrectRow row;
    for (int match = 1; match <= matches; ++match)
        row.choose(match, data[match] % 4);
    const vexlo::PoolScorer scorer(row, rules.game);
    for (const std::string& line : fuzz::linesOf(text))
        for (const bool utf8 : {true, false})
            for (const std::size_t firstSign : {std::size_t{0}, std::size_t{2}, std::size_t{5}}) {
                const vexlo::PoolScorer::Score score = scorer.assess(line, firstSign, utf8);
                const vexlo::PoolScorer::Score byPlaces = scorer.assessByPlaces(line, firstSign, utf8);
                fuzz::require(score.hits == byPlaces.hits && score.regular == byPlaces.regular,
                              "a line scores as it does place by place", line);
            }

    // The first bytes of the rows again, as signs: one row in the layouts players' tools write,
    // and a system of one to three signs per match.
    const vexlo::DrawnRow drawn{row, {}, {}};
    if (size >= 15 + static_cast<std::size_t>(matches)) {
        const std::uint8_t* const pick = data + 15;
        std::string signs;
        for (int m = 0; m < matches; ++m)
            signs += "1X2"[pick[m] % 3];
        std::string layout = rules.lead > 0 ? "E," : "";
        std::string spaced = "E";
        std::string blanks;
        std::string lower = "Rad 7";
        for (int m = 0; m < matches; ++m) {
            const char sign = signs[static_cast<std::size_t>(m)];
            layout += (m ? "," : "") + std::string(1, sign);
            spaced += ", " + std::string(1, sign);
            blanks += (m ? " " : "") + std::string(1, sign);
            lower += " " + std::string(1, sign == 'X' ? 'x' : sign);
        }
        fuzz::requireLayoutsAlike(rules, drawn, {layout, spaced, blanks, signs, lower, "17: " + spaced});

        std::vector<std::string> choices;
        for (int m = 0; m < matches; ++m) {
            const unsigned set = 1u + pick[m] % 7u;  // a non-empty set of 1, X and 2
            std::string choice;
            for (unsigned bit = 0; bit < 3; ++bit)
                if (set >> bit & 1)
                    choice += "1X2"[bit];
            choices.push_back(choice);
        }
        fuzz::requireSystemExpands(rules, drawn, choices, pick[0] & 0x80);
    }
    return 0;
}
