// Topptipset: eight matches, only eight right pays, rows played at a stake the header names.
#include "grading/Grading.h"
#include "grading/RoundHeader.h"
#include "GradingSupport.h"
#include "Printing.h"

#include <doctest/doctest.h>

#include <string>
#include <vector>

using namespace vexlo;

namespace {

const GameRules& topptips = rulesOf(Game::Topptips);

DrawnRow drawnRow(std::string_view signs)
{
    return std::get<DrawnRow>(parseDrawnRow(topptips, signs));
}

Grades graded(const std::vector<std::string>& lines, std::string_view signs)
{
    return gradeRows(StringLines(lines), topptips, drawnRow(signs));
}

} // namespace

// Each line's rows by their hits, worked out by hand against 1X21X21X.
TEST_CASE("Topptipset rows and systems are counted by their hits")
{
    struct Case {
        const char* name;
        const char* line;
        std::vector<std::int64_t> counts;  // rows with 0..8 right
    };
    const std::vector<Case> cases{
        {"the upload format, all right", "E,1,X,2,1,X,2,1,X", {0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"one match wrong", "E,1,X,2,1,X,2,1,1", {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"none right", "E,2,2,1,2,2,1,2,1", {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"signs without a lead", "1X21X21X", {0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"signs between blanks", "1 X 2 1 X 2 2 2", {0, 0, 0, 0, 0, 0, 1, 0, 0}},
        // Match 1 holds the right sign and one more, match 5 two wrong ones: of its 4 rows, the two
        // with match 1's "1" have 7 right, the two with its "X" 6.
        {"a system with its row count", "M4,1X,X,2,1,12,2,1,X", {0, 0, 0, 0, 0, 0, 2, 2, 0}},
        // Three matches of all three signs: 27 rows; 1 row all right, 3·2 = 6 with one of them
        // wrong, 3·4 = 12 with two, 8 with all three.
        {"a system of every sign on three matches", "M27,1X2,1X2,1X2,1,X,2,1,X", {0, 0, 0, 0, 0, 8, 12, 6, 1}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const Grades grades = graded({"Topptipset", c.line}, "1X21X21X");
        CHECK(grades.rowCounts() == c.counts);
        CHECK(grades.maxHits == 8);
    }
}

TEST_CASE("only eight right is a possible winner on Topptipset")
{
    const Grades grades = graded({"Topptipset", "E,1,X,2,1,X,2,1,X", "E,1,X,2,1,X,2,1,1", "E,1,X,2,1,X,2,2,2"}, "1X21X21X");
    const std::vector<std::string> report = reportLines(grades, Game::Topptips);
    REQUIRE(report.size() == 9 * 2 + 5);
    CHECK(report[16] == "Atta ratt pa rader: 1,");
    CHECK(report[19] == "Mojliga vinstrader: ");
    CHECK(report[21] == "Atta ratt pa rader: 1,");
    // Seven right is listed where it belongs, and not among the winners.
    CHECK(report[14] == "Sju ratt pa rader: 2,");
}

TEST_CASE("the header's fields name the product, the round and the stake")
{
    struct Case {
        const char* line;
        const char* product;
        const char* round;
        int stake;
        bool notice;
    };
    const std::vector<Case> cases{
        {"Topptipset,Stryk,Omg=4711,Insats=5", "Stryk", "4711", 5, false},
        {"Topptipset, Europa, omg = 12, insats = 10", "Europa", "12", 10, false},
        {"Topptipset", "", "", 0, false},
        {"Topptipset,Insats=1", "", "", 1, false},
        {"Topptipset,Stryk,Insats=15", "Stryk", "", 0, true},
        {"Topptipset,Insats=0", "", "", 0, true},
        {"Topptipset,Insats=fem", "", "", 0, true},
        {"Topptipset,Omg=12a", "", "", 0, false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.line);
        const Grades grades = graded({c.line, "E,1,X,2,1,X,2,1,X"}, "1X21X21X");
        CHECK(grades.header.product == c.product);
        CHECK(grades.header.round == c.round);
        CHECK(grades.header.stake == c.stake);
        CHECK(grades.header.notice.empty() == !c.notice);
        CHECK(gradingNotice(grades).empty() == !c.notice);
        // The header is no row whatever its fields say.
        CHECK(grades.rows() == 1);
    }
    // A game whose header carries no fields reads none.
    CHECK(roundHeaderOf("Stryktipset,Stryk,Omg=4711,Insats=5", rulesOf(Game::Stryk)).round.empty());
    CHECK(roundHeaderOf("Topptipset,Stryk,Omg=4711", topptips).heading(topptips) == "Topptipset Stryk, omgång 4711");
}

TEST_CASE("a stake multiplies the published payouts")
{
    const Grades grades = graded({"Topptipset,Stryk,Omg=4711,Insats=5", "E,1,X,2,1,X,2,1,X", "E,1,X,2,1,X,2,1,X",
                                  "E,1,X,2,1,X,2,1,1"},
                                 "1X21X21X");
    const SummaryRound round = summaryRoundOf(topptips, grades.header);
    CHECK(summaryText(grades.rowCounts(), grades.rows(), {}, &topptips, round)
          == "Topptipset Stryk, omgång 4711\n8 rätt: 2\n7 rätt: 1\n6 rätt: 0\n5 rätt: 0\n4 rätt: 0\n3 rätt: 0\n2 rätt: 0\n"
             "1 rätt: 0\n0 rätt: 0\nRader: 3\nInsats 5 kr per rad\n");
    const Payouts published{{8, 12'345'67}};
    CHECK(winningsText(winningsOf(atStake(published, round.stake()), grades.rowCounts()))
          == "8 rätt: 2 × 61 728,35 kr = 123 456,70 kr\nVinst: 123 456,70 kr\n");
    // Given on the command line, a stake stands for the header's; without either, 1 kr.
    CHECK(summaryRoundOf(topptips, grades.header, 2).stakes == std::vector<int>{2});
    CHECK(summaryRoundOf(topptips, RoundHeader{}).stakes == std::vector<int>{1});
    CHECK(summaryRoundOf(rulesOf(Game::Stryk), grades.header).stakes.empty());
}

TEST_CASE("winnings of files at different stakes add up level by level")
{
    const Payouts published{{8, 10000}, {7, 0}};
    Winnings sum;
    addWinnings(sum, winningsOf(atStake(published, 5), {0, 0, 0, 0, 0, 0, 0, 1, 2}));
    addWinnings(sum, winningsOf(atStake(published, 2), {0, 0, 0, 0, 0, 0, 0, 0, 1}));
    addWinnings(sum, winningsOf(atStake(published, 5), {0, 0, 0, 0, 0, 0, 0, 0, 1}));
    CHECK(winningsText(sum)
          == "8 rätt: 3 × 500,00 kr = 1 500,00 kr\n8 rätt: 1 × 200,00 kr = 200,00 kr\n7 rätt: 1 × 0,00 kr = 0,00 kr\n"
             "Vinst: 1 700,00 kr\n");
}

TEST_CASE("a Topptipset file is known by its header and by its rows")
{
    CHECK(gameNamedBy(RowText::copyOf("Topptipset,Stryk,Omg=4711,Insats=5\nE,1,X,2,1,X,2,1,X\n")) == &topptips);
    CHECK(gameNamedBy(RowText::copyOf("E,1,X,2,1,X,2,1,X\n")) == &topptips);
    // Thirteen signs stay a Stryk row, though their first eight are a Topptipset row too.
    CHECK(gameNamedBy(RowText::copyOf("E,1,X,2,1,X,2,1,X,2,1,X,2,1\n")) == &rulesOf(Game::Stryk));
}

TEST_CASE("the correct row of Topptipset has eight signs")
{
    CHECK(std::holds_alternative<DrawnRow>(parseDrawnRow(topptips, "1X21X2-X")));
    const auto wrong = parseDrawnRow(topptips, "1X21X21X2");
    REQUIRE(std::holds_alternative<std::string>(wrong));
    CHECK(std::get<std::string>(wrong) == "Den rätta raden för topptips ska ha 8 tecken, ett per match, men \"1X21X21X2\" har 9.");
    const std::optional<Refusal> refusal = refusalOf(topptips, drawnRow("1X21X2-X"), false);
    REQUIRE(refusal);
    CHECK(refusal->caption == "Rättning!");
    CHECK_FALSE(refusalOf(topptips, drawnRow("1X21X2-X"), true));
}
