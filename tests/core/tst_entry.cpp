/*
 * Checks how a correct row takes its signs match by match, and how ticked number boxes are read
 * and counted against what a game requires. The row tests change a row through choose and read it
 * back through sign, hasSign and firstMatchWithoutSign. The number tests give readTicks a
 * predicate in place of real boxes, then pass the resulting flags and count to countCheckMessage,
 * where an empty optional means that grading may go on.
 */
#include "entry/CorrectRow.h"
#include "entry/TickedNumbers.h"
#include "core/Printing.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace vexlo;

namespace {

// The sign of a match as its three flags: "100", "010", "001" or "000".
std::string flagsOf(const CorrectRow& row, int match)
{
    // Any character but the three signs gives "000", so "000" alone does not prove that sign
    // returned char(0).
    const char sign = row.sign(match);
    return sign == '1' ? "100" : sign == 'X' ? "010" : sign == '2' ? "001" : "000";
}

// The refusals are compared in full, so the wording must match to the byte, down to the missing
// blank after the first exclamation mark.
const std::string TooMany = "Du har klickat i för många nummer!Försök igen!";
const std::string TooFew = "Du har klickat i för några nummer!Försök igen!";

} // namespace

TEST_CASE("starts without signs")
{
    const CorrectRow row;
    for (int m = 1; m <= CorrectRow::Matches; ++m) {
        CAPTURE(m);
        CHECK(flagsOf(row, m) == "000");
        CHECK(row.sign(m) == char(0));
    }
    CHECK(row.firstMatchWithoutSign(13) == 1);
}

TEST_CASE("choose")
{
    struct Case {
        std::string_view name;
        std::vector<int> items;  // item indexes chosen one after another in match 5
        std::string flags;
        char sign;
        // What the last choose call returned; the results of earlier calls in the case are
        // overwritten.
        Choice lastChoice;
    };
    const Case cases[] = {
        {"1", {0}, "100", '1', Choice::Sign},
        {"X", {1}, "010", 'X', Choice::Sign},
        {"2", {2}, "001", '2', Choice::Sign},
        {"- alone", {3}, "000", char(0), Choice::Cleared},
        {"1 then 2 keeps only 2", {0, 2}, "001", '2', Choice::Sign},
        {"X then - clears", {1, 3}, "000", char(0), Choice::Cleared},
        {"same item twice", {1, 1}, "010", 'X', Choice::Sign},
        {"no item chosen changes nothing", {2, -1}, "001", '2', Choice::Unchanged},
        {"index 4 changes nothing", {0, 4}, "100", '1', Choice::Unchanged},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CorrectRow row;
        Choice colour = Choice::Unchanged;
        // The choices go to the same row, so each one works on what the last left behind: {0, 2}
        // sets '1' and then replaces it with '2'.
        for (int item : c.items)
            colour = row.choose(5, item);
        CHECK(colour == c.lastChoice);
        CHECK(flagsOf(row, 5) == c.flags);
        CHECK(row.sign(5) == c.sign);
        CHECK(row.hasSign(5) == (c.sign != 0));
        // A choice in match 5 must not spill over into any other match.
        for (int m = 1; m <= CorrectRow::Matches; ++m) {
            CAPTURE(m);
            if (m != 5)
                CHECK(flagsOf(row, m) == "000");
        }
    }
}

TEST_CASE("a match outside the table is ignored")
{
    CorrectRow row;
    // Matches count from 1, so 0 lies just below the table and 15 above it. The loop at the end
    // shows that neither call landed on a real match instead.
    CHECK(row.choose(0, 0) == Choice::Unchanged);
    CHECK(row.choose(15, 1) == Choice::Unchanged);
    CHECK(row.sign(0) == char(0));
    CHECK(row.sign(15) == char(0));
    for (int m = 1; m <= CorrectRow::Matches; ++m) {
        CAPTURE(m);
        CHECK(flagsOf(row, m) == "000");
    }
}

TEST_CASE("first match without sign")
{
    struct Case {
        std::string_view name;
        std::vector<int> withSign;  // matches given a sign
        int matches;
        // 0 means that no match from 1 to `matches` lacks a sign.
        int expected;
    };
    // The same 13 signs serve two cases: complete when 13 matches are asked about, but with match
    // 14 as the first gap when 14 are.
    const std::vector<int> first13{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const Case cases[] = {
        {"none", {}, 13, 1},
        {"1 to 4, not 5 and 9", {1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13}, 13, 5},
        {"all 13 of Stryk", first13, 13, 0},
        {"Supertoto still needs 14", first13, 14, 14},
        {"only 14 missing from 1", {14}, 14, 1},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CorrectRow row;
        // m % 3 varies the signs (match 1 gets X, match 2 gets 2, match 3 gets 1) and never gives
        // 3, the item that clears a match.
        for (int m : c.withSign)
            row.choose(m, m % 3);
        CHECK(row.firstMatchWithoutSign(c.matches) == c.expected);
    }
}

TEST_CASE("a cleared match counts as without sign")
{
    CorrectRow row;
    for (int m = 1; m <= 13; ++m)
        row.choose(m, 0);
    // Item 3 takes the sign back in an otherwise full row, so match 7 becomes the first gap.
    row.choose(7, 3);
    CHECK(row.firstMatchWithoutSign(13) == 7);
}

// What the game table's counts are for: each number game reads its boxes 1..highest, and the
// count check lets exactly `required` of them through, whatever is ticked above them.
TEST_CASE("the count check follows the game table")
{
    // Counts the games that were really checked; without it, a table with no number games would
    // pass with nothing tested.
    int numberGames = 0;
    for (const GameRules& rules : Games) {
        if (rules.pool())
            continue;
        ++numberGames;
        CAPTURE(rules.name);
        // The last `ticked` boxes up to the highest, and every box above it up to 35.
        const auto tickedFromTheTop = [&](int ticked) {
            // With Lotto's highest of 35 and 7 ticked this is n > 28, the boxes 29 to 35. Ticking
            // from the top makes the count depend on the highest box being read.
            return readTicks(rules.game, [&](int n) { return n > rules.highest - ticked; });
        };
        // One tick too few, the exact number, and one too many.
        for (int ticked = rules.required - 1; ticked <= rules.required + 1; ++ticked) {
            CAPTURE(ticked);
            TickedNumbers ticks = tickedFromTheTop(ticked);
            // The predicate also says yes above the highest box, so an equal count shows that
            // those boxes were left out.
            CHECK(ticks.count == ticked);
            // As if the boxes were read with a wider range: flagged and counted, though no box of the game.
            for (std::size_t n = std::size_t(rules.highest) + 1; n < ticks.ticked.size(); ++n) {
                // Flag and count are raised together, so the count field no longer tells how many
                // of the game's own boxes are ticked. The expected answers below still follow
                // `ticked` alone.
                ticks.ticked[n] = true;
                ++ticks.count;
            }
            // value_or("none") turns a missing refusal into an ordinary text mismatch, with no
            // read of an empty optional.
            const std::optional<std::string> refusal = countCheckMessage(rules.game, ticks);
            if (ticked < rules.required)
                CHECK(refusal.value_or("none") == TooFew);
            else if (ticked > rules.required)
                CHECK(refusal.value_or("none") == TooMany);
            else
                CHECK_MESSAGE(!refusal, refusal.value_or(""));
        }
    }
    CHECK(numberGames > 0);
}

TEST_CASE("readTicks reads only the game's boxes")
{
    struct Case {
        std::string_view name;
        Game game;
        int highest;
    };
    const Case cases[] = {
        {"Lotto", Game::Lotto, 35},
        {"Måltips", Game::Maltips, 30},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // Records the numbers in the order they are asked for, so the comparison below fails on a
        // skipped, repeated or misplaced box as well as on a wrong range.
        std::vector<int> asked;
        // Every box ticked, 31 to 35 included.
        const TickedNumbers ticks = readTicks(c.game, [&](int n) {
            asked.push_back(n);
            return true;
        });
        std::vector<int> expected;
        for (int n = 1; n <= c.highest; ++n)
            expected.push_back(n);
        CHECK(asked == expected);
        CHECK(ticks.count == c.highest);
        // Flags are indexed by box number, so index 0 belongs to no box and stays unset.
        CHECK(!ticks.ticked[0]);
        // Runs to 35 for Måltips too, where 31 to 35 must stay unset although the predicate would
        // have said yes.
        for (int n = 1; n <= 35; ++n) {
            CAPTURE(n);
            CHECK(ticks.ticked[n] == (n <= c.highest));
        }
    }
}

TEST_CASE("count check")
{
    struct Case {
        std::string_view name;
        Game game;
        std::vector<int> boxes;  // the ticked boxes, by number
        std::string message;     // empty: grading goes on
    };
    const Case cases[] = {
        {"Lotto none", Game::Lotto, {}, TooFew},
        {"Lotto 6", Game::Lotto, {1, 2, 3, 4, 5, 6}, TooFew},
        {"Lotto 7", Game::Lotto, {1, 2, 3, 4, 5, 6, 35}, ""},
        {"Lotto 8", Game::Lotto, {1, 2, 3, 4, 5, 6, 7, 35}, TooMany},
        {"Lotto counts 31 to 35", Game::Lotto, {1, 2, 31, 32, 33, 34, 35}, ""},
        {"Måltips none", Game::Maltips, {}, TooFew},
        {"Måltips 7", Game::Maltips, {1, 2, 3, 4, 5, 6, 30}, TooFew},
        {"Måltips 8", Game::Maltips, {1, 2, 3, 4, 5, 6, 7, 30}, ""},
        {"Måltips 9", Game::Maltips, {1, 2, 3, 4, 5, 6, 7, 8, 30}, TooMany},
        {"Måltips 8 and 31 to 35 left from Lotto", Game::Maltips, {1, 2, 3, 4, 5, 6, 7, 8, 31, 32, 33, 34, 35}, ""},
        {"Måltips 6 and 2 of 31 to 35", Game::Maltips, {1, 2, 3, 4, 5, 6, 31, 35}, TooFew},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // The predicate knows the case's whole list, but is asked only about the game's boxes. For
        // Måltips with 1 to 6, 31 and 35 that leaves six ticks, hence too few.
        const TickedNumbers ticks = readTicks(c.game, [&](int n) {
            return std::find(c.boxes.begin(), c.boxes.end(), n) != c.boxes.end();
        });
        const std::optional<std::string> refusal = countCheckMessage(c.game, ticks);
        if (c.message.empty()) {
            CHECK_MESSAGE(!refusal, refusal.value_or(""));
        } else {
            // CHECK carries on after a failure, so the next line must also work when there is no
            // refusal.
            CHECK(refusal.has_value());
            CHECK(refusal.value_or("") == c.message);
        }
        CHECK(std::string(CountCheckCaption) == "Rättning!!");
    }
}

TEST_CASE("the count check ignores flags above the game")
{
    // Flags set on 31..35 by hand, as if read with Lotto's range, still do not count on Måltips.
    TickedNumbers ticks;
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 31, 32})
        ticks.ticked[n] = true;
    // Set by hand to agree with the ten flags, which is two more than Måltips may count.
    ticks.count = 10;
    // The same ticks give two answers: Måltips sees the eight flags up to 30 that it requires,
    // while Lotto reads up to 35, finds ten and refuses because it wants seven.
    CHECK(!countCheckMessage(Game::Maltips, ticks));
    CHECK(countCheckMessage(Game::Lotto, ticks));
}
