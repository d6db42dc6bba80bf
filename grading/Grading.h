#pragma once
// Grading for every game through one interface: what a game is graded against, whether it may be
// graded, the one walk over its rows and the report. Which kind of game it is, is looked up here
// and nowhere above this layer.

#include "entry/CorrectRow.h"
#include "entry/Games.h"
#include "entry/TickedNumbers.h"
#include "grading/Outcomes.h"
#include "grading/RoundHeader.h"
#include "rows/Block.h"
#include "rows/RowText.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vexlo {

// Told of the walk over the lines, so a window can show it on its progress bar.
class GradingProgress {
public:
    virtual ~GradingProgress() = default;
    virtual void begin(std::int64_t lineCount) = 0;  // Min 0, Max lineCount
    // Told of graded lines, ascending: of every line, or where step() is more than 1, of one at
    // least every step() lines, and of the last.
    virtual void at(std::int64_t lineIndex) = 0;
    virtual std::int64_t step() const { return 1; }
    virtual bool canceled() const { return false; }
};

// What the rows are graded against: the correct row's signs on the pool games, the drawn numbers
// on the number games. Each game reads its own part.
struct DrawnRow {
    CorrectRow signs;
    TickedNumbers numbers;
    TickedNumbers euroNumbers;  // the drawn euro numbers, on the games that draw them
};

// Why a game cannot be graded as entered: the message and its caption.
struct Refusal {
    std::string text;
    std::string caption;
};

// Lines named in a notice: how many, and the first few by their row numbers.
struct NamedLines {
    static constexpr std::size_t Named = 5;
    std::int64_t count = 0;
    std::vector<std::int64_t> first;  // at most Named

    void add(std::int64_t row)
    {
        ++count;
        if (first.size() < Named)
            first.push_back(row);
    }
};

// Graded lines that the game's rule cannot read as one single row, named as in a notice, and
// whether one of them looks like a mathematical system written as one line ("M…").
struct IrregularRows : NamedLines {
    bool compactSystem = false;

    void add(std::int64_t row, std::string_view line);
};


// A system line's rows at the levels the game pays, the highest level first: room for the most
// levels any game pays.
using PrizeLevelRows = std::array<std::int64_t, MostPrizeLevels>;

// Lines that are systems, each standing for many single rows: mathematical systems of signs on the
// pool games, lines of more numbers than a row has on the number games.
struct SystemLines {
    static constexpr std::size_t Named = 5;
    std::int64_t count = 0;
    std::int64_t rows = 0;                                    // the single rows of them all
    std::vector<std::pair<std::int64_t, std::int64_t>> first;  // at most Named: line's row number, its rows
    // The lines holding rows at the levels the game pays: how many, and
    // the first Listed of them with their rows per level, the highest level first.
    struct AtPrizeLevels {
        static constexpr std::size_t Listed = 1000;
        std::int64_t count = 0;
        std::vector<std::pair<std::int64_t, PrizeLevelRows>> first;
    } atPrizeLevels;
};

// Rows at the level tilläggsnummer split, on the games that draw them: the numbers of a row or a
// system (bit n: number n), and how many of its rows have that many right besides one of its other
// numbers (1 for a single row). rows · (its numbers among the tilläggsnummer) hold one.
struct ExtraLevelRows {
    std::uint64_t numbers = 0;
    std::int64_t rows = 1;
    std::int64_t row = 0;  // its number in the report
};

// The outcome of one grading: the hit count of every graded line, in order. The hit lists of the
// report are written from it; nothing is kept per line but this one byte. A system line's byte is
// the most hits any of its rows has; its rows are counted by their hits in systemCounts.
struct Grades {
    // The byte of a line that is no row (nothing but blanks): in no list, not counted.
    static constexpr std::uint8_t NoRow = 0xFF;
    // One byte a row, in memory that does not fault page by small page as it fills.
    using Hits = std::vector<std::uint8_t, PageAllocator<std::uint8_t>>;
    Hits hits;  // hits[i] belongs to row firstRow + i
    std::int64_t firstRow = 1;
    int maxHits = 0;                 // the report has a list for every count 0..maxHits
    bool ofNumbers = false;          // a number game's lines: the notices speak of numbers
    IrregularRows irregular;         // lines graded at the fixed places though no single row
    NamedLines byFields;             // lines read by their fields, not at the fixed places
    SystemLines systems;
    // By hit count: the rows of the system lines, less the one row each line's byte counts.
    std::vector<std::int64_t> systemCounts;
    std::int64_t noRows = 0;         // lines in hits that are no rows (NoRow)
    bool noHeader = false;           // the file's first line, where a header belongs, was graded as a row
    RoundHeader header;              // what the header line tells of the round, where it has fields
    std::vector<ExtraLevelRows> atExtraLevel;
    // What every outcome of the matches without a sign gives, where the grader was asked to count it.
    OutcomeTable outcomes;

    // The single rows graded: a system line counts all the rows it stands for.
    std::int64_t rows() const
    {
        return static_cast<std::int64_t>(hits.size()) - noRows + systems.rows - systems.count;
    }
    // The lines graded as rows, a system line as one.
    std::int64_t rowLines() const { return static_cast<std::int64_t>(hits.size()) - noRows; }
    // How many single rows have each hit count, index = hits.
    std::vector<std::int64_t> rowCounts() const;
};

class LineScorer;
class PoolScorer;
class NumberScorer;
struct FieldRow;
struct LineScore;

// Grades a game's lines one at a time, in order from line 0, and keeps the one result per row and
// the lines that are no single row. The window hands it the lines of a row memo, vexlo-ratta the
// lines of a file as they are read.
class RowGrader {
public:
    // numbered: the lines show their number prefixes (pool games find their signs after them).
    RowGrader(const GameRules& game, const DrawnRow& drawn, bool numbered = false);
    ~RowGrader();
    RowGrader(const RowGrader&) = delete;
    RowGrader& operator=(const RowGrader&) = delete;

    // Room for this many rows, made at once.
    void expectRows(std::size_t rows);
    // Counts besides, on the pool games, what every outcome of the matches without a sign gives
    // (with every match played, the one outcome). Before the first line.
    void countOutcomes();
    // The lines come as a file's bytes, UTF-8 or Windows-1252, which is known only once the whole
    // file is read: where the two readings score a line differently both are kept. Before the first line.
    void readUndecidedBytes() { undecided_ = true; }
    // The next line: UTF-8 text, or a file's bytes after readUndecidedBytes().
    void line(const LineView& line)
    {
        if (undecided_)
            undecidedLine(line.text);
        else
            utf8Line(line);
    }
    // Grades the plain rows among undecided bytes from `from`, the start of a line that is not the
    // first, up to the first line that is no plain row or whose break is not found before `end`:
    // gives where that line starts, and how many lines were graded. Those lines grade as line()
    // grades them, only at once.
    std::pair<const char*, std::size_t> plainLines(const char* from, const char* end);
    // Whether the game's plain rows are graded so at all.
    bool gradesPlainLines() const { return plainPool_ || plainNumbers_; }
    // The same for UTF-8 lines held in a row text, from its line `from`, at most `count` of them,
    // shown under numbers from `firstNumber` (-1 for none): how many lines were graded. Where
    // `scored` is given, it holds each line's plainHits, worked out beforehand.
    std::size_t plainLines(const RowText& rows, std::size_t from, std::size_t count, std::int64_t firstNumber,
                           const std::int8_t* scored = nullptr);
    // A plain row's hits, scored at once where the kind can; else -1, and the line is read the
    // long way. Nothing changes in the grader: other threads may ask while it grades.
    int plainHits(std::string_view text) const;
    // The grades; `utf8` says which reading holds for undecided bytes.
    Grades finish(bool utf8 = true);

private:
    void utf8Line(const LineView& line);
    void undecidedLine(std::string_view bytes);
    void record(std::int64_t row, int hits, bool regular, std::string_view line);
    void pushNoRow()
    {
        grades_.hits.push_back(Grades::NoRow);
        ++grades_.noRows;
    }
    // Line 0 where a header belongs (or may stand): whether it is graded as a row.
    bool firstLineIsRow(std::string_view text);
    // A row's hits; at the level tilläggsnummer split, its numbers too.
    void push(int hits, std::string_view line, std::int64_t row)
    {
        grades_.hits.push_back(static_cast<std::uint8_t>(hits));
        if (hits == extraLevel_)
            noteExtraLevel(line, row);
    }
    void noteExtraLevel(std::string_view line, std::int64_t row);
    // A line the layout did not read as one row, or marked as a system: by its fields where it can.
    // placeSigns: the signs at the line's places, where outcomes are counted.
    void recordByFields(std::int64_t row, LineScore score, std::string_view text, std::uint64_t placeSigns);
    void recordSystem(std::int64_t row, const FieldRow& fields, std::string_view text);
    void notePrizeLevels(std::int64_t row, const FieldRow& fields);
    // The line's rows under every outcome of the open matches, from the signs it was graded by.
    OutcomeCounter::Line outcomeLine(const FieldRow& graded, std::uint64_t signs) const;
    OutcomeCounter::Line outcomeLine(const FieldRow& graded, std::string_view byFields, std::int64_t row) const;
    void countOutcome(const OutcomeCounter::Line& line)
    {
        if (outcomes_)
            outcomes_->add(line);
    }

    const GameRules& game_;
    DrawnRow drawn_;
    std::unique_ptr<LineScorer> scorer_;
    std::unique_ptr<OutcomeCounter> outcomes_;
    const PoolScorer* plainPool_ = nullptr;
    const NumberScorer* plainNumbers_ = nullptr;
    bool numbered_;
    // Lines whose readings add differently to the outcomes: the UTF-8 reading's and the other's.
    std::vector<std::pair<OutcomeCounter::Line, OutcomeCounter::Line>> windows1252Outcomes_;
    int extraLevel_;
    bool undecided_ = false;
    std::size_t index_ = 0;
    Grades grades_;
    // Where the readings of undecided lines differ: the row's place and its hits as Windows-1252.
    std::vector<std::pair<std::size_t, std::uint8_t>> windows1252Hits_;
    IrregularRows windows1252Irregular_;  // grades_.irregular holds the UTF-8 reading's
    NamedLines windows1252ByFields_;      // grades_.byFields holds the UTF-8 reading's
    // The system lines by their shape (how many matches one sign in one, two or three hits): the
    // sum of their other factors.
    static constexpr std::size_t ShapeSide = CorrectRow::Matches + 1;  // 0 to every match
    static constexpr std::size_t SystemShapes = ShapeSide * ShapeSide * ShapeSide;
    static std::size_t shapeOf(const int (&hitBy)[4]);
    std::vector<std::int64_t> systemFactors_;
    // Number systems by their count of numbers and of drawn numbers among them: how many lines.
    static constexpr std::size_t NumberSide = 64;
    std::vector<std::int64_t> numberSystems_;
};

// How many of the rows at the game's extra level hold one of the tilläggsnummer (bit n: number n).
std::int64_t rowsWithExtraNumbers(const std::vector<ExtraLevelRows>& atExtraLevel, std::uint64_t extraNumbers);
inline std::int64_t rowsWithExtraNumbers(const Grades& grades, std::uint64_t extraNumbers)
{
    return rowsWithExtraNumbers(grades.atExtraLevel, extraNumbers);
}
// The same by the rows' numbers: each row or system that holds any, with how many of its rows do.
std::vector<std::pair<std::int64_t, std::int64_t>> rowNumbersWithExtraNumbers(const std::vector<ExtraLevelRows>& atExtraLevel,
                                                                              std::uint64_t extraNumbers);
// "rad 4, 9 och 17 (7 rader)": rows named as a notice names them.
std::string namedRows(const std::vector<std::pair<std::int64_t, std::int64_t>>& rows);
// The tilläggsnummer as typed ("4,9,17,28"), four of 1..35, none among the drawn numbers; or why not.
std::variant<std::uint64_t, std::string> parseExtraNumbers(const GameRules& game, const DrawnRow& drawn,
                                                           std::string_view text);

// Whether the game can be graded with what was entered; `incompleteAllowed` lets a pool game be
// graded before every match has a result.
std::optional<Refusal> refusalOf(const GameRules& game, const DrawnRow& drawn, bool incompleteAllowed);

// The correct row as typed on the command line ("1X2-…" or "1,5,12,…"), or why it is none.
std::variant<DrawnRow, std::string> parseDrawnRow(const GameRules& game, std::string_view text);
// The correct row as a player types or pastes it into the window: "1X21X21X21X21", "1,X,2,…" or
// "1 X 2 …" ("-" for a match without a result, "x" as "X"), or the drawn numbers "3,8,14,…" or
// "3 8 14 …", exactly the game's count; or why it is none.
std::variant<DrawnRow, std::string> parsePastedRow(const GameRules& game, std::string_view text);
// The correct row's signs, "-" for a match without one, on the pool games; empty elsewhere.
std::string correctRowText(const GameRules& game, const DrawnRow& drawn);
// The drawn numbers in ascending order, on the number games; empty elsewhere.
std::vector<int> drawnNumbers(const GameRules& game, const DrawnRow& drawn);
// The drawn euro numbers in ascending order, on the games that draw them; empty elsewhere.
std::vector<int> drawnEuroNumbers(const GameRules& game, const DrawnRow& drawn);
// The drawn row as it is typed on the command line and pasted: "1X2-…", "1,5,12,…" or
// "3,8,14,19,22+5,9".
std::string drawnRowText(const GameRules& game, const DrawnRow& drawn);
// What the rows were graded against, for the player: "1X2-…" or "1, 5, 12, …".
std::string drawnRowDescription(const GameRules& game, const DrawnRow& drawn);
// How the correct row of each kind of game is written on the command line: lines of its help.
std::string drawnRowUsage();
// Whether matches are left without a sign: the round is still being played.
bool matchesOpen(const GameRules& game, const DrawnRow& drawn);
// What the drawn row is called where it heads a kept report: "Rätt rad" or "Dragna nummer".
std::string_view drawnRowLabel(const GameRules& game);
// Whether what every outcome of the open matches gives is counted for the game; the games where
// it is, as "a och b".
bool countsOutcomes(const GameRules& game);
std::string gamesCountingOutcomes();

// Grades every line of a row memo (or a row text) against the drawn row.
// With `outcomes`, counts what every outcome of the matches without a sign gives, too; a progress
// that is canceled ends the walk early, and the grades are then of the lines walked.
Grades gradeRows(const LineSource& lines, const GameRules& game, const DrawnRow& drawn, bool numbered = false,
                 GradingProgress* progress = nullptr, bool outcomes = false);

// Receives a report in pieces, in order.
using ReportSink = std::function<void(std::string_view)>;

// The report: every hit list with rule lines, and on the pool games the closing block of the lists
// that may have won; each line ends in "\n".
void writeReport(const Grades& grades, const GameRules& game, const ReportSink& sink);
// The report as the text of a result memo.
RowText reportText(const Grades& grades, const GameRules& game);
// The same report written the plain way, every row number by std::to_string: the reference the
// fast writer of the hit lists is tested against. Not for use where speed counts.
std::string plainReportText(const Grades& grades, const GameRules& game);

// The label of a hit count, e.g. "Tre ratt pa rader: ".
const std::string& hitLabel(int hits);
// The label of a level's list in the game's report: hitLabel where a level is a count of right,
// "5+2 ratt pa rader: " where the game names its levels ("Ingen vinst pa rader: " for level 0).
std::string listLabel(const GameRules& game, int level);

// How the texts name a level of a game: its count of right ("13", as in "13 rätt"), or where the
// game names its levels, the level's name ("5+2"); empty for such a game's level 0, the rows that
// win nothing. Every place that names a level names it by this.
std::string levelName(const GameRules& game, int level);
// The level as a line of the summary or the winnings starts: "13 rätt", "5+2 rätt", "Ingen vinst".
std::string levelHeading(const GameRules& game, int level);
// The level a name given by the player stands for ("13", "5+2", blanks around "+" allowed), or -1
// where the game has no level of that name. Level 0 of a game that names its levels has none.
int levelNamed(const GameRules& game, std::string_view name);
// Whether the game names its levels rather than counting its right.
inline bool namesLevels(const GameRules& game) { return !game.levelNames.empty(); }
inline constexpr std::string_view RuleLine = "-------------------------------------------------------";
inline constexpr std::string_view ClosingHeading = "Mojliga vinstrader: ";

// What the player is told after the report when some lines were not single rows.
std::string irregularRowsWarning(const IrregularRows& irregular, bool ofNumbers = false);
// Everything the player is told after the report about its lines: those read by their fields, the
// systems and the lines that are no single row; empty when there is nothing to tell.
std::string gradingNotice(const Grades& grades);

// Whether a line holds nothing but blanks and tabs (after any number prefix "n: "): it is no row.
bool isBlankLine(std::string_view line);
// How the grader reads a line of a game: no row, one single row, or a system of many.
enum class LineReading { NoRow, Row, System };
LineReading readingOf(std::string_view line, const GameRules& game, std::int64_t row);
// Whether a line is a played row (or a system) of the game in any layout the grader reads; `row` is
// the number the line gets.
inline bool readsAsRow(std::string_view line, const GameRules& game, std::int64_t row)
{
    return readingOf(line, game, row) != LineReading::NoRow;
}
// Whether a line's first word names this game (one of its header words, in any case of ASCII
// letters) or, with `orRound`, a round ("Supertoto omgång 12", "Omg 12").
bool isHeaderOf(std::string_view line, const GameRules& game, bool orRound = true);
// The rows a file of these lines holds, as the tab's count shows them: every line but those of
// nothing but blanks, and but line 0 where it is a header and no row.
std::int64_t rowLineCount(const LineSource& lines, const GameRules& game);
// The game a row file's content names: a header line whose first word names it ("Stryktipset",
// "Europatipset", "Lotto", "Måltips", in any case); else, where the first line that is not blank
// (or the one after a header that names no game) is a row or a system of one game, that game, the
// game of the longer rows first. nullptr when the content names none.
const GameRules* gameNamedBy(const RowText& rows);
// What the player is told when a file names no game and opens on the tab shown.
std::string noGameNamedMessage(std::string_view tabCaption);
// A count as running text writes it: above 9 999 grouped in threes with a space ("12 345").
std::string groupedCount(std::int64_t count);
// A small count as running text writes it ("fyra"); above twelve in digits.
std::string countWord(int count);
// Running text broken into lines of at most `width` characters at its blanks (a longer word stands
// alone), each but the first indented by `indent` blanks, each ending in "\n". The first line
// counts as already indented.
std::string wrappedText(std::string_view text, std::size_t indent, std::size_t width = 76);
inline constexpr const char* WarningCaption = "Rättning!";

// The incomplete-row refusal of the pool games, and the same on the command line, where the box is
// the option --ofullstandig.
extern const char* const IncompleteRowMessage;
extern const char* const IncompleteRowCommandLineMessage;
// "Rättning!!" when match 1 is the first without a sign, "Rättning!" otherwise.
const char* incompleteRowCaption(int firstMatchWithoutSign);

} // namespace vexlo
