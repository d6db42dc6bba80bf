#pragma once
// The properties both kinds of game share, checked on one set of arguments and rows.

#include "Properties.h"

#include <cctype>

namespace fuzz {

struct Game {
    std::vector<std::string> args;  // everything before the file
    int maxHits;
    bool header;                    // line 0 is a header where it reads as no row
    std::int64_t lineZeroNumber;    // the number of line 0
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

    // The game the arguments name, for the names of its levels.
    const vexlo::GameRules* rules = nullptr;
    for (const std::string& arg : game.args)
        if (!rules)
            rules = vexlo::gameNamed(arg);
    const std::vector<std::string> lines = linesOf(text);
    const Report report = readReport(run.out, rules);
    const std::map<std::int64_t, int> once = hitsByRow(report);
    // Every line but the blank ones is a row; line 0 only where it is no header. A header file's
    // first line graded as a row is told; any other game's may be a header naming it.
    std::vector<std::int64_t> expected;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::int64_t row = game.lineZeroNumber + static_cast<std::int64_t>(i);
        if (blankLine(lines[i]))
            continue;
        if (i == 0 && game.header && run.err.find("Filen har ingen rubrikrad") == std::string::npos)
            continue;
        if (i == 0 && !game.header && once.count(row) == 0) {
            const std::size_t word = lines[0].find_first_not_of(" \t\"");
            require(word != std::string::npos && std::isalpha(static_cast<unsigned char>(lines[0][word])),
                    "only a header is left out", lines[0]);
            continue;
        }
        expected.push_back(row);
    }
    const auto rows = static_cast<std::int64_t>(expected.size());
    requireEachRowOnce(report, expected);
    for (const auto& [hits, numbers] : report.rowsByHits)
        require(hits <= game.maxHits, "no row has more right than there are to have");

    std::vector<std::string> summarised = withInput;
    summarised.insert(summarised.begin(), "--summering");
    const Run summary = grade(summarised, text);
    require(summary.status == vexlo::ExitDone && summary.err == run.err, "the summary is graded alike");
    // A system line counts all its rows, but its line number stands in one list.
    const bool systems = run.err.find("rättades som") != std::string::npos;
    if (!systems)
        requireSummaryMatches(summary.out, report, game.maxHits, rows, rules);

    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        const Run again = grade(withInput, joined(lines, lineEnd));
        require(again.status == run.status && again.out == run.out && again.err == run.err,
                "CR LF, LF and CR line ends give the same report", lineEnd);
    }

    // The lines again after themselves: a row's hits do not depend on where it stands, but for a
    // number before it that is its own number there.
    if (rows > 0) {
        std::vector<std::string> twice = lines;
        twice.insert(twice.end(), lines.begin(), lines.end());
        const Run doubled = grade(withInput, joined(twice, "\n"));
        require(doubled.status == vexlo::ExitDone, "doubled rows are graded");
        const std::map<std::int64_t, int> hits = hitsByRow(readReport(doubled.out, rules));
        const auto shift = static_cast<std::int64_t>(lines.size());
        for (const std::int64_t row : expected) {
            const std::string& line = lines[static_cast<std::size_t>(row - game.lineZeroNumber)];
            const bool ownNumber = [&] {
                for (const std::int64_t n : {row, row + 1, row + shift, row + shift + 1})
                    if (line.find(std::to_string(n)) != std::string::npos)
                        return true;
                return false;
            }();
            if (ownNumber || row == game.lineZeroNumber)
                continue;
            const auto first = hits.find(row);
            const auto second = hits.find(row + shift);
            require(first != hits.end() && second != hits.end() && first->second == second->second
                        && once.at(row) == first->second,
                    "a row has the same hits wherever it stands", std::to_string(row));
        }
    }
}

} // namespace fuzz
