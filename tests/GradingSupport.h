#pragma once
// Grading of lines held one string each, and the report line by line, for the grading tests.

#include "grading/Grading.h"
#include "rows/LineReader.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vexlo {

class StringLines : public LineSource {
public:
    explicit StringLines(std::span<const std::string> lines) : lines_(lines) {}
    std::size_t lineCount() const override { return lines_.size(); }
    LineView line(std::size_t index) const override { return {lines_[index]}; }

private:
    std::span<const std::string> lines_;
};

inline Grades gradePoolRows(std::span<const std::string> lines, const CorrectRow& correct, Game game, bool numbered,
                            GradingProgress* progress = nullptr)
{
    return gradeRows(StringLines(lines), rulesOf(game), DrawnRow{correct, {}, {}}, numbered, progress);
}

inline Grades gradeNumberRows(std::span<const std::string> lines, const TickedNumbers& ticks, Game game,
                              GradingProgress* progress = nullptr)
{
    return gradeRows(StringLines(lines), rulesOf(game), DrawnRow{{}, ticks, {}}, false, progress);
}

// Grades a file's bytes as vexlo-ratta reads them, a piece of `pieceBytes` at a time, with the runs
// of plain rows graded at once where `atOnce`; nothing where the reading failed.
inline std::optional<Grades> gradeFileBytes(const std::string& text, const GameRules& rules, const DrawnRow& drawn,
                                            std::size_t pieceBytes, bool atOnce = true)
{
    RowGrader grader(rules, drawn);
    grader.readUndecidedBytes();
    std::size_t at = 0;
    const ReadPiece read = [&](char* into, std::size_t room) -> long {
        const std::size_t n = std::min(room, text.size() - at);
        std::memcpy(into, text.data() + at, n);
        at += n;
        return long(n);
    };
    LineReader reader(pieceBytes);
    const auto line = [&](std::size_t, std::string_view bytes) { grader.line({bytes}); };
    const auto plain = [&](const char* from, const char* end) {
        const auto [stopped, lines] = atOnce ? grader.plainLines(from, end) : std::pair{from, std::size_t{0}};
        return LineReader::LinesTaken{stopped, lines};
    };
    if (!reader.run(read, line, plain))
        return std::nullopt;
    return grader.finish(reader.validUtf8());
}

// The report's lines, without their line breaks.
inline std::vector<std::string> reportLines(const Grades& grades, Game game)
{
    const RowText text = reportText(grades, rulesOf(game));
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < text.lineCount(); ++i)
        lines.emplace_back(text.lineText(i));
    return lines;
}

// The report line of one hit list: its label, then "n," for every row with that many hits.
inline std::string hitList(const Grades& grades, int hits)
{
    Grades alone = grades;
    alone.maxHits = std::max(grades.maxHits, hits);
    for (const std::string& line : reportLines(alone, Game::Lotto))  // every list once, in order
        if (line.starts_with(hitLabel(hits)))
            return line;
    return {};
}

} // namespace vexlo
