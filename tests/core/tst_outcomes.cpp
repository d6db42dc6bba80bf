#include "grading/Grading.h"
#include "grading/Outcomes.h"
#include "GradingSupport.h"
#include "Printing.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace vexlo;

namespace {

DrawnRow drawnRow(Game game, std::string_view text)
{
    auto parsed = parseDrawnRow(rulesOf(game), text);
    if (const auto* problem = std::get_if<std::string>(&parsed))
        FAIL(*problem);
    return std::get<DrawnRow>(parsed);
}

// Rows of every layout the games read, some near `correct` so that every level has rows.
std::vector<std::string> mixedLines(Game game, const std::string& correct, unsigned seed)
{
    const GameRules& rules = rulesOf(game);
    const auto matches = static_cast<std::size_t>(rules.matches);
    std::vector<std::string> lines;
    if (rules.header)
        lines.push_back(std::string(rules.headerExample));
    const std::string lead = game == Game::Stryk ? "E," : "";
    const auto layout = [&](const std::string& signs, const std::string& between) {
        std::string line = lead;
        for (std::size_t m = 0; m < signs.size(); ++m)
            line.append(m ? between : "").push_back(signs[m]);
        return line;
    };
    std::mt19937 random(seed);
    const char signs[] = {'1', 'X', '2'};
    for (int i = 0; i < 120; ++i) {
        std::string row = correct;
        for (char& c : row)
            if (c == '-' || random() % 4 == 0)
                c = signs[random() % 3];
        switch (i % 6) {
        case 0: case 1: case 2: lines.push_back(layout(row, ",")); break;
        case 3: lines.push_back(layout(row, ", ")); break;  // read by its fields
        case 4: lines.push_back(row); break;                // one word of signs
        default: {
            std::string line = "Rad ";
            line.append(std::to_string(i)).append(" ").append(layout(row, " ").substr(lead.size()));
            lines.push_back(line);
            break;
        }
        }
    }
    // Systems, lines of no single row, an empty line and a letter beyond ASCII at a sign place.
    std::string system = "M";
    for (std::size_t m = 0; m < matches; ++m) {
        system += ',';
        if (m < 6)
            system += m < 4 ? "1X2" : "X2";
        else
            system += correct[m] == '-' ? '1' : correct[m];
    }
    lines.push_back(system);
    lines.push_back(std::string("M,1X2,1,X,2,1X,2,1,X,2,1,X,2,1X2").append(matches == 14 ? ",X" : ""));
    lines.push_back(layout(std::string(correct.size(), '1'), ",").substr(0, lead.size() + 9));
    lines.push_back("");
    std::string stray = layout(std::string(matches, 'X'), ",");
    stray.pop_back();
    stray += "Å";
    lines.push_back(stray);
    lines.push_back(layout(std::string(matches, '2'), ","));
    // No sign at an open match: a miss whatever the outcome. The first open match, then all.
    std::string unsigned1 = correct;
    std::string unsignedAll = correct;
    for (char& c : unsignedAll)
        if (c == '-')
            c = '?';
    std::replace(unsigned1.begin(), unsigned1.end(), '-', '1');
    unsigned1[std::min(correct.find('-'), correct.size() - 1)] = '?';
    for (int copies = 0; copies < 3; ++copies) {
        lines.push_back(layout(unsigned1, ","));
        lines.push_back(layout(unsignedAll, ","));
    }
    return lines;
}

// Grades lines as a file's bytes, the way vexlo-ratta does, counting the outcomes.
Grades gradeAsFile(const std::vector<std::string>& lines, Game game, const DrawnRow& drawn, bool utf8)
{
    RowGrader grader(rulesOf(game), drawn);
    grader.countOutcomes();
    grader.readUndecidedBytes();
    for (const std::string& line : lines)
        grader.line({line});
    return grader.finish(utf8);
}

// The rows at the highest levels when the matches are played so, by grading once more.
LevelRows bruteForce(const std::vector<std::string>& lines, Game game, const std::string& row)
{
    const Grades grades = gradeRows(StringLines(lines), rulesOf(game), drawnRow(game, row));
    const std::vector<std::int64_t> counts = grades.rowCounts();
    LevelRows levels{};
    for (int m = 0; m < MostPoolPrizeLevels; ++m)
        levels[static_cast<std::size_t>(m)] = counts[static_cast<std::size_t>(rulesOf(game).maxHits - m)];
    return levels;
}

std::string levelText(const LevelRows& rows)
{
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i)
        text.append(i ? " " : "").append(std::to_string(rows[i]));
    return text;
}

} // namespace

// Every outcome counts as the file graded once against that outcome's whole row: as the
// window grades a memo, and as vexlo-ratta reads a file in either encoding.
TEST_CASE("counts as grading each outcome")
{
    struct Case {
        std::string name;
        Game game;
        std::string correct;
    };
    const Case cases[] = {
        {"stryk, one open", Game::Stryk, "1X21X21X2-X21"},
        {"stryk, first and last open", Game::Stryk, "-X21X21X21X2-"},
        {"stryk, three open", Game::Stryk, "1-21X2-X-1X21"},
        {"stryk, four open, systems among them", Game::Stryk, "--2-1X21X21X2"},
        {"supertoto, two open", Game::Supertoto, "1X21X-1X21X21-"},
        {"supertoto, four open", Game::Supertoto, "-X21X21X-1X-1-"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const std::string& row = c.correct;
        const DrawnRow drawn = drawnRow(c.game, row);
        const std::vector<std::string> lines = mixedLines(c.game, row, 7);
        const Grades grades = gradeRows(StringLines(lines), rulesOf(c.game), drawn, false, nullptr, true);
        const OutcomeTable& table = grades.outcomes;
        const auto open = static_cast<std::size_t>(std::count(row.begin(), row.end(), '-'));
        CHECK(table.openMatches.size() == open);
        CHECK(table.outcomes() == static_cast<std::size_t>(std::pow(3, open)));
        const Grades asUtf8 = gradeAsFile(lines, c.game, drawn, true);
        std::vector<std::string> windows1252 = lines;
        for (std::string& line : windows1252)
            if (const auto at = line.find("Å"); at != std::string::npos)
                line = line.substr(0, at).append(1, '\xC5').append(line.substr(at + 2));
        const Grades asWindows1252 = gradeAsFile(windows1252, c.game, drawn, false);
        bool anyTop = false;
        for (std::size_t outcome = 0; outcome < table.outcomes(); ++outcome) {
            const std::string whole = outcomeRow(table, rulesOf(c.game), drawn, outcome);
            CAPTURE(whole);
            const LevelRows expected = bruteForce(lines, c.game, whole);
            CHECK(table.rows[outcome] == expected);
            CHECK(levelText(asUtf8.outcomes.rows[outcome]) == levelText(expected));
            CHECK(levelText(asWindows1252.outcomes.rows[outcome]) == levelText(bruteForce(windows1252, c.game, whole)));
            anyTop = anyTop || expected[0] > 0;
        }
        CHECK(anyTop);  // the fixture reaches the top level
        // The grades themselves are the grading's as ever.
        const Grades plain = gradeRows(StringLines(lines), rulesOf(c.game), drawn);
        CHECK(grades.hits == plain.hits);
        CHECK(grades.rowCounts() == plain.rowCounts());
    }
}

TEST_CASE("numbered")
{
    // The window's numbered memo moves the signs; the outcomes are the same.
    const std::string row = "1X2-1X21X2-X1";
    const std::vector<std::string> lines = mixedLines(Game::Stryk, row, 11);
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < lines.size(); ++i)
        shown.push_back(std::to_string(i).append(": ").append(lines[i]));
    const DrawnRow drawn = drawnRow(Game::Stryk, row);
    const Grades plain = gradeRows(StringLines(lines), rulesOf(Game::Stryk), drawn, false, nullptr, true);
    const Grades numbered = gradeRows(StringLines(shown), rulesOf(Game::Stryk), drawn, true, nullptr, true);
    CHECK(plain.outcomes.rows == numbered.outcomes.rows);
}

TEST_CASE("every match played")
{
    // The one outcome is the correct row, and its rows are the grading's.
    const std::vector<std::string> lines = mixedLines(Game::Stryk, "1X21X21X21X21", 3);
    const DrawnRow drawn = drawnRow(Game::Stryk, "1X21X21X21X21");
    const Grades grades = gradeRows(StringLines(lines), rulesOf(Game::Stryk), drawn, false, nullptr, true);
    CHECK(grades.outcomes.outcomes() == std::size_t{1});
    CHECK(grades.outcomes.openMatches.empty());
    CHECK(levelText(grades.outcomes.rows[0]) == levelText(bruteForce(lines, Game::Stryk, "1X21X21X21X21")));
}

TEST_CASE("not counted on number games")
{
    struct Case {
        std::string name;
        Game game;
        std::string correct;
    };
    const Case cases[] = {
        {"lotto", Game::Lotto, "1,5,12,20,27,30,33"},
        {"måltips", Game::Maltips, "1,4,9,12,17,22,25,30"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const std::vector<std::string> lines = {"header", "E,1,X,2,1,X,2,1,X,2,1,X,2,1", "1,5,12,20,27,30,33"};
        const Grades grades =
            gradeRows(StringLines(lines), rulesOf(c.game), drawnRow(c.game, c.correct), false, nullptr, true);
        CHECK(!grades.outcomes.counted());
    }
}

// Highest level first, then the next; an outcome without winning rows last; ties in outcome
// order. With amounts, by winnings.
TEST_CASE("order")
{
    const std::vector<std::string> lines = {"Stryktipset", "E,1,X,2,1,X,2,1,X,2,1,X,2,1", "E,1,X,2,1,X,2,1,X,2,1,X,2,1",
                                            "E,2,X,2,1,X,2,1,X,2,1,X,2,X", "E,2,X,2,1,X,2,1,X,2,1,X,2,2"};
    const DrawnRow drawn = drawnRow(Game::Stryk, "-X21X21X21X2-");
    const OutcomeTable table = gradeRows(StringLines(lines), rulesOf(Game::Stryk), drawn, false, nullptr, true).outcomes;
    const auto named = [&](const std::vector<std::uint32_t>& order) {
        std::vector<std::string> list;
        for (const std::uint32_t outcome : order)
            list.push_back(outcomeSigns(table, outcome));
        return list;
    };
    const auto firstOf = [](const std::vector<std::string>& list, std::size_t n) {
        return std::vector<std::string>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(n, list.size())));
    };
    // 1…1 gives two 13s; 2…X and 2…2 a 13 each and a 12; 2…1 four 12s.
    const std::vector<std::string> byRows = named(outcomeOrder(table, {}, ListedOutcomes));
    CHECK(firstOf(byRows, 4) == (std::vector<std::string>{"Match 1: 1  Match 13: 1", "Match 1: 2  Match 13: X",
                                                          "Match 1: 2  Match 13: 2", "Match 1: 2  Match 13: 1"}));
    CHECK(byRows.size() == 9u);
    CHECK(outcomesWithTopRows(table) == 3);
    // X…X and X…2 give one 12 and three 11s, the later of them last.
    const std::size_t last = outcomeOrder(table, {}, ListedOutcomes).back();
    CHECK(levelText(table.rows[last]) == "0 1 3 0");
    // Amounts turn the order: a 12 paid far above a 13 puts the outcomes with most 12s first.
    const Payouts payouts = {{13, 100}, {12, 1'000'000}};
    const std::vector<std::uint32_t> byWinnings = outcomeOrder(table, payouts, ListedOutcomes);
    for (std::size_t i = 1; i < byWinnings.size(); ++i)
        CHECK(outcomeWinnings(table, byWinnings[i - 1], payouts) >= outcomeWinnings(table, byWinnings[i], payouts));
    CHECK(outcomeSigns(table, byWinnings.front()) == "Match 1: 2  Match 13: 1");
    // A limit keeps the best.
    CHECK(named(outcomeOrder(table, {}, 2)) == firstOf(byRows, 2));
}

TEST_CASE("no winning row")
{
    // Every row misses four played matches: no outcome gives a winning row.
    const std::vector<std::string> lines = {"Stryktipset", "E,2,2,1,1,X,2,1,X,2,1,X,2,1"};
    const DrawnRow drawn = drawnRow(Game::Stryk, "1X2X1X21X21X-");
    const OutcomeTable table = gradeRows(StringLines(lines), rulesOf(Game::Stryk), drawn, false, nullptr, true).outcomes;
    CHECK(table.outcomes() == std::size_t{3});
    for (const LevelRows& rows : table.rows)
        CHECK(levelText(rows) == "0 0 0 0");
    CHECK(outcomesWithTopRows(table) == 0);
    CHECK(outcomeTotals(table) == "1 match återstår (match 13): 3 utfall. 0 av dem ger minst en rad med 13 rätt.\n");
}

TEST_CASE("payout below the levels")
{
    OutcomeTable table;
    table.topLevel = 13;
    table.levels = 4;
    CHECK(!payoutBelowOutcomeLevels(table, {{13, 100}, {10, 5}}));
    const std::optional<std::string> told = payoutBelowOutcomeLevels(table, {{13, 100}, {9, 5}});
    REQUIRE(told);
    CHECK(*told == "Utfallen räknar de fyra högsta nivåerna, 13 till 10 rätt; utdelningen för 9 rätt räknas inte med.");
    // A game that pays its top level alone.
    table.topLevel = 8;
    table.levels = 1;
    CHECK(!payoutBelowOutcomeLevels(table, {{8, 100}}));
    const std::optional<std::string> alone = payoutBelowOutcomeLevels(table, {{8, 100}, {7, 5}});
    REQUIRE(alone);
    CHECK(*alone == "Utfallen räknar den högsta nivån, 8 rätt; utdelningen för 7 rätt räknas inte med.");
}
