// Every game of the game table, graded, numbered and reported from its row alone: a game added to
// the table goes through the same grading code as the others.
#include "entry/Games.h"
#include "entry/TickedNumbers.h"
#include "grading/Grading.h"
#include "grading/Scorers.h"
#include "GradingSupport.h"
#include "NumberedLines.h"

#include <doctest/doctest.h>

#include <algorithm>

using namespace vexlo;

namespace {

struct Played {
    CorrectRow correct;
    TickedNumbers ticks;
    TickedNumbers euroTicks;  // the euro numbers 1..euroRequired, where the game draws them
    std::string allRight;  // a row with every match or number right
    std::string noneRight; // a row with nothing right
};

// A correct row 1, X, 2, 1, ... over the game's matches, or the numbers 1..required ticked.
Played playedFor(const GameRules& rules)
{
    Played played;
    if (rules.pool()) {
        // A lead such as "E," before match 1's sign.
        if (rules.lead > 0)
            played.allRight = std::string(static_cast<std::size_t>(rules.lead - 1), 'E') + ',';
        played.noneRight = played.allRight;
        for (int m = 1; m <= rules.matches; ++m) {
            played.correct.choose(m, (m - 1) % 3);
            if (m > 1) {
                played.allRight += ',';
                played.noneRight += ',';
            }
            played.allRight += played.correct.sign(m);
            played.noneRight += played.correct.sign(m) == '1' ? 'X' : '1';
        }
    } else {
        played.ticks = readTicks(rules.game, [&](int n) { return n <= rules.required; });
        played.allRight.push_back('A');
        played.noneRight.push_back('A');
        for (int n = 1; n <= rules.required; ++n) {
            played.allRight.append(",").append(std::to_string(n));
            played.noneRight.append(",").append(std::to_string(rules.highest - rules.required + n));
        }
        for (int n = 1; n <= rules.euroRequired; ++n) {
            played.euroTicks.ticked[static_cast<std::size_t>(n)] = true;
            ++played.euroTicks.count;
            played.allRight.append(",").append(std::to_string(n));
            played.noneRight.append(",").append(std::to_string(rules.euroHighest - rules.euroRequired + n));
        }
    }
    return played;
}

Grades gradeAs(const GameRules& rules, const Played& played, std::span<const std::string> lines, bool numbered)
{
    return gradeRows(StringLines(lines), rules, DrawnRow{played.correct, played.ticks, played.euroTicks}, numbered);
}

} // namespace

// Each game of the table through the grading, the numbering and the report.
TEST_CASE("each game of the table")
{
    for (const GameRules& rules : Games) {
        CAPTURE(rules.name);
        CHECK(gameNamed(rules.name) == &rules);
        const Played played = playedFor(rules);
        CHECK(!refusalOf(rules, DrawnRow{played.correct, played.ticks, played.euroTicks}, false));

        std::vector<std::string> lines;
        if (rules.header)
            lines.emplace_back(rules.headerExample);
        lines.push_back(played.allRight);
        lines.push_back(played.noneRight);
        CHECK(rowLineCount(StringLines(lines), rules) == 2);

        const Grades grades = gradeAs(rules, played, lines, false);
        CHECK(grades.rows() == 2);
        CHECK(grades.hits == Grades::Hits{std::uint8_t(rules.maxHits), 0});
        CHECK(grades.irregular.count == 0);

        // Numbered from the number of line 0, the rows keep their hits and numbers.
        const std::vector<std::string> numbered = numberLines(lines, rules.lineZeroNumber);
        CHECK(numbered[rules.firstRowLine()].substr(0, numberPrefix(rules.firstRow()).size()) == numberPrefix(rules.firstRow()));
        const Grades again = gradeAs(rules, played, numbered, true);
        CHECK(again.hits == grades.hits);

        // The report lists every count from 0 up, the first row under the most, the second under
        // none, by the numbers the game gives its rows.
        for (const Grades* graded : {&grades, &again}) {
            const std::vector<std::string> report = reportLines(*graded, rules.game);
            const std::string first = std::to_string(rules.firstRow()) + ",";
            const std::string second = std::to_string(rules.firstRow() + 1) + ",";
            CHECK(std::find(report.begin(), report.end(), listLabel(rules, 0) + second) != report.end());
            CHECK(std::find(report.begin(), report.end(), listLabel(rules, rules.maxHits) + first) != report.end());
        }

        // A played row where the header belongs is a row; the header itself is none.
        CHECK(readsAsRow(played.allRight, rules, rules.lineZeroNumber));
        CHECK(!readsAsRow(rules.headerExample, rules, rules.lineZeroNumber));
    }
}

// The game a file's content names: its header's first word in any case, else its first row.
TEST_CASE("the game a file names")
{
    struct Case {
        std::string name;
        std::string text;
        const char* game;  // its command-line name, or nullptr for none
    };
    const Case cases[] = {
        {"stryk header", "Stryktipset\nE,1,X,2,1,X,2,1,X,2,1,X,2,1\n", "stryk"},
        {"europatips header in capitals", "EUROPATIPSET\n", "stryk"},
        {"måltips header in capitals", "MÅLTIPS omgång 12\n", "maltips"},
        {"måltips header without ring", "maltips\n", "maltips"},
        {"lotto header after a blank line", "\n  Lotto\nA,1,2,3,4,5,6,7\n", "lotto"},
        {"a header that names none, then a Supertoto row", "Mina rader\n1X21X21X21X21X\n", "supertoto"},
        {"a Stryk row first", "1X21X21X21X21\n", "stryk"},
        {"eight numbers are a Måltips row", "2,6,9,13,17,21,25,30\n", "maltips"},
        {"seven numbers are a Lotto row", "3,8,14,19,22,27,33\n", "lotto"},
        {"eurojackpot header", "EUROJACKPOT\n", "eurojackpot"},
        {"numbers and euro numbers after a mark are a Eurojackpot row", "3 8 14 19 22 + 5 9\n", "eurojackpot"},
        {"seven numbers beyond Lotto's are a Eurojackpot row", "3,8,14,19,45,5,9\n", "eurojackpot"},
        {"nothing a game reads", "hej\nhopp\n", nullptr},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const GameRules* named = gameNamedBy(RowText::copyOf(c.text));
        if (!c.game)
            CHECK(named == nullptr);
        else
            CHECK((named ? std::string(named->name) : std::string("(none)")) == c.game);
    }
    CHECK(noGameNamedMessage("Lotto")
          == "Filen visar inte vilket spel raderna gäller: den har ingen rubrikrad som \"Stryktipset\", \"Lotto\", "
             "\"Måltips\", \"Topptipset\" eller \"Eurojackpot\", och dess första rad är ingen rad i något av spelen.\n\nDen "
             "öppnades under fliken \"Lotto\", som visades.");
}
