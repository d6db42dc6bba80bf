// Eurojackpot: five numbers of 1-50 and two euro numbers of 1-12, graded into its twelve named
// levels; rows in every layout a file may hold them in, systems of more numbers on either side,
// lines that are no row, the drawn row as typed and the names of the levels.
#include "entry/Games.h"
#include "grading/Grading.h"
#include "grading/Payouts.h"
#include "GradingSupport.h"
#include "Printing.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <map>

using namespace vexlo;

namespace {

const GameRules& euro()
{
    return rulesOf(Game::Eurojackpot);
}

// The drawn row of every case below: 3, 8, 14, 19, 22 + 5, 9.
DrawnRow drawn()
{
    auto parsed = parseDrawnRow(euro(), "3,8,14,19,22+5,9");
    REQUIRE(std::holds_alternative<DrawnRow>(parsed));
    return std::get<DrawnRow>(parsed);
}

// The level of a name, 0 for "" (a row that wins nothing).
int level(const std::string& name)
{
    if (name.empty())
        return 0;
    const int found = levelNamed(euro(), name);
    REQUIRE(found > 0);
    return found;
}

// A file of a header and these lines, graded as the window grades it and as vexlo-ratta reads it.
struct Graded {
    Grades window;
    Grades file;
};

Graded grade(const std::vector<std::string>& rows)
{
    std::vector<std::string> lines{"Eurojackpot"};
    lines.insert(lines.end(), rows.begin(), rows.end());
    Graded graded{gradeRows(StringLines(lines), euro(), drawn()), {}};
    RowGrader grader(euro(), drawn());
    grader.readUndecidedBytes();
    for (const std::string& line : lines)
        grader.line({line});
    graded.file = grader.finish(true);
    return graded;
}

// Rows by their level's name ("" for none), as a summary counts them.
std::map<std::string, std::int64_t> byName(const Grades& grades)
{
    std::map<std::string, std::int64_t> named;
    const std::vector<std::int64_t> counts = grades.rowCounts();
    for (std::size_t k = 0; k < counts.size(); ++k)
        if (counts[k] != 0)
            named[levelName(euro(), static_cast<int>(k))] = counts[k];
    return named;
}

} // namespace

// Every level of a single row, by the numbers and euro numbers it has right; the level's byte is
// its rank from the top, 12 for 5+2 down to 1 for 2+1, and 0 for a row that wins nothing.
TEST_CASE("every level of a single row")
{
    struct Case {
        const char* row;
        int byte;          // worked out by hand from the order of the tiers
        const char* name;  // "" for a row that wins nothing
    };
    const Case cases[] = {
        {"A,3,8,14,19,22,5,9", 12, "5+2"},  {"A,3,8,14,19,22,5,1", 11, "5+1"},  {"A,22,19,14,8,3,1,2", 10, "5+0"},
        {"A,3,8,14,19,40,9,5", 9, "4+2"},   {"A,3,8,14,19,40,5,1", 8, "4+1"},   {"A,3,8,14,19,40,1,2", 7, "4+0"},
        {"A,3,8,14,41,40,5,9", 6, "3+2"},   {"A,3,8,42,41,40,5,9", 5, "2+2"},   {"A,3,8,14,41,40,9,1", 4, "3+1"},
        {"A,3,8,14,41,40,1,2", 3, "3+0"},   {"A,3,43,42,41,40,5,9", 2, "1+2"},  {"A,3,8,42,41,40,5,2", 1, "2+1"},
        {"A,3,8,42,41,40,1,2", 0, ""},      {"A,3,43,42,41,40,5,1", 0, ""},     {"A,1,2,4,6,7,5,9", 0, ""},
        {"A,1,2,4,6,7,10,11", 0, ""},       {"A,1,2,4,6,7,10,9", 0, ""},
        // The euro numbers count only as euro numbers, the numbers only as numbers.
        {"A,5,9,42,41,40,3,8", 0, ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.row);
        const Graded graded = grade({c.row});
        CHECK(graded.window.hits == Grades::Hits{static_cast<std::uint8_t>(c.byte)});
        CHECK(graded.file.hits == graded.window.hits);
        CHECK(levelName(euro(), c.byte) == c.name);
        CHECK(graded.window.irregular.count == 0);
        CHECK(graded.window.rows() == 1);
        // Padded past the short lines read at once, the row is read a field at a time, alike.
        const Graded padded = grade({std::string(c.row).append(32, ' ')});
        CHECK(padded.window.hits == graded.window.hits);
        CHECK(padded.file.hits == graded.window.hits);
    }
}

// The layouts a row is written in: a lead or none, the euro numbers last or after "+", "|" or a
// semicolon, a number prefix, the row's own number. A mark anywhere but after the fifth number
// makes a line of seven numbers no row.
TEST_CASE("the layouts of a row")
{
    struct Case {
        const char* line;
        std::int64_t row;  // the line's row number (the header is line 0)
        const char* name;  // its level, "" for none
        bool regular;      // read as a row, not named in a notice
    };
    const Case cases[] = {
        {"A,3,8,14,19,22,5,9", 1, "5+2", true},
        {"E,3,8,14,19,22,5,1", 1, "5+1", true},
        {"3,8,14,19,22,5,9", 1, "5+2", true},
        {"3 8 14 19 22 + 5 9", 1, "5+2", true},
        {"3 8 14 19 40+5 1", 1, "4+1", true},
        {"3,8,14,19,22|1,2", 1, "5+0", true},
        {"A 3 8 14 19 40 | 9 5", 1, "4+2", true},
        {"3 8 14 19 22 ; 5 9", 1, "5+2", true},
        {"A,3,8,14,41,40;5,9", 1, "3+2", true},
        // Semicolons between every two fields separate them all: the last two are the euro numbers.
        {"E;3;8;14;19;40;5;9", 1, "4+2", true},
        {"3-8-14-19-22-5-9", 1, "5+2", true},
        {"\"3\",\"8\",\"14\",\"19\",\"22\",\"5\",\"9\"", 1, "5+2", true},
        {"A,03,08,14,19,22,05,09", 1, "5+2", true},
        {"Rad 3 8 14 19 22 + 5 9", 1, "5+2", true},
        // Longer than the short lines read at once.
        {"A,   3,   8,  14,  19,  22   +   5,   9", 1, "5+2", true},
        {"Eurojackpotrad  3  8  14  19  40  5  1", 1, "4+1", true},
        // A number prefix as the numbered memo writes it is no number of the row.
        {"12: 3,8,14,19,22,5,9", 1, "5+2", true},
        {"12: A,3,8,14,41,40,1,2", 1, "3+0", true},
        // The euro numbers where the mark puts them, not the last two.
        {"5 9 14 19 22 + 3 8", 1, "3+0", true},
        // The row's own number before it: the line's, or that plus one, or any after "Rad".
        {"A,7,3,8,14,19,22,5,9", 7, "5+2", false},
        {"8 3 8 14 19 22 + 5 9", 7, "5+2", false},
        {"Rad;40;3;8;14;19;22;5;9", 1, "5+2", true},
        // A mark after the fourth or sixth of seven numbers leaves too few on one side: no row,
        // graded by the numbers on each side of the mark as far as they go.
        {"3 8 14 19 + 22 5 9", 1, "4+2", false},
        {"3 8 14 19 22 5 + 9", 1, "5+1", false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.line);
        std::vector<std::string> rows(static_cast<std::size_t>(c.row - 1), "A,1,2,4,6,7,10,11");
        rows.emplace_back(c.line);
        const Graded graded = grade(rows);
        for (const Grades* grades : {&graded.window, &graded.file}) {
            CHECK(int(grades->hits.back()) == level(c.name));
            CHECK(grades->rows() == c.row);
            CHECK(grades->systems.count == 0);
            const std::int64_t named = grades->irregular.count + grades->byFields.count;
            CHECK(named == (c.regular ? 0 : 1));
        }
    }
}

// Lines that are no row of Eurojackpot: counted, graded as far as their numbers go, and named in
// the notice the number games give. A blank line is no row at all.
TEST_CASE("lines that are no row")
{
    const char* const lines[] = {
        "3 8 14 19 22 5",              // six numbers
        "3 8 14 19 22 23 5 9",          // eight without a mark: not a system, and 3 is not the row's own
        "3 8 14 19 51 + 5 9",           // a number out of range
        "3 8 14 19 22 + 5 13",          // a euro number out of range
        "3 8 14 19 19 + 5 9",           // a number twice
        "3 8 14 19 22 + 5 5",           // a euro number twice
        "3 8 14 19 22 + 5 + 9",         // two marks
        "3 8 hej 19 22 + 5 9",          // a word among the numbers
        "3 8 14 19 22 +",               // no euro numbers
        "13 3 4 5 6 7 8 9 10 11 12 + 1 2",  // eleven numbers
        "Eurojackpot",
    };
    for (const char* line : lines) {
        CAPTURE(line);
        const Graded graded = grade({line, "", "A,3,8,14,19,22,5,9"});
        for (const Grades* grades : {&graded.window, &graded.file}) {
            CHECK(grades->rows() == 2);  // the blank line is none
            CHECK(grades->irregular.count == 1);
            CHECK(grades->irregular.first == std::vector<std::int64_t>{1});
            CHECK(grades->systems.count == 0);
            CHECK(grades->hits[1] == Grades::NoRow);
            CHECK(grades->hits[2] == 12);
        }
        CHECK(gradingNotice(graded.file).starts_with("1 rad kunde inte läsas som en enkel rad: rad 1."));
    }
    // As far as the numbers go: four numbers right and the one euro number after the mark.
    CHECK(grade({"3 8 14 19 51 + 5 13"}).file.hits == Grades::Hits{static_cast<std::uint8_t>(level("4+1"))});
}

// Systems: more numbers or more euro numbers than a row has, on either side of the mark, stand
// for every row of five of the numbers and two of the euro numbers. A system of n numbers holding
// h drawn ones and m euro numbers holding e has C(h, k) · C(n − h, 5 − k) · C(e, j) · C(m − e, 2 − j)
// rows with k numbers and j euro numbers right.
TEST_CASE("systems on either side")
{
    struct Case {
        const char* line;
        std::int64_t rows;
        std::map<std::string, std::int64_t> byLevel;  // "" for the rows that win nothing
        const char* listedUnder;
    };
    const Case cases[] = {
        // 6+2 holding all five drawn numbers and 23: C(6, 5) = 6 rows; the five drawn ones once
        // (5+2), and 23 in place of each of them five times (4+2).
        {"23 3 8 14 19 22 + 5 9", 6, {{"5+2", 1}, {"4+2", 5}}, "5+2"},
        // 5+3 with both euro numbers drawn and 10: C(3, 2) = 3 rows; {5, 9} 5+2, {5, 10} and
        // {9, 10} 5+1.
        {"3,8,14,19,22|5,9,10", 3, {{"5+2", 1}, {"5+1", 2}}, "5+2"},
        // 6+3 holding four drawn numbers and one drawn euro number: 6 · 3 = 18 rows. Numbers: four
        // right C(4,4) · C(2,1) = 2 ways, three right C(4,3) · C(2,2) = 4; euro numbers: one right
        // C(1,1) · C(2,1) = 2 ways, none C(2,2) = 1. 4+1: 2 · 2, 4+0: 2 · 1, 3+1: 4 · 2, 3+0: 4 · 1.
        {"A,40,41,3,8,14,19;5,10,11", 18, {{"4+1", 4}, {"4+0", 2}, {"3+1", 8}, {"3+0", 4}}, "4+1"},
        // 10+12, the largest: C(10, 5) · C(12, 2) = 252 · 66 = 16 632 rows, two drawn numbers and
        // both euro numbers among them. Numbers: two right C(8,3) = 56, one 2 · C(8,4) = 140, none
        // C(8,5) = 56; euro numbers: two right 1, one 2 · 10 = 20, none C(10,2) = 45. 2+2: 56,
        // 2+1: 56 · 20 = 1 120, 1+2: 140; the other 16 632 − 1 316 = 15 316 win nothing.
        {"1 2 3 4 5 6 7 8 9 10 + 1 2 3 4 5 6 7 8 9 10 11 12", 16632,
         {{"2+2", 56}, {"2+1", 1120}, {"1+2", 140}, {"", 15316}}, "2+2"},
        // 6+2 none of whose rows wins: listed among the rows that win nothing.
        {"1 2 4 6 7 10 + 11 12", 6, {{"", 6}}, ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.line);
        const Graded graded = grade({"A,3,8,14,19,22,5,9", c.line});
        for (const Grades* grades : {&graded.window, &graded.file}) {
            CHECK(grades->rows() == c.rows + 1);
            CHECK(grades->systems.count == 1);
            CHECK(grades->systems.rows == c.rows);
            CHECK(int(grades->hits[1]) == level(c.listedUnder));
            std::map<std::string, std::int64_t> expected = c.byLevel;
            ++expected["5+2"];  // the row before it
            CHECK(byName(*grades) == expected);
            CHECK(grades->irregular.count == 0);
        }
        CHECK(gradingNotice(graded.file)
              == "Rad 2 har fler nummer än en rad och rättades som ett system av " + groupedCount(c.rows) + " enkelrader.");
    }
}

// A system's counts are those of its rows written out one by one.
TEST_CASE("a system is its rows")
{
    const std::vector<int> numbers{3, 8, 14, 40, 41, 42, 43};
    const std::vector<int> euros{5, 1, 2};
    std::vector<std::string> single;
    for (unsigned mask = 0; mask < 1u << numbers.size(); ++mask) {
        if (std::popcount(mask) != 5)
            continue;
        for (std::size_t a = 0; a < euros.size(); ++a)
            for (std::size_t b = a + 1; b < euros.size(); ++b) {
                std::string row = "A";
                for (std::size_t i = 0; i < numbers.size(); ++i)
                    if (mask >> i & 1)
                        row.append(",").append(std::to_string(numbers[i]));
                row.append(",").append(std::to_string(euros[a])).append(",").append(std::to_string(euros[b]));
                single.push_back(row);
            }
    }
    REQUIRE(single.size() == 21 * 3);
    const Graded system = grade({"3 8 14 40 41 42 43 + 5 1 2"});
    const Graded rows = grade(single);
    CHECK(system.window.rows() == 63);
    CHECK(byName(system.window) == byName(rows.window));
    CHECK(byName(system.file) == byName(rows.window));
    // Listed once, under the best level of its rows.
    const Grades::Hits& best = rows.window.hits;
    CHECK(system.window.hits == Grades::Hits{*std::max_element(best.begin(), best.end())});
}

// The report: every level from 5+2 down with a rule line between each two, the rows that win
// nothing last; written fast as it is written plainly.
TEST_CASE("the report names the levels")
{
    const Graded graded = grade({"A,3,8,14,19,22,5,9", "A,1,2,4,6,7,10,11", "A,3,8,42,41,40,5,2", "3 8 14 19 22 23 + 5 9"});
    const std::vector<std::string> report = reportLines(graded.window, Game::Eurojackpot);
    REQUIRE(report.size() == 25);
    CHECK(report[0] == "5+2 ratt pa rader: 1,4,");
    CHECK(report[1] == RuleLine);
    CHECK(report[6] == "4+2 ratt pa rader: ");
    CHECK(report[22] == "2+1 ratt pa rader: 3,");
    CHECK(report[23] == RuleLine);
    CHECK(report[24] == "Ingen vinst pa rader: 2,");
    CHECK(plainReportText(graded.window, euro()) == std::string(reportText(graded.window, euro()).text()));
}

// The drawn row as typed on the command line: five distinct numbers of 1-50, "+", two distinct
// euro numbers of 1-12; anything else is refused naming what is wrong.
TEST_CASE("the drawn row")
{
    struct Case {
        const char* text;
        const char* problem;  // nullptr where it is read
    };
    const std::string shape = "Skriv 5 nummer av 1-50 + 2 euronummer av 1-12, t.ex. 3,8,14,19,22+5,9.";
    const Case cases[] = {
        {"3,8,14,19,22+5,9", nullptr},
        {" 03, 8,14,19,50 + 12,1 ", nullptr},
        {"3,8,14,19,22", "De dragna numren \"3,8,14,19,22\" saknar euronumren efter +. "},
        {"3,8,14,19,22+5+9", "De dragna numren \"3,8,14,19,22+5+9\" har mer än ett +. "},
        {"3,8,14,19+5,9", "De dragna numren \"3,8,14,19\" är 4, men eurojackpot drar 5. "},
        {"3,8,14,19,22,23+5,9", "De dragna numren \"3,8,14,19,22,23\" är 6, men eurojackpot drar 5. "},
        {"3,8,14,19,22+5", "De dragna euronumren \"5\" är 1, men eurojackpot drar 2. "},
        {"3,8,14,19,22+5,9,10", "De dragna euronumren \"5,9,10\" är 3, men eurojackpot drar 2. "},
        {"3,8,14,19,51+5,9", "Numret 51 finns inte i eurojackpot. Numren går från 1 till 50."},
        {"0,8,14,19,22+5,9", "Numret 0 finns inte i eurojackpot. Numren går från 1 till 50."},
        {"3,8,14,19,22+13,9", "Euronumret 13 finns inte i eurojackpot. Euronumren går från 1 till 12."},
        {"3,8,14,19,3+5,9", "Numret 3 står två gånger bland de dragna numren."},
        {"3,8,14,19,22+9,9", "Euronumret 9 står två gånger bland de dragna euronumren."},
        {"3,8,x,19,22+5,9", "\"x\" är inget nummer. Numren för eurojackpot är hela tal från 1 till 50."},
        {"3,8,14,19,22+5,e", "\"e\" är inget euronummer. Euronumren för eurojackpot är hela tal från 1 till 12."},
        {"3,,14,19,22+5,9", "De dragna numren \"3,,14,19,22+5,9\" har ett tomt nummer. Skriv de dragna numren som t.ex. 3,8,14,19,22+5,9."},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        const auto parsed = parseDrawnRow(euro(), c.text);
        if (!c.problem) {
            REQUIRE(std::holds_alternative<DrawnRow>(parsed));
            CHECK(!refusalOf(euro(), std::get<DrawnRow>(parsed), false));
            continue;
        }
        REQUIRE(std::holds_alternative<std::string>(parsed));
        const std::string& problem = std::get<std::string>(parsed);
        const bool withShape = std::string_view(c.problem).ends_with(". ");
        CHECK(problem == (withShape ? std::string(c.problem).append(shape) : std::string(c.problem)));
    }
    const DrawnRow row = std::get<DrawnRow>(parseDrawnRow(euro(), " 03, 8,14,19,50 + 12,1 "));
    CHECK(drawnNumbers(euro(), row) == std::vector<int>{3, 8, 14, 19, 50});
    CHECK(drawnEuroNumbers(euro(), row) == std::vector<int>{1, 12});
    CHECK(drawnRowDescription(euro(), row) == "3, 8, 14, 19, 50 + 1, 12");
    // The window's ticks: a wrong count of either is refused.
    DrawnRow fewEuros = row;
    fewEuros.euroNumbers.ticked[12] = false;
    CHECK(refusalOf(euro(), fewEuros, false).value().text == "Du har klickat i för få euronummer!Försök igen!");
}

// One naming of the levels for every text: the summary, the winnings and --utdelning name
// Eurojackpot's levels by their tiers and every other game's by their count of right, as before.
TEST_CASE("the levels' names")
{
    for (int k = 12; k >= 1; --k) {
        CAPTURE(k);
        CHECK(levelNamed(euro(), levelName(euro(), k)) == k);
        CHECK(levelHeading(euro(), k) == levelName(euro(), k) + " rätt");
        CHECK(listLabel(euro(), k) == levelName(euro(), k) + " ratt pa rader: ");
    }
    CHECK(levelName(euro(), 12) == "5+2");
    CHECK(levelName(euro(), 1) == "2+1");
    CHECK(levelHeading(euro(), 0) == "Ingen vinst");
    CHECK(levelNamed(euro(), " 4 + 1 ") == 8);
    CHECK(levelNamed(euro(), "0") == -1);
    CHECK(levelNamed(euro(), "2+0") == -1);
    CHECK(levelNamed(euro(), "12") == -1);
    const GameRules& lotto = rulesOf(Game::Lotto);
    CHECK(levelName(lotto, 7) == "7");
    CHECK(levelHeading(lotto, 0) == "0 rätt");
    CHECK(listLabel(lotto, 3) == hitLabel(3));

    std::vector<std::int64_t> counts(13, 0);
    counts[12] = 1;
    counts[1] = 4;
    counts[0] = 2;
    const std::string summary = summaryText(counts, 7, {}, &euro());
    CHECK(summary.starts_with("5+2 rätt: 1\n5+1 rätt: 0\n"));
    CHECK(summary.ends_with("2+1 rätt: 4\nIngen vinst: 2\nRader: 7\n"));
    CHECK(summaryText({1, 2}, 3, {}, &lotto) == summaryText({1, 2}, 3));

    const auto payouts = parsePayouts("5+2=120 000 000,5 + 1=6000000,2+1=12,50", euro());
    REQUIRE(std::holds_alternative<Payouts>(payouts));
    CHECK(winningsText(winningsOf(std::get<Payouts>(payouts), counts), &euro())
          == "5+2 rätt: 1 × 120 000 000,00 kr = 120 000 000,00 kr\n"
             "5+1 rätt: 0 × 6 000 000,00 kr = 0,00 kr\n"
             "2+1 rätt: 4 × 12,50 kr = 50,00 kr\n"
             "Vinst: 120 000 050,00 kr\n");
    struct Refused {
        const char* text;
        const char* problem;
    };
    const Refused refused[] = {
        {"13=5", "Nivån \"13\" finns inte i eurojackpot. Nivåerna i eurojackpot är 5+2, 5+1, 5+0, 4+2, 4+1, 4+0, 3+2, "
                 "2+2, 3+1, 3+0, 1+2 eller 2+1."},
        {"2+0=5", "Nivån \"2+0\" finns inte i eurojackpot. Nivåerna i eurojackpot är 5+2, 5+1, 5+0, 4+2, 4+1, 4+0, "
                  "3+2, 2+2, 3+1, 3+0, 1+2 eller 2+1."},
        {"5+2=1,5+2=2", "Nivån 5+2 rätt står två gånger i --utdelning."},
        {"5+2=-1", "Beloppet \"-1\" för 5+2 rätt är negativt. Ett belopp är 0 kr eller mer."},
        {"5+2", "\"5+2\" i --utdelning saknar \"=\". Skriv NIVÅ=BELOPP med komma emellan, t.ex. 5+2=120000000,5+1=6000000."},
    };
    for (const Refused& r : refused) {
        CAPTURE(r.text);
        const auto parsed = parsePayouts(r.text, euro());
        REQUIRE(std::holds_alternative<std::string>(parsed));
        CHECK(std::get<std::string>(parsed) == r.problem);
    }
    // The other games' levels as before.
    CHECK(std::get<std::string>(parsePayouts("14=5", rulesOf(Game::Stryk)))
          == std::get<std::string>(parsePayouts("14=5", 13, "stryk")));
}
