#pragma once
// The walk over a text's row lines that both kinds of game grade with.

#include "grading/Grading.h"

namespace vexlo {

// Grades every row line of a game's text, in order: `assess(rowNumber, line)` gives its score,
// which has hits and regular.
template <typename Assess>
Grades gradeRowLines(const LineSource& lines, Game game, int maxHits, GradingProgress* progress, Assess&& assess)
{
    const GameRules& rules = rulesOf(game);
    const std::size_t firstLine = rules.firstRowLine();
    Grades grades;
    grades.firstRow = rules.firstRow();
    grades.maxHits = maxHits;
    const std::size_t lineCount = lines.lineCount();
    if (progress)
        progress->begin(static_cast<std::int64_t>(lineCount));
    if (lineCount <= firstLine)
        return grades;
    grades.hits.resize(lineCount - firstLine);
    std::uint8_t* out = grades.hits.data();
    for (std::size_t i = firstLine; i < lineCount; ++i) {
        if (progress)
            progress->at(static_cast<std::int64_t>(i));
        const std::int64_t rowNumber = static_cast<std::int64_t>(i) + rules.lineZeroNumber;
        const LineView line = lines.line(i);
        const auto score = assess(rowNumber, line);
        *out++ = static_cast<std::uint8_t>(score.hits);
        if (!score.regular)
            grades.irregular.add(rowNumber, line.text);
    }
    return grades;
}

} // namespace vexlo
