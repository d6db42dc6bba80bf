#include "grading/GameGrading.h"
#include "grading/Grading.h"
#include "grading/Scorers.h"
#include "GradingSupport.h"
#include "PageEdgeLines.h"
#include "Printing.h"
#include "NumberedLines.h"
#include "rows/LineReader.h"
#include "rows/LineStore.h"
#include "rows/RowFile.h"
#include "rows/Utf8.h"

#include <doctest/doctest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace vexlo;

namespace {

// One character per match from match 1: "1", "X", "2", or "-" for a match without a sign.
CorrectRow correctRow(std::string_view signs)
{
    CorrectRow row;
    for (std::size_t i = 0; i < signs.size(); ++i) {
        const char s = signs[i];
        row.choose(static_cast<int>(i) + 1, s == '1' ? 0 : s == 'X' ? 1 : s == '2' ? 2 : 3);
    }
    return row;
}

// a followed by b.
std::string joined(std::string_view a, std::string_view b)
{
    return std::string(a).append(b);
}

std::vector<std::string> fixtureLines(const std::string& name)
{
    const OpenedRows read = readRowText((std::filesystem::path(VEXLO_FIXTURES) / name).string());
    INFO(read.error);
    REQUIRE(read.ok);
    return splitLines(read.rows.text());
}

// The hit count under which a row number is listed, or -1 when it is in no list.
int listedUnder(const Grades& hits, std::int64_t rowNumber)
{
    const std::string entry = std::to_string(rowNumber) + ",";
    for (size_t k = 0; k < std::size_t(hits.maxHits) + 1; ++k) {
        const std::string list = hitList(hits, int(k));
        const std::string body = list.substr(hitLabel(int(k)).size());
        // Entries are "n," one after another; match whole entries only.
        size_t at = 0;
        while ((at = body.find(entry, at)) != std::string::npos) {
            if (at == 0 || body[at - 1] == ',')
                return int(k);
            ++at;
        }
    }
    return -1;
}

const std::string Rule = "-------------------------------------------------------";

std::vector<std::string> strykLabelsOnly()
{
    return {"Noll ratt pa rader: ", Rule, "Ett ratt pa rader: ", Rule, "Tva ratt pa rader: ", Rule,
            "Tre ratt pa rader: ", Rule, "Fyra ratt pa rader: ", Rule, "Fem ratt pa rader: ", Rule,
            "Sex ratt pa rader: ", Rule, "Sju ratt pa rader: ", Rule, "Atta ratt pa rader: ", Rule,
            "Nio ratt pa rader: ", Rule, "Tio ratt pa rader: ", Rule, "Elva ratt pa rader: ", Rule,
            "Tolv ratt pa rader: ", Rule, "Tretton ratt pa rader: ", Rule,
            Rule, "Mojliga vinstrader: ", Rule,
            "Tio ratt pa rader: ", "Elva ratt pa rader: ", "Tolv ratt pa rader: ", "Tretton ratt pa rader: ",
            Rule};
}

std::vector<std::string> supertotoLabelsOnly()
{
    return {"Noll ratt pa rader: ", Rule, "Ett ratt pa rader: ", Rule, "Tva ratt pa rader: ", Rule,
            "Tre ratt pa rader: ", Rule, "Fyra ratt pa rader: ", Rule, "Fem ratt pa rader: ", Rule,
            "Sex ratt pa rader: ", Rule, "Sju ratt pa rader: ", Rule, "Atta ratt pa rader: ", Rule,
            "Nio ratt pa rader: ", Rule, "Tio ratt pa rader: ", Rule, "Elva ratt pa rader: ", Rule,
            "Tolv ratt pa rader: ", Rule, "Tretton ratt pa rader: ", Rule, "Fjorton ratt pa rader: ", Rule,
            Rule, "Mojliga vinstrader: ", Rule,
            "Elva ratt pa rader: ", "Tolv ratt pa rader: ", "Tretton ratt pa rader: ", "Fjorton ratt pa rader: ",
            Rule};
}

class Recorder : public GradingProgress {
public:
    void begin(std::int64_t lineCount) override { calls.push_back(std::string("begin ").append(std::to_string(lineCount))); }
    void at(std::int64_t lineIndex) override { calls.push_back(std::to_string(lineIndex)); }
    std::vector<std::string> calls;
};

// Report lines by their index.
using ReportLines = std::map<int, std::string>;

const char* const AllStryk = "1X21X21X21X21";
const char* const AllSupertoto = "1X21X21X21X21X";
const std::string StrykSigns = "1,X,2,1,X,2,1,X,2,1,X,2,1";       // every sign of AllStryk
const std::string SupertotoSigns = "1,X,2,1,X,2,1,X,2,1,X,2,1,X";  // every sign of AllSupertoto

} // namespace

namespace vexlo {

// A system's reading as a failed check shows it.
std::ostream& operator<<(std::ostream& out, const PoolSystemRows& read)
{
    return out << "{hits " << read.hits << ", rows " << read.rows << ", hit by " << read.hitBy[0] << ' ' << read.hitBy[1]
               << ' ' << read.hitBy[2] << ' ' << read.hitBy[3] << ", missing " << read.missing << '}';
}

} // namespace vexlo

// Stryk rows: 13 hits, five "1" right, four "2" right, all but match 13 right.
// Supertoto rows: all 14 right, lower-case "x" everywhere (read by its fields, where "x" is
// "X": five right), all but match 14 right.
TEST_CASE("fixture report")
{
    struct Fixture {
        std::string name;
        Game game;
        std::string fixture;
        std::string correct;
        ReportLines lists;  // report lines that hold rows
    };
    const ReportLines stryk{{8, "Fyra ratt pa rader: 3,"},     {10, "Fem ratt pa rader: 2,"},
                            {24, "Tolv ratt pa rader: 4,"},    {26, "Tretton ratt pa rader: 1,"},
                            {33, "Tolv ratt pa rader: 4,"},    {34, "Tretton ratt pa rader: 1,"}};
    const ReportLines supertoto{{10, "Fem ratt pa rader: 2,"},     {26, "Tretton ratt pa rader: 3,"},
                                {28, "Fjorton ratt pa rader: 1,"}, {35, "Tretton ratt pa rader: 3,"},
                                {36, "Fjorton ratt pa rader: 1,"}};
    const Fixture fixtures[] = {{"stryk", Game::Stryk, "pool_stryk.txt", AllStryk, stryk},
                                {"supertoto", Game::Supertoto, "pool_supertoto.txt", AllSupertoto, supertoto}};
    for (const bool numbered : {false, true}) {
        for (const Fixture& f : fixtures) {
            const std::string name = f.name + (numbered ? ", numbered" : ", plain");
            CAPTURE(name);
            auto lines = fixtureLines(f.fixture);
            if (numbered)
                lines = numberLines(lines, rulesOf(f.game).lineZeroNumber);
            const Grades hits = gradePoolRows(lines, correctRow(f.correct), f.game, numbered);
            std::vector<std::string> expected = f.game == Game::Stryk ? strykLabelsOnly() : supertotoLabelsOnly();
            for (const auto& [index, line] : f.lists)
                expected.at(std::size_t(index)) = line;
            CHECK(reportLines(hits, f.game) == expected);
            CHECK(hits.rowCounts()[std::size_t(rulesOf(f.game).matches)] == std::int64_t(1));
        }
    }
}

TEST_CASE("the memo's numbered lines grade as shown")
{
    // The memo keeps a file's lines as they are and shows "n: " before each; lines inserted or
    // removed above move the lines after them, which keep their numbers. Graded from the stored
    // text with their numbers, every line must read as the same line written out as shown.
    std::string file = "Stryktipset\n";
    for (int row = 1; row <= 14; ++row)
        file += row % 3 == 0 ? "E,1,X,2,1,X,2,1,X,2,1,X,2,1\n" : row % 3 == 1 ? "E,1,X,2,1,X,2,1,X,X,X,X,X,1\n"
                                                           : "E,2,2,2,2,2,2,2,2,2,2,2,2,2\n";
    struct Edit {
        const char* name;
        LineStore::Pos from, to;
        const char* text;
    };
    const Edit edits[] = {
        {"as read", {}, {}, ""},
        {"three lines inserted: 9 shown at row 12", {2, 0}, {2, 0}, "E,1,X,2,1,X,2,1,X,2,1,X,2,1\n1\n\n"},
        {"one line inserted: 9 shown at row 10", {5, 0}, {5, 0}, "E,1,X,2\n"},
        {"lines removed: 12 shown at row 9", {3, 0}, {6, 0}, ""},
        {"a line typed in", {4, 5}, {4, 8}, "X,X"},
    };
    const DrawnRow drawn{correctRow("1X21X21X21X21"), {}, {}};
    for (const Edit& edit : edits) {
        CAPTURE(edit.name);
        LineStore store;
        store.setRows(std::make_shared<const RowText>(RowText::copyOf(file)), rulesOf(Game::Stryk).lineZeroNumber);
        store.replace(edit.from, edit.to, edit.text);
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < store.lineCount(); ++i)
            shown.push_back(store.shownLine(i));
        const Grades stored = gradeRows(store, rulesOf(Game::Stryk), drawn, true);
        const Grades asShown = gradeRows(StringLines(shown), rulesOf(Game::Stryk), drawn, true);
        CHECK(stored.hits == asShown.hits);
        CHECK(stored.rowCounts() == asShown.rowCounts());
        CHECK(reportLines(stored, Game::Stryk) == reportLines(asShown, Game::Stryk));
        // A moved line whose signs stand off their places is read by its fields: named, not silent.
        CHECK(gradingNotice(stored) == gradingNotice(asShown));
    }
}

TEST_CASE("no rows gives labels only")
{
    struct Case {
        std::string name;
        Game game;
        std::vector<std::string> lines;
        std::vector<std::string> report;
    };
    std::vector<std::string> initial = supertotoLabelsOnly();
    initial[0] = "Noll ratt pa rader: 1,";
    const Case cases[] = {
        {"Stryk empty", Game::Stryk, {}, strykLabelsOnly()},
        {"Stryk header only", Game::Stryk, {"Stryktipset"}, strykLabelsOnly()},
        {"Stryk header and blank lines", Game::Stryk, {"Stryktipset", "", " \t", "3: "}, strykLabelsOnly()},
        {"Stryk initial memo text", Game::Stryk, {"Här visas dina öppnade rader!"}, strykLabelsOnly()},
        {"Supertoto empty", Game::Supertoto, {}, supertotoLabelsOnly()},
        {"Supertoto initial memo text is row 1", Game::Supertoto, {"Här visas dina öppnade rader!"}, initial},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const char* correct = c.game == Game::Stryk ? AllStryk : AllSupertoto;
        CHECK(reportLines(gradePoolRows(c.lines, correctRow(correct), c.game, false), c.game) == c.report);
        CHECK(c.report.size() == (c.game == Game::Stryk ? 36u : 38u));
    }
}

TEST_CASE("hits per line")
{
    struct Case {
        std::string name;
        Game game;
        std::string correct;
        bool numbered;
        int lineIndex;
        std::string line;
        int hits;
    };
    const std::string& s = StrykSigns;
    const std::string& t = SupertotoSigns;
    const Game stryk = Game::Stryk;
    const Game toto = Game::Supertoto;
    const Case cases[] = {
        {"Stryk plain", stryk, AllStryk, false, 1, joined("E,", s), 13},
        {"Stryk any lead and separators", stryk, AllStryk, false, 1, "ab1;X;2;1;X;2;1;X;2;1;X;2;1 and more", 13},
        {"Stryk without lead, read by its fields", stryk, AllStryk, false, 1, s, 13},
        {"Stryk numbered 9", stryk, AllStryk, true, 9, joined("9: E,", s), 13},
        {"Stryk numbered 10", stryk, AllStryk, true, 10, joined("10: E,", s), 13},
        {"Stryk numbered 99", stryk, AllStryk, true, 99, joined("99: E,", s), 13},
        {"Stryk numbered 100", stryk, AllStryk, true, 100, joined("100: E,", s), 13},
        {"Stryk numbered 999999", stryk, AllStryk, true, 999999, joined("999999: E,", s), 13},
        {"Stryk numbered 1000000", stryk, AllStryk, true, 1000000, joined("1000000: E,", s), 13},
        {"Stryk plain row among numbered, by its fields", stryk, AllStryk, true, 1, joined("E,", s), 13},
        {"Supertoto plain", toto, AllSupertoto, false, 0, t, 14},
        {"Supertoto numbered 9", toto, AllSupertoto, true, 8, joined("9: ", t), 14},
        {"Supertoto numbered 10", toto, AllSupertoto, true, 9, joined("10: ", t), 14},
        {"Supertoto numbered 99", toto, AllSupertoto, true, 98, joined("99: ", t), 14},
        {"Supertoto numbered 100", toto, AllSupertoto, true, 99, joined("100: ", t), 14},
        {"Supertoto numbered 1000000", toto, AllSupertoto, true, 999999, joined("1000000: ", t), 14},

        {"x is X when read by its fields", stryk, AllStryk, false, 1, "E,1,x,2,1,x,2,1,X,2,1,X,2,1", 13},
        {"x is not X at the sign places", stryk, AllStryk, false, 1, "E,1,x,2,1,x,2,1,X,2,1,X,2,1 å", 11},
        {"only set matches score", stryk, "1-2-----------", false, 1, joined("E,", s), 2},
        {"no sign set scores nothing", toto, "--------------", false, 0, t, 0},
        {"Stryk never reads match 14", stryk, "-------------1", false, 1, "E,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", 0},
        {"Supertoto reads match 14", toto, "-------------1", false, 0, "1,1,1,1,1,1,1,1,1,1,1,1,1,1", 1},
        {"line ends before the signs", stryk, AllStryk, false, 1, "E,1,X,2", 3},
        {"empty line: no row", stryk, AllStryk, false, 1, "", -1},
        {"empty numbered line: no row", stryk, AllStryk, true, 1, "1: ", -1},
        {"letters count as one character", stryk, AllStryk, false, 1, joined("Å,", s), 13},
        {"letters as separators", toto, AllSupertoto, false, 0, "1åXä2ö1åXä2ö1åXä2ö1åXä2ö1åX", 14},
        {"a letter where a sign should be", stryk, AllStryk, false, 1, "E,1,X,2,1,X,2,1,X,2,1,X,2,ö", 12},
        {"letters after the last sign", stryk, AllStryk, false, 1, joined(joined("E,", s), " åäö"), 13},
        {"a line of megabytes", toto, AllSupertoto, false, 0, joined(t, std::string(4 * 1024 * 1024, 'z')), 14},
        // A 1 or 2 before a whole row of signs is the row's number only where it is the line's own.
        {"a 2 that is not the row's number", stryk, AllStryk, false, 5, "Rad 2 1 X 2 1 X 2 1 X 2 1 X 2 1", 0},
        {"a 6 before the row, the row's number plus one", stryk, AllStryk, false, 5,
         "Rad;6;1;X;2;1;X;2;1;X;2;1;X;2;1", 13},
        {"NUL before the signs", stryk, AllStryk, false, 1, joined(std::string_view("\0,", 2), s), 13},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // Empty lines around it score 0, so the tested row is the only one above 0 hits.
        std::vector<std::string> lines(size_t(c.lineIndex) + 2);
        lines[size_t(c.lineIndex)] = c.line;
        const Grades result = gradePoolRows(lines, correctRow(c.correct), c.game, c.numbered);
        const std::int64_t rowNumber = c.game == Game::Stryk ? c.lineIndex : c.lineIndex + 1;
        CHECK(listedUnder(result, rowNumber) == c.hits);
        // The empty lines are no rows; only the tested line is, where it is not blank too.
        std::int64_t graded = 0;
        for (std::int64_t n : result.rowCounts())
            graded += n;
        CHECK(graded == std::int64_t(c.hits >= 0 ? 1 : 0));
        CHECK(result.rows() == graded);
    }
}

// A file without a header loses no row: its first line is graded as row 0 and the notice says
// so; a header is not graded, and nothing is told of it.
TEST_CASE("first line is a header or a row")
{
    struct Case {
        std::string name;
        Game game;
        std::string first;
        bool graded;
    };
    const Case cases[] = {
        {"stryk, operator's layout", Game::Stryk, joined("E,", StrykSigns), true},
        {"stryk, one word", Game::Stryk, "1X21X21X21X21", true},
        {"stryk, by fields", Game::Stryk, "2,1,2,2,X,1,1,1,X,2,1,1,1", true},
        {"stryk, a system", Game::Stryk, "M,1X,X,2,1,X,2,1,X,2,1,X,2,1", true},
        {"stryk, header", Game::Stryk, "Stryktipset", false},
        {"stryk, header with fields", Game::Stryk, "Stryktipset,Omg=4711", false},
        {"stryk, blank", Game::Stryk, "  ", false},
        {"supertoto, a row", Game::Supertoto, "2211x221121x22", true},
        {"supertoto, header", Game::Supertoto, "Supertoto", false},
        {"supertoto, round", Game::Supertoto, "Supertoto omgång 12", false},
        {"supertoto, another word is a row read badly", Game::Supertoto, "Hej", true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const bool stryk = c.game == Game::Stryk;
        const std::string row = stryk ? joined("E,", StrykSigns) : SupertotoSigns;
        const std::vector<std::string> lines{c.first, row, row};
        const Grades hits = gradePoolRows(lines, correctRow(stryk ? AllStryk : AllSupertoto), c.game, false);
        const std::int64_t zero = rulesOf(c.game).lineZeroNumber;
        CHECK(hits.firstRow == (c.graded ? zero : zero + 1));
        CHECK(hits.rows() == std::int64_t(c.graded ? 3 : 2) + (c.first.starts_with('M') ? 1 : 0));
        CHECK((listedUnder(hits, zero) >= 0) == c.graded);
        CHECK(hits.noHeader == (stryk && c.graded));
        CHECK(gradingNotice(hits).starts_with("Filen har ingen rubrikrad") == (stryk && c.graded));
    }
}

TEST_CASE("lists in row order")
{
    // Rows 1, 2, 3 with 2, 0 and 2 hits.
    const std::vector<std::string> lines{"header", "E,1,X", "E,2,2", "E,1,X,x"};
    const Grades hits = gradePoolRows(lines, correctRow(AllStryk), Game::Stryk, false);
    CHECK(hitList(hits, 2) == std::string("Tva ratt pa rader: 1,3,"));
    CHECK(hitList(hits, 0) == std::string("Noll ratt pa rader: 2,"));
}

TEST_CASE("lists have no size limit")
{
    // Far past the 2,800 rows an old fixed list could hold.
    std::vector<std::string> lines(50001, "E,2,2,2");
    const Grades hits = gradePoolRows(lines, correctRow(AllStryk), Game::Stryk, false);
    CHECK(hits.rowCounts()[1] == std::int64_t(50000));
    const std::string list = hitList(hits, 1);
    CHECK(list.starts_with("Ett ratt pa rader: 1,2,3,"));
    CHECK(list.ends_with(",49999,50000,"));
}

TEST_CASE("progress")
{
    struct Case {
        std::string name;
        Game game;
        int lines;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"Stryk skips the header", Game::Stryk, 4, {"begin 4", "1", "2", "3"}},
        {"Supertoto from 0", Game::Supertoto, 3, {"begin 3", "0", "1", "2"}},
        {"Stryk header only", Game::Stryk, 1, {"begin 1"}},
        {"empty", Game::Supertoto, 0, {"begin 0"}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        Recorder recorder;
        gradePoolRows(std::vector<std::string>(size_t(c.lines), "E,1"), correctRow(AllSupertoto), c.game, false,
                      &recorder);
        CHECK(recorder.calls == c.calls);
    }
}

// Lines that cannot mean one single row are counted while grading, and named by row number.
// How a line is read: at the fixed sign places, by its fields, as a system, or as none of them
// (graded at the fixed places and named in the notice). Correct row 1X21X21X21X21(X).
TEST_CASE("reading")
{
    struct Case {
        std::string name;
        Game game;
        bool numbered;
        std::string line;
        std::string reading;
        int hits;
    };
    const Game stryk = Game::Stryk;
    const Game supertoto = Game::Supertoto;
    const Case cases[] = {
        {"operator's format", stryk, false, "E,1,X,2,1,X,2,1,X,2,1,X,2,1", "layout", 13},
        {"semicolons", stryk, false, "E;1;X;2;1;X;2;1;X;2;1;X;2;1", "layout", 13},
        {"text after the signs", stryk, false, "E,1,X,2,1,X,2,1,X,2,1,X,2,1 Åsa", "layout", 13},
        {"a letter in the lead", stryk, false, "Å,1,X,2,1,X,2,1,X,2,1,X,2,1", "layout", 13},
        {"numbered", stryk, true, "1: E,1,X,2,1,X,2,1,X,2,1,X,2,1", "layout", 13},
        {"supertoto", supertoto, false, "1,X,2,1,X,2,1,X,2,1,X,2,1,X", "layout", 14},
        {"spaces after commas", stryk, false, "E, 1, X, 2, 1, X, 2, 1, X, 2, 1, X, 2, 2", "fields", 12},
        {"supertoto in the Stryktipset layout", supertoto, false, "E,1,X,2,1,X,2,1,X,2,1,X,2,1,X", "fields", 14},
        {"blanks only", stryk, false, "1 X 2 1 X 2 1 X 2 1 X 2 1", "fields", 13},
        {"one word of signs", stryk, false, "1X21X21X21X22", "fields", 12},
        {"a lead word and the row's number", stryk, false, "Rad 7 1 X 2 1 X 2 1 X 2 1 X 2 1", "fields", 13},
        {"the row's number after a comma", stryk, false, "Rad,7,1,X,2,1,X,2,1,X,2,1,X,2,1", "fields", 13},
        {"the row's number after a semicolon", stryk, false, "E;7;1;X;2;1;X;2;1;X;2;1;X;2;1", "fields", 13},
        {"the row's number, then a word of signs", stryk, false, "Rad 7 1X21X21X21X21", "fields", 13},
        {"the row's number first", stryk, false, "7 1X21X21X21X21", "fields", 13},
        {"a 1 that is the row's number", supertoto, false, "Rad 1 1 X 2 1 X 2 1 X 2 1 X 2 1 X", "fields", 14},
        {"a 2 that is the row's number plus one", supertoto, false, "Rad 2 1 X 2 1 X 2 1 X 2 1 X 2 1 X", "fields", 14},
        {"hyphens", stryk, false, "1-X-2-1-X-2-1-X-2-1-X-2-1", "fields", 13},
        {"quoted fields", stryk, false, "\"1\",\"X\",\"2\",\"1\",\"X\",\"2\",\"1\",\"X\",\"2\",\"1\",\"X\",\"2\",\"1\"",
         "fields", 13},
        {"a number prefix in the file", supertoto, false, "12: 1,X,2,1,X,2,1,X,2,1,X,2,1,X", "fields", 14},
        {"small x", stryk, false, "E,1,x,2,1,X,2,1,X,2,1,X,2,1", "fields", 13},
        {"a system of one row", stryk, false, "M,1,X,2,1,X,2,1,X,2,1,X,2,1", "fields", 13},
        {"a system of one row, its count", stryk, false, "M01,1,X,2,1,X,2,1,X,2,1,X,2,1", "fields", 13},
        {"a system, a match short", stryk, false, "M,1X2,X,2,1,X,2,1,X,2,1,X,2", "none", 1},
        {"a system, a field of eleven", stryk, false, "M,1X,X,2,1,X,2,1,X,11,1,X,2,1", "none", 2},
        {"a system", stryk, false, "M,1X2,X,2,1,X,2,1,X,2,1,X,2,2", "system", 12},
        {"a system with its count", stryk, false, "M6,1X2,X2,2,1,X,2,1,X,2,1,X,2,1", "system", 13},
        {"a system, wrong count", stryk, false, "M7,1X2,X2,2,1,X,2,1,X,2,1,X,2,1", "none", 1},
        {"a system, its count in ten digits", stryk, false, "M0000000006,1X2,X2,2,1,X,2,1,X,2,1,X,2,1", "system", 13},
        {"a system, its count in sixteen digits", stryk, false, "M0000000000000006,1X2,X2,2,1,X,2,1,X,2,1,X,2,1",
         "system", 13},
        {"a lead word starting with M", stryk, false, "Mål 1 X 2 1 X 2 1 X 2 1 X 2 2", "fields", 12},
        {"a system, a sign twice", stryk, false, "M,11,X,2,1,X,2,1,X,2,1,X,2,1", "none", 1},
        {"too short", stryk, false, "E,1,X,2", "none", 3},
        {"empty: no row", stryk, false, "", "blank", int(Grades::NoRow)},
        {"blanks: no row", stryk, false, " \t ", "blank", int(Grades::NoRow)},
        {"fourteen signs on Stryk", stryk, false, "E,1,X,2,1,X,2,1,X,2,1,X,2,1,X", "layout", 13},
        // Its signs happen to stand at the sign places, one match late: the layout reads it so.
        {"fourteen signs without lead on Stryk", stryk, false, "1 X 2 1 X 2 1 X 2 1 X 2 1 X", "layout", 0},
        {"a stray word", stryk, false, "E, 1, X, 2, 1, X, jo, 1, X, 2, 1, X, 2, 1", "none", 0},
        {"a letter at a sign place", stryk, false, "E,1,X,2,1,X,2,1,X,2,1,X,2,Å", "none", 12},
        {"NUL at a sign place", supertoto, false, std::string("1,X,2,1,X,2,1,X,2,1,X,2,1,\0", 27), "none", 13},
        {"supertoto, thirteen signs", supertoto, false, "1,X,2,1,X,2,1,X,2,1,X,2,1", "none", 13},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const bool stryk = c.game == Game::Stryk;
        std::vector<std::string> lines;
        if (stryk)
            lines.emplace_back(c.numbered ? "0: Stryktipset" : "Stryktipset");
        lines.push_back(c.line);
        const Grades grades = gradePoolRows(lines, correctRow(stryk ? AllStryk : AllSupertoto), c.game, c.numbered);
        CHECK(int(grades.hits.at(0)) == c.hits);
        const auto named = [](bool is) { return is ? std::vector<std::int64_t>{1} : std::vector<std::int64_t>{}; };
        CHECK(grades.irregular.first == named(c.reading == "none"));
        CHECK(grades.byFields.first == named(c.reading == "fields"));
        CHECK(grades.systems.count == std::int64_t(c.reading == "system"));
        CHECK(grades.irregular.compactSystem == (c.reading == "none" && c.line.starts_with('M')));
        CHECK(grades.rows()
              == std::int64_t(c.reading == "blank" ? 0 : c.reading == "system" ? grades.systems.rows : 1));
    }
}

// A system line's rows by their hits: the product over the matches of (hit·x + misses), here
// worked out by hand.
TEST_CASE("system lines")
{
    struct Case {
        std::string name;
        std::string line;
        std::string correct;
        std::vector<std::int64_t> counts;  // 13 right first, down to 0
    };
    const Case cases[] = {
        // Match 1 all three signs (one hit, two misses), match 2 X2 (one hit, one miss), the rest right:
        // (x + 2)(x + 1)x^11 = x^13 + 3x^12 + 2x^11.
        {"six rows", "M6,1X2,X2,2,1,X,2,1,X,2,1,X,2,1", AllStryk, {1, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Match 1 "X2" misses twice, match 2 "1X2" hits once in three: 2(x + 2)x^11 = 2x^12 + 4x^11.
        {"a match missed on every row", "m,X2,1X2,2,1,X,2,1,X,2,1,X,2,1", AllStryk,
         {0, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Matches without a result score for no row: 3 · 3 rows, (x + 2)·3 for matches 1 and 2 only.
        {"an incomplete correct row", "M9,1X2,1X2,2,1,X,2,1,X,2,1,X,2,1", "1------------",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 6}},
        // Every match 1X2: (x + 2)^13 rows, 3^13 of them; 13 right once, 12 right 26 times.
        {"a full cover", "M1594323,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1X2,1X2", AllStryk,
         {1, 26, 312, 2288, 11440, 41184, 109824, 219648, 329472, 366080, 292864, 159744, 53248, 8192}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const std::vector<std::string> lines{"Stryktipset", "E,1,X,2,1,X,2,1,X,2,1,X,2,1", c.line};
        const Grades grades = gradePoolRows(lines, correctRow(c.correct), Game::Stryk, false);
        std::vector<std::int64_t> expected(c.counts.rbegin(), c.counts.rend());
        expected[std::size_t(grades.hits[0])] += 1;  // the single row before it
        CHECK(grades.rowCounts() == expected);
        std::int64_t rows = 0;
        for (const std::int64_t n : c.counts)
            rows += n;
        CHECK(grades.rows() == rows + 1);
        CHECK(grades.systems.rows == rows);
        // The line is listed once, under the most any of its rows has.
        int most = 13;
        while (c.counts[std::size_t(13 - most)] == 0)
            --most;
        CHECK(int(grades.hits[1]) == most);
        // The summary names the line with its rows at the prize levels, where it has any there.
        const SystemLines::AtPrizeLevels& listed = grades.systems.atPrizeLevels;
        const int levels = rulesOf(Game::Stryk).prizeLevels;
        if (most <= 13 - levels) {
            CHECK(listed.count == std::int64_t(0));
            CHECK(listed.first.empty());
            continue;
        }
        CHECK(listed.count == std::int64_t(1));
        REQUIRE(!listed.first.empty());
        CHECK(listed.first.at(0).first == std::int64_t(2));
        CHECK(std::vector<std::int64_t>(listed.first[0].second.begin(), listed.first[0].second.begin() + levels)
              == std::vector<std::int64_t>(c.counts.begin(), c.counts.begin() + levels));
    }
}

// The fast way of reading the sign places against the plain one, place by place, on random
// lines that end anywhere around a page's end; the bytes after a line are signs, so a byte read
// past the line would change the score.
TEST_CASE("lines score as by places")
{
    struct Case {
        std::string name;
        Game game;
        std::string correct;
        bool utf8;
    };
    const Case cases[] = {
        {"stryk", Game::Stryk, AllStryk, true},
        {"stryk, some matches open", Game::Stryk, "1-2-X-1-2-X-1", true},
        {"supertoto", Game::Supertoto, AllSupertoto, true},
        {"supertoto, Windows-1252", Game::Supertoto, AllSupertoto, false},
    };
    const char alphabet[] = {'1', '1', 'X', 'X', '2', '2', ',', ',', 'x', 'E', ' ', '\0', '\xC3', '\xA5', '9', ':'};
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const PoolScorer scorer(correctRow(c.correct), c.game);
        forLinesAtAPageEnd(std::string_view(alphabet, sizeof alphabet), "1X2", 47, 11, [&](std::string_view text, std::mt19937& random) {
            const std::size_t firstSign = random() % 12;
            const PoolScorer::Score fast = scorer.assess(text, firstSign, c.utf8);
            const PoolScorer::Score plain = scorer.assessByPlaces(text, firstSign, c.utf8);
            if (fast.hits == plain.hits && fast.regular == plain.regular)
                return true;
            const std::string line(text);
            CAPTURE(line);
            CAPTURE(firstSign);
            CHECK(fast.hits == plain.hits);
            CHECK(fast.regular == plain.regular);
            return false;
        });
    }
}

// A plain row is scored at once, before any other reading: where that gives hits, the line must be
// a plain row the long way too (every character to the last sign ASCII, a sign at every place, no
// system's mark first) with those hits. Rows as tools write them, a byte or two changed, cut short
// or run on, ending anywhere around a page's end with signs after them.
TEST_CASE("plain rows score at once as by places")
{
    struct Case {
        std::string name;
        Game game;
        std::string correct;
    };
    const Case cases[] = {
        {"stryk", Game::Stryk, AllStryk},
        {"stryk, some matches open", Game::Stryk, "1-2-X-1-2-X-1"},
        {"supertoto", Game::Supertoto, AllSupertoto},
        {"topptips", Game::Topptips, "1X21X21X"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const GameRules& rules = rulesOf(c.game);
        const PoolScorer scorer(correctRow(c.correct), c.game);
        const auto make = [&](std::mt19937& random) {
            static const char changes[] = {'1', 'X', '2', 'x', 'M', 'm', ':', ' ', '9', '\xC3', '\xA5', ','};
            std::string line = rules.lead > 0 ? "E," : "";
            for (int m = 0; m < rules.matches; ++m)
            {
                if (m > 0)
                    line += ',';
                line += "1X2"[random() % 3];
            }
            for (auto n = random() % 3; n > 0; --n)
                line[random() % line.size()] = changes[random() % sizeof changes];
            if (random() % 8 == 0)
                line.resize(random() % (line.size() + 1));
            else if (random() % 8 == 0)
                line += ",1X2";
            else if (random() % 8 == 0) {
                // Digits up to a system's mark "n:M", with a sign at every place all the same.
                for (char& ch : line)
                    if (ch != '1' && ch != '2')
                        ch = '2';
                line += ":M";
            }
            return line;
        };
        int atOnce = 0;
        forMadeLinesAtAPageEnd(make, "1X2", 17, [&](std::string_view text, std::mt19937&) {
            const int hits = scorer.plainRowHits(text.data(), text.size());
            if (hits < 0)
                return true;
            ++atOnce;
            const PoolScorer::Score byPlaces = scorer.assessByPlaces(text, static_cast<std::size_t>(rules.lead), false);
            bool ascii = true;
            for (const char ch : text.substr(0, scorer.reach(static_cast<std::size_t>(rules.lead))))
                ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
            if (ascii && byPlaces.regular && !startsWithSystemMark(text) && byPlaces.hits == hits)
                return true;
            const std::string line(text);
            CAPTURE(line);
            CHECK(ascii);
            CHECK(byPlaces.regular);
            CHECK(!startsWithSystemMark(text));
            CHECK(byPlaces.hits == hits);
            return false;
        });
        CHECK(atOnce > 3000);  // plain rows are scored at once often enough to be tested
    }
}

// vexlo-ratta grades runs of plain rows at once as it reads a file a piece at a time; however the
// file is cut, and whatever lines stand among the plain rows, it must grade every line as the
// grader does one line at a time, and as the window grades the same lines in its memo.
TEST_CASE("a file read in pieces grades as line by line")
{
    struct Case {
        Game game;
        DrawnRow drawn;
        std::vector<std::string> others;  // lines that are no plain rows
    };
    TickedNumbers lotto;
    for (const int n : {3, 11, 17, 20, 25, 30, 33})
        lotto.ticked[std::size_t(n)] = true;
    const Case cases[] = {
        {Game::Stryk, {correctRow(AllStryk), {}, {}},
         {"", "E, 1, X, 2, 1, X, 2, 1, X, 2, 1, X, 2, 1", "M12,1X2,1X,1,X,2,1,X,2,1,X,2,1,X", "E,1,X,\xC3\xA5,1,X,2,1,X,2,1,X,2,1",
          "E,1,X", "7: E,1,X,2,1,X,2,1,X,2,1,X,2,1", "Rad 5 1 X 2 1 X 2 1 X 2 1 X 2 1"}},
        {Game::Supertoto, {correctRow(AllSupertoto), {}, {}},
         {"", "1X21X21X21X21X", "M,1X2,1,X,2,1,X,2,1,X,2,1,X,2,1", "1,X,2,1,X,\xE5,1,X,2,1,X,2,1,X", "2,2"}},
        {Game::Lotto, {{}, lotto, {}},
         {"", "A,3,11,17,20,25,30,33,34", "M,1,2,3,4,5,6,7,8", "12,3,11,17,20,25,30,33", "A,3,11,17,20,25,30,099",
          "A,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", "A,3,11,\xC3\xA5,20,25,30,33", "A,1,2,3,4,5,6,7,8",
          "A 1 2 3,4,5,6,7,8,9,10", "A 1 2 3 4 5 6 7 8 9 10 11 12,13,14,15,16,17,18,19", "M 1 2 3,4,5,6,7,8,9,10",
          "m,3,11,17,20,25,30,33"}},
    };
    static constexpr const char* Breaks[] = {"\n", "\r\n", "\r"};
    for (const Case& c : cases) {
        const GameRules& rules = rulesOf(c.game);
        CAPTURE(rules.name);
        std::mt19937 random(23);
        const auto plainRow = [&] {
            std::string row = rules.pool() ? (rules.lead > 0 ? "E" : "") : "A";
            for (int m = 0; m < (rules.pool() ? rules.matches : rules.required); ++m) {
                if (!row.empty())
                    row += ',';
                row += rules.pool() ? std::string(1, "1X2"[random() % 3]) : std::to_string(1 + random() % 35);
            }
            return row;
        };
        for (int round = 0; round < 40; ++round) {
            std::string text = round % 2 ? std::string(rules.headerExample) + "\n" : "";
            for (int i = 0; i < 200; ++i) {
                text += random() % 4 ? plainRow() : c.others[random() % c.others.size()];
                if (i < 199 || random() % 2)
                    text += Breaks[random() % 3];
            }
            const auto grade = [&](std::size_t piece, bool atOnce) {
                const std::optional<Grades> graded = gradeFileBytes(text, rules, c.drawn, piece, atOnce);
                REQUIRE(graded);
                return *graded;
            };
            const Grades byLines = grade(4096, false);
            if (utf8::valid(text)) {
                const std::vector<std::string> memo = splitLines(text);
                const Grades window = gradeRows(StringLines(memo), rules, c.drawn, false);
                CHECK(window.hits == byLines.hits);
                CHECK(window.rowCounts() == byLines.rowCounts());
                CHECK(window.irregular.first == byLines.irregular.first);
                CHECK(window.byFields.first == byLines.byFields.first);
                CHECK(window.systems.count == byLines.systems.count);
            }
            for (const std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(5), std::size_t(31), std::size_t(4096)}) {
                CAPTURE(piece);
                const Grades graded = grade(piece, true);
                CHECK(graded.hits == byLines.hits);
                CHECK(graded.rowCounts() == byLines.rowCounts());
                CHECK(graded.irregular.first == byLines.irregular.first);
                CHECK(graded.irregular.count == byLines.irregular.count);
                CHECK(graded.byFields.first == byLines.byFields.first);
                CHECK(graded.byFields.count == byLines.byFields.count);
                CHECK(graded.systems.count == byLines.systems.count);
                CHECK(graded.atExtraLevel.size() == byLines.atExtraLevel.size());
            }
        }
    }
}

namespace {

// A memo's lines one at a time, as a source that holds them in no row text would give them.
class OneByOne : public LineSource {
public:
    explicit OneByOne(const LineSource& lines) : lines_(lines) {}
    std::size_t lineCount() const override { return lines_.lineCount(); }
    LineView line(std::size_t index) const override { return lines_.line(index); }

private:
    const LineSource& lines_;
};

// Told of the progress every few lines.
class SteppedRecorder : public GradingProgress {
public:
    void begin(std::int64_t) override {}
    void at(std::int64_t lineIndex) override { told.push_back(lineIndex); }
    std::int64_t step() const override { return 7; }
    std::vector<std::int64_t> told;
};

} // namespace

// The window grades the runs of plain rows its memo holds in the opened text at once; numbered or
// not, with lines edited, inserted and removed among them (which moves the numbers shown after
// them), it must grade every line as one at a time, and tell its progress often enough. A memo of
// many lines has the plain rows of its later part scored ahead on a thread of their own: edits
// there must be seen as well.
TEST_CASE("a memo's rows grade as line by line")
{
    for (const int rowCount : {300, 200000}) {
        CAPTURE(rowCount);
        std::mt19937 random(5);
        std::string text = "Stryktipset\n";
        for (int i = 0; i < rowCount; ++i) {
            std::string row = "E";
            for (int m = 0; m < 13; ++m)
                row.append(",").push_back("1X2"[random() % 3]);
            if (i % 37 == 5)
                row = i % 2 ? "M,1X2,1,X,2,1,X,2,1,X,2,1,X,2" : "E,1,X";
            text += row + (i % 3 ? "\n" : "\r\n");
        }
        const SharedRowText rows = std::make_shared<const RowText>(RowText::copyOf(text));
        for (const std::int64_t firstNumber : {std::int64_t(-1), std::int64_t(0)}) {
            CAPTURE(firstNumber);
            LineStore store;
            store.setRows(rows, firstNumber);
            const auto grade = [&](const LineSource& lines, GradingProgress* progress) {
                return gradeRows(lines, rulesOf(Game::Stryk), DrawnRow{correctRow(AllStryk), {}, {}}, firstNumber >= 0, progress);
            };
            for (int edit = 0; edit < 4; ++edit) {
                CAPTURE(edit);
                const Grades oneByOne = grade(OneByOne(store), nullptr);
                SteppedRecorder progress;
                const Grades graded = grade(store, &progress);
                CHECK(graded.hits == oneByOne.hits);
                CHECK(graded.rowCounts() == oneByOne.rowCounts());
                CHECK(graded.irregular.first == oneByOne.irregular.first);
                CHECK(graded.byFields.first == oneByOne.byFields.first);
                CHECK(graded.systems.count == oneByOne.systems.count);
                // From the first row to the last, never more than a step apart.
                REQUIRE(!progress.told.empty());
                CHECK(progress.told.front() == 1);
                CHECK(progress.told.back() == std::int64_t(store.lineCount()) - 1);
                for (std::size_t i = 1; i < progress.told.size(); ++i)
                    CHECK((progress.told[i] > progress.told[i - 1] && progress.told[i] - progress.told[i - 1] <= 7));
                // Lines inserted and removed, and one line edited, further down each time.
                const std::size_t at = (rowCount > 1000 ? 100000 + 20000 * std::size_t(edit) : 40 + 60 * std::size_t(edit));
                switch (edit) {
                case 0: store.insert({at, 0}, "E,1,X,2,1,X,2,1,X,2,1,X,2,1\nE,2,2,2,2,2,2,2,2,2,2,2,2,2\n"); break;
                case 1: store.remove({at, 0}, {at + 3, 0}); break;
                case 2: store.replace({at, 0}, {at, 1}, "E,"); break;
                default: break;
                }
            }
        }
    }
}

// The signs at the places of the open matches, as the fast way reads them along with the hits,
// against the plain reading place by place, on random lines that end anywhere around a page's
// end; the bytes after a line are signs, so a byte read past the line would change them.
TEST_CASE("open matches' signs as by places")
{
    struct Case {
        std::string name;
        Game game;
        std::string correct;
        bool utf8;
    };
    const Case cases[] = {
        {"stryk, some matches open", Game::Stryk, "1-2-X-1-2-X-1", true},
        {"stryk, every match open", Game::Stryk, "-------------", true},
        {"supertoto, the first and the last open", Game::Supertoto, "-X21X21X21X21-", true},
        {"supertoto, some open, Windows-1252", Game::Supertoto, "-X2-X21-21X-1-", false},
    };
    // Mostly ASCII, which the fast way reads; now and then a letter beyond it, or a stray byte of one.
    const auto make = [](std::mt19937& random) {
        static const char alphabet[] = {'1', '1', 'X', 'X', '2', '2', ',', ',', 'x', 'E', ' ', '\0', '9', ':'};
        static const char* const letters[] = {"\xC3\xA5", "\xC3", "\xA5"};
        std::string line(random() % 48, ' ');
        for (char& ch : line)
            ch = alphabet[random() % sizeof alphabet];
        if (random() % 8 == 0) {
            const std::size_t at = random() % (line.size() + 1);
            line.insert(at, letters[random() % std::size(letters)]);
        }
        return line;
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const PoolScorer scorer(correctRow(c.correct), c.game);
        int fastWithSigns = 0;  // lines the fast way reads, with a sign at an open match
        bool alike = true;
        forMadeLinesAtAPageEnd(make, "1X2", 13, [&](std::string_view text, std::mt19937& random) {
            const std::size_t firstSign = random() % 12;
            std::uint64_t fast = 0;
            scorer.assess(text, firstSign, c.utf8, &fast);
            const std::uint64_t plain = scorer.signsByPlaces(text, firstSign, c.utf8);
            bool ascii = true;
            for (const char ch : text.substr(0, scorer.reach(firstSign)))
                ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
            fastWithSigns += firstSign <= text.size() && (ascii || !c.utf8) && plain != 0;
            if (fast == plain)
                return true;
            const std::string line(text);
            CAPTURE(line);
            CAPTURE(firstSign);
            CHECK(fast == plain);
            alike = false;
            return false;
        });
        if (alike)
            CHECK(fastWithSigns > 5000);  // the fast way is taken, and finds signs, often enough to be tested
    }
}

#if defined(__SSE2__)
// A system line of fewer than 64 bytes is read all its fields at once; it must read as it does a
// byte at a time, whatever the bytes after it and wherever it ends against a page. The lines are
// systems as players' tools write them, with now and then a flaw: a field too many or too few, a
// sign twice, a letter, a wrong count.
TEST_CASE("short systems read as byte by byte")
{
    struct Case {
        std::string name;
        Game game;
        std::string correct;
    };
    const Case cases[] = {
        {"stryk", Game::Stryk, AllStryk},
        {"stryk, some matches open", Game::Stryk, "1-2-X-1-2-X-1"},
        {"supertoto", Game::Supertoto, AllSupertoto},
        {"supertoto, the last open", Game::Supertoto, "1X21X21X21X21-"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const CorrectRow correct = correctRow(c.correct);
        const int matches = rulesOf(c.game).matches;
        const auto make = [&](std::mt19937& random) {
            static const char* const separators[] = {",", ",", ",", ";", " ", "-", "\t", ", ", "\",\""};
            static const char* const flaws[] = {"11", "XxX", "1X2X", "a", "Å", "3", "", "2 2"};
            const int fields = matches + (random() % 8 == 0 ? int(random() % 3) - 1 : 0);
            std::string body;
            std::int64_t rows = 1;
            for (int m = 0; m < fields; ++m) {
                const bool anySeparator = random() % 4 == 0;
                body += separators[random() % (anySeparator ? std::size(separators) : 3)];
                if (random() % 60 == 0) {
                    body += flaws[random() % std::size(flaws)];
                    continue;
                }
                if (random() % 30 == 0) {
                    // Two to four signs drawn freely: some twice, side by side or one apart.
                    for (auto k = 2 + random() % 3; k > 0; --k)
                        body += "1X2x"[random() % 4];
                    continue;
                }
                // One to three signs, in any order.
                const auto set = 1 + random() % 7;
                const auto first = random() % 3;
                std::int64_t choices = 0;
                for (unsigned k = 0; k < 3; ++k) {
                    const auto sign = (first + k) % 3;
                    if (set >> sign & 1) {
                        body += sign == 1 && random() % 3 == 0 ? 'x' : "1X2"[sign];
                        ++choices;
                    }
                }
                rows *= choices;
            }
            std::string line(random() % 2 ? "M" : "m");
            const auto count = random() % 10;
            if (count < 4)
                line += std::to_string(rows);
            else if (count == 4)
                line += std::to_string(rows + 1);
            else if (count == 5)
                line.append("0").append(std::to_string(rows));
            else if (count == 6)
                line += "x";
            return line.append(body).substr(0, 63);
        };
        int systems = 0;
        int refused = 0;
        bool alike = true;
        forMadeLinesAtAPageEnd(make, ",1X2", 17, [&](std::string_view text, std::mt19937&) {
            const std::optional<PoolSystemRows> plain = readShortPoolSystemByBytes(c.game, correct, text);
            systems += plain.has_value();
            refused += !plain.has_value();
            // The fields in match order one by one, and by bit gathering where this processor has it.
            for (const FieldOrder order : {FieldOrder::OneByOne, FieldOrder::Gathered}) {
                if (order == FieldOrder::Gathered && !fastBitGathering())
                    continue;
                const std::optional<PoolSystemRows> fast = readShortPoolSystem(c.game, correct, text, order);
                if (fast == plain)
                    continue;
                const std::string line(text);
                CAPTURE(line);
                CAPTURE(order == FieldOrder::Gathered);
                CHECK(fast == plain);
                alike = false;
                return false;
            }
            return true;
        });
        // Both kinds of line come often enough to be tested.
        if (alike) {
            CHECK(systems > 5000);
            CHECK(refused > 2000);
        }
    }
}

#endif

// The byte-by-byte reading itself, on lines worked out by hand, so that the fast one is measured
// against a reading that is right.
TEST_CASE("short systems byte by byte")
{
    struct Case {
        std::string name;
        std::string line;
        std::optional<PoolSystemRows> read;
    };
    const Case cases[] = {
        // (x + 2)(x + 1)x^11: 6 rows, 13 at most; two matches hit by one of three and two signs.
        {"six rows", "M6,1X2,X2,2,1,X,2,1,X,2,1,X,2,1", PoolSystemRows{13, 6, {0, 11, 1, 1}, 1}},
        {"without its count", "m,1X2,x2,2,1,X,2,1,X,2,1,X,2,1", PoolSystemRows{13, 6, {0, 11, 1, 1}, 1}},
        // Match 1 "X2" misses twice, match 2 "1X2" hits once in three: 2(x + 2)x^11.
        {"a match missed on every row", "M6;X2;1X2;2;1;X;2;1;X;2;1;X;2;1", PoolSystemRows{12, 6, {0, 11, 0, 1}, 2}},
        {"blanks and quotes", "M \"1X2\" \"X\" 2 1 X 2 1 X 2 1 X 2 1", PoolSystemRows{13, 3, {0, 12, 0, 1}, 1}},
        {"a wrong count", "M7,1X2,X2,2,1,X,2,1,X,2,1,X,2,1", std::nullopt},
        {"its count in eight digits", "M00000006,1X2,X2,2,1,X,2,1,X,2,1,X,2,1", PoolSystemRows{13, 6, {0, 11, 1, 1}, 1}},
        {"its count in nine digits", "M000000006,1X2,X2,2,1,X,2,1,X,2,1,X,2,1", PoolSystemRows{13, 6, {0, 11, 1, 1}, 1}},
        {"a wrong count in eight digits", "M00000016,1X2,X2,2,1,X,2,1,X,2,1,X,2,1", std::nullopt},
        {"a match short", "M,1X2,X,2,1,X,2,1,X,2,1,X,2", std::nullopt},
        {"a match too many", "M,1X2,X,2,1,X,2,1,X,2,1,X,2,1,1", std::nullopt},
        {"a sign twice", "M,1X2,Xx,2,1,X,2,1,X,2,1,X,2,1", std::nullopt},
        {"a sign twice, one apart", "M,1X1,X,2,1,X,2,1,X,2,1,X,2,1", std::nullopt},
        {"a field of four", "M,1X21,X,2,1,X,2,1,X,2,1,X,2,1", std::nullopt},
        {"a letter in a field", "M,1X2,X,2,1,X,2,1,X,2,1,X,2,å", std::nullopt},
        {"a word after the mark", "Mx,1X2,X,2,1,X,2,1,X,2,1,X,2,1", std::nullopt},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const std::optional<PoolSystemRows> read = readShortPoolSystemByBytes(Game::Stryk, correctRow(AllStryk), c.line);
        CHECK(read == c.read);
#if defined(__SSE2__)
        CHECK(readShortPoolSystem(Game::Stryk, correctRow(AllStryk), c.line, FieldOrder::OneByOne) == read);
        if (fastBitGathering())
            CHECK(readShortPoolSystem(Game::Stryk, correctRow(AllStryk), c.line, FieldOrder::Gathered) == read);
#endif
    }
}

TEST_CASE("irregular rows named by the first few")
{
    std::vector<std::string> lines{"Stryktipset"};
    for (int i = 1; i <= 12; ++i)
        lines.push_back(i % 2 ? "E, 1, X" : "E,1,X,2,1,X,2,1,X,2,1,X,2,1");
    const Grades grades = gradePoolRows(lines, correctRow(AllStryk), Game::Stryk, false);
    CHECK(grades.irregular.count == std::int64_t(6));
    CHECK(grades.irregular.first == (std::vector<std::int64_t>{1, 3, 5, 7, 9}));
    CHECK(vexlo::irregularRowsWarning(grades.irregular)
          == "6 rader kunde inte läsas som enkla rader: rad 1, 3, 5, 7, 9 med flera.\r\n"
             "De rättades ändå efter tecknens platser i raden, så deras antal rätt kan vara fel.");
    // Irregular or not, the report is the same as before.
    CHECK(hitList(grades, 0) == std::string("Noll ratt pa rader: 1,3,5,7,9,11,"));
}

TEST_CASE("irregular rows warning")
{
    struct Case {
        std::string name;
        std::vector<std::int64_t> rows;
        bool compact;
        std::string text;
    };
    const std::string graded = ".\r\nDe rättades ändå efter tecknens platser i raden, så deras antal rätt kan vara fel.";
    const std::string gradedOne = ".\r\nDen rättades ändå efter tecknens platser i raden, så dess antal rätt kan vara fel.";
    const Case cases[] = {
        {"none", {}, false, ""},
        {"one", {7}, false, joined("1 rad kunde inte läsas som en enkel rad: rad 7", gradedOne)},
        {"three", {2, 5, 9}, false, joined("3 rader kunde inte läsas som enkla rader: rad 2, 5 och 9", graded)},
        {"a compact system", {1}, true,
         joined(joined("1 rad kunde inte läsas som en enkel rad: rad 1", gradedOne),
                "\r\n\r\nEn rad som börjar med \"M\" ser ut som ett matematiskt system men kunde inte "
                "läsas som ett: efter \"M\" (och antalet rader, om det står där) ska det stå ett fält "
                "per match med ett till tre av tecknen 1, X och 2, t.ex. M,1,1X,1X2,2,...")},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        IrregularRows irregular;
        for (const std::int64_t row : c.rows)
            irregular.add(row, c.compact ? "M1728,1" : "E,1");
        CHECK(vexlo::irregularRowsWarning(irregular) == c.text);
    }
}

TEST_CASE("reads as row")
{
    struct Case {
        std::string name;
        Game game;
        std::string firstLine;
        bool row;
    };
    const Case cases[] = {
        {"stryk header", Game::Stryk, "Stryktipset", false},
        {"stryk row", Game::Stryk, "E,1,X,2,1,X,2,1,X,2,1,X,2,1", true},
        {"stryk row, semicolons", Game::Stryk, "E;1;X;2;1;X;2;1;X;2;1;X;2;1", true},
        {"stryk, one word", Game::Stryk, "1X21X21X21X21", true},
        {"stryk, system", Game::Stryk, "M,1X2,1,X,2,1,X,2,1,X,2,1,X,2", true},
        {"stryk, blanks", Game::Stryk, " \t ", false},
        {"supertoto row", Game::Supertoto, "1,X,2,1,X,2,1,X,2,1,X,2,1,X", true},
        {"supertoto header", Game::Supertoto, "Supertoto omgång 12", false},
        {"lotto system", Game::Lotto, "3 8 14 19 22 27 33 35", true},
        {"lotto header", Game::Lotto, "Lotto", false},
        {"lotto row", Game::Lotto, "A,1,5,9,12,20,30,35", true},
        {"lotto, a number too high", Game::Lotto, "A,1,5,9,12,20,30,36", false},
        {"maltips row", Game::Maltips, "A,1,5,9,12,20,26,29,30", true},
        {"maltips, seven numbers", Game::Maltips, "A,1,5,9,12,20,26,29", false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const GameRules& rules = rulesOf(c.game);
        CHECK(vexlo::readsAsRow(c.firstLine, rules, rules.lineZeroNumber) == c.row);
    }
}

TEST_CASE("incomplete row message")
{
    CHECK(std::string(IncompleteRowMessage)
          == "Du MÅSTE kryssa i alla matcher för att kunna rätta!\r\n"
             "\r\n"
             "Om du har en ofullständig rad du vill rätta:\r\n"
             "klicka i 'Rätta ofullständig rad' och försök igen!");
}

TEST_CASE("incomplete row caption")
{
    struct Case {
        std::string name;
        int match;
        std::string caption;
    };
    const Case cases[] = {
        {"match 1", 1, "Rättning!!"},
        {"match 2", 2, "Rättning!"},
        {"match 5", 5, "Rättning!"},
        {"match 14", 14, "Rättning!"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CHECK(std::string(vexlo::incompleteRowCaption(c.match)) == c.caption);
    }
}
