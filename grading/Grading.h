#pragma once

#include "entry/CorrectRow.h"
#include "entry/Games.h"
#include "entry/TickedNumbers.h"
#include "rows/Numbering.h"
#include "rows/RowText.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo {

// Told of the walk over the lines, so a window can show it on its progress bar.
class GradingProgress {
public:
    virtual ~GradingProgress() = default;
    virtual void begin(std::int64_t lineCount) = 0;  // Min 0, Max lineCount
    virtual void at(std::int64_t lineIndex) = 0;     // once per graded line, ascending
};

// Graded lines that the game's rule cannot read as one single row: how many, the first few by
// their row numbers, and whether one of them is a mathematical system written as one line ("M…").
struct IrregularRows {
    static constexpr std::size_t Named = 5;
    std::int64_t count = 0;
    std::vector<std::int64_t> first;  // at most Named
    bool compactSystem = false;

    void add(std::int64_t row, std::string_view line);
};

// The outcome of one grading: the hit count of every graded row, in order. The hit lists of the
// report are written from it; nothing is kept per row but this one byte.
struct Grades {
    std::vector<std::uint8_t> hits;  // hits[i] belongs to row firstRow + i
    std::int64_t firstRow = 1;
    int maxHits = 0;                 // the report has a list for every count 0..maxHits
    IrregularRows irregular;

    std::int64_t rows() const { return static_cast<std::int64_t>(hits.size()); }
    // How many rows have each hit count, index = hits.
    std::vector<std::int64_t> rowCounts() const;
};

// The label of a hit count, e.g. "Tre ratt pa rader: ".
const std::string& hitLabel(int hits);
inline constexpr std::string_view RuleLine = "-------------------------------------------------------";
inline constexpr std::string_view ClosingHeading = "Mojliga vinstrader: ";

inline int poolMatches(Game game) { return rulesOf(game).matches; }  // 13 or 14

// Scores pool rows: a hit for each match whose correct sign stands at its place in the line.
class PoolScorer {
public:
    struct Score {
        int hits;
        bool regular;  // "1", "X" or "2" stands at the place of every match of the game
    };
    PoolScorer(const CorrectRow& correct, Game game);
    // Hits of a line whose first sign stands at character `firstSign`. Characters are UTF-8
    // characters when utf8, else bytes (a Windows-1252 text read as it is).
    Score assess(std::string_view line, std::size_t firstSign, bool utf8 = true) const;
    // The same for a line as a memo shows it, its number prefix included.
    Score assess(const LineView& line, std::size_t firstSign) const;
    // Where match 1's sign stands in the line of this row number.
    std::size_t firstSign(std::int64_t rowNumber, bool numbered) const;
    // The characters of a line its score depends on, from its start.
    std::size_t reach(std::size_t firstSign) const { return firstSign + 2 * static_cast<std::size_t>(matches_ - 1) + 1; }

private:
    struct WantedSign {
        std::size_t distance;  // characters after the first sign
        char sign;
    };
    WantedSign wanted_[CorrectRow::Matches]{};
    int wantedCount_ = 0;
    std::size_t lead_;
    int matches_;
    std::uint32_t placesBits_ = 0;  // the places of all the game's signs, from the first
    // The wanted signs laid out as in a plain row, to compare sixteen characters at a time.
    char pattern_[32]{};
    std::uint32_t patternBits_ = 0;
};

// Scores number rows: how many of the ticked numbers stand in the line.
class NumberScorer {
public:
    struct Score {
        int hits;
        // The line is a first field, then the game's count of numbers after commas, each written
        // plainly and within the game's range.
        bool regular;
    };
    NumberScorer(const TickedNumbers& ticks, Game game);
    Score assess(std::string_view line) const;
    bool regular(std::string_view line) const { return assess(line).regular; }
    int maxHits() const { return maxHits_; }
    // The same, a field after a comma at a time: the way every line is assessed where the faster
    // way for short lines does not apply, and the measure that way is tested against.
    Score assessByFields(std::string_view line) const;

private:
    Score assessShort(const char* line, std::size_t size) const;  // size at most 32

    // No number above this counts in a line: two digits count only up to it.
    static constexpr int HighestInLine = 35;
    std::uint64_t tickedMask_ = 0;
    // The ticked numbers a line can hold, ascending, each sixteen times over.
    alignas(16) std::uint8_t ticked_[HighestInLine][16]{};
    int tickedCount_ = 0;
    int maxHits_ = 0;
    GameRules rules_;
};

// Grades the lines of a row memo (or a row file) against the correct row.
// numbered: every line starts with its number prefix.
Grades gradePoolRows(const LineSource& lines, const CorrectRow& correct, Game game, bool numbered,
                     GradingProgress* progress = nullptr);
// The header line, on games that have one, is passed over; every other line is searched for each ticked number.
Grades gradeNumberRows(const LineSource& lines, const TickedNumbers& ticks, Game game,
                       GradingProgress* progress = nullptr);

// The same over lines held one string each.
class StringLines : public LineSource {
public:
    explicit StringLines(std::span<const std::string> lines) : lines_(lines) {}
    std::size_t lineCount() const override { return lines_.size(); }
    LineView line(std::size_t index) const override { return {lines_[index]}; }
private:
    std::span<const std::string> lines_;
};

inline Grades gradePoolRows(std::span<const std::string> lines, const CorrectRow& correct, Game game,
                            bool numbered, GradingProgress* progress = nullptr)
{
    return gradePoolRows(StringLines(lines), correct, game, numbered, progress);
}
inline Grades gradeNumberRows(std::span<const std::string> lines, const TickedNumbers& ticks, Game game,
                              GradingProgress* progress = nullptr)
{
    return gradeNumberRows(StringLines(lines), ticks, game, progress);
}

// Receives a report in pieces, in order.
using ReportSink = std::function<void(std::string_view)>;

// The report of 36 (Supertoto 38) lines, or of 15 (Måltips 17) lines, each ending in "\n".
void writePoolReport(const Grades& grades, Game game, const ReportSink& sink);
void writeNumberReport(const Grades& grades, Game game, const ReportSink& sink);
// The report as the text of a result memo.
RowText poolReportText(const Grades& grades, Game game);
RowText numberReportText(const Grades& grades, Game game);
// The report's lines one by one.
std::vector<std::string> poolReport(const Grades& grades, Game game);
std::vector<std::string> numberReport(const Grades& grades, Game game);
// One hit list as its report line: the label, then "n," for every row with that many hits.
std::string hitList(const Grades& grades, int hits);

// What the player is told after the report when some lines were not single rows.
std::string irregularRowsWarning(const IrregularRows& irregular);

// Whether a file's first line, which the game takes as its header, reads as a played row.
bool headerLooksLikeRow(std::string_view firstLine, Game game);
// What the player is told when it does; `header` names a header line such as "Stryktipset".
std::string headerRowWarning(std::string_view header);
// A header line a file of the game may start with, such as "Stryktipset".
std::string_view headerExample(Game game);
inline constexpr const char* WarningCaption = "Rättning!";

// The incomplete-row refusal of the pool games.
extern const char* const IncompleteRowMessage;
// "Rättning!!" when match 1 is the first without a sign, "Rättning!" otherwise.
const char* incompleteRowCaption(int firstMatchWithoutSign);


} // namespace vexlo
