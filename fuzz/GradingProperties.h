#pragma once
// The properties both kinds of game share, checked on one set of arguments and rows.

#include "Properties.h"

namespace fuzz {

struct Game {
    std::vector<std::string> args;  // everything before the file
    int maxHits;
    bool header;                    // line 0 is no row
    std::int64_t firstNumber;       // the number of the first row
};

inline std::map<std::int64_t, int> hitsByRow(const Report& report)
{
    std::map<std::int64_t, int> hits;
    for (const auto& [count, rows] : report.rowsByHits)
        for (const std::int64_t row : rows)
            hits[row] = count;
    return hits;
}

inline void checkGrading(const Game& game, const std::string& text)
{
    std::vector<std::string> withInput = game.args;
    withInput.push_back("-");
    const Run run = grade(withInput, text);
    require(run.status == vexlo::ExitDone, "rows are always graded", run.err);

    const std::vector<std::string> lines = linesOf(text);
    const std::int64_t rows = static_cast<std::int64_t>(lines.size()) - (game.header && !lines.empty() ? 1 : 0);
    const Report report = readReport(run.out);
    requireEachRowOnce(report, game.firstNumber, game.firstNumber + rows - 1);
    for (const auto& [hits, numbers] : report.rowsByHits)
        require(hits <= game.maxHits, "no row has more right than there are to have");

    std::vector<std::string> summarised = withInput;
    summarised.insert(summarised.begin(), "--summering");
    const Run summary = grade(summarised, text);
    require(summary.status == vexlo::ExitDone && summary.err == run.err, "the summary is graded alike");
    // A system line counts all its rows, but its line number stands in one list.
    const bool systems = run.err.find("rättades som") != std::string::npos;
    if (!systems)
        requireSummaryMatches(summary.out, report, game.maxHits, rows);

    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        const Run again = grade(withInput, joined(lines, lineEnd));
        require(again.status == run.status && again.out == run.out && again.err == run.err,
                "CR LF, LF and CR line ends give the same report", lineEnd);
    }

    // The rows again after themselves: a row's hits do not depend on where it stands, nor on the
    // number in front of it.
    if (rows > 0) {
        std::vector<std::string> twice = lines;
        twice.insert(twice.end(), lines.begin() + (game.header ? 1 : 0), lines.end());
        const Run doubled = grade(withInput, joined(twice, "\n"));
        require(doubled.status == vexlo::ExitDone, "doubled rows are graded");
        const std::map<std::int64_t, int> hits = hitsByRow(readReport(doubled.out));
        const std::map<std::int64_t, int> once = hitsByRow(report);
        for (std::int64_t row = game.firstNumber; row < game.firstNumber + rows; ++row) {
            const auto first = hits.find(row);
            const auto second = hits.find(row + rows);
            require(first != hits.end() && second != hits.end() && first->second == second->second
                        && once.at(row) == first->second,
                    "a row has the same hits wherever it stands", std::to_string(row));
        }
    }
}

} // namespace fuzz
