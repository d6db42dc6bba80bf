#pragma once
// What the matches still to be played can give: for every outcome of the matches without a sign,
// how many rows reach each of the levels the game pays.

#include "entry/Games.h"
#include "grading/Payouts.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vexlo {

struct DrawnRow;
struct FieldRow;

// Rows at the highest levels under one outcome, the highest level first: room for the most levels
// any pool game pays; the entries past a game's own levels are counted but not shown.
using LevelRows = std::array<std::int64_t, MostPoolPrizeLevels>;

// Every outcome of the open matches and its rows per level. Outcome i gives the j-th of the k
// open matches (in match order) the sign "1X2"[i / 3^(k - 1 - j) % 3]: outcomes in their order
// read as rows, the first open match changing last.
struct OutcomeTable {
    std::vector<int> openMatches;  // match numbers, ascending
    int topLevel = 0;              // the hits of the highest level
    int levels = 0;                // the levels the game pays, from topLevel down
    std::vector<LevelRows> rows;   // by outcome, 3^k of them

    bool counted() const { return !rows.empty(); }
    std::size_t outcomes() const { return rows.size(); }
    // The sign outcome gives the j-th open match.
    char sign(std::size_t outcome, std::size_t open) const;
    // Adds another file's rows, counted against the same correct row.
    void add(const OutcomeTable& other);
};

// Listed in full up to this many open matches; beyond, the best ListedOutcomes and the totals.
inline constexpr std::size_t AllListedUpTo = 8;
inline constexpr std::size_t ListedOutcomes = 1000;

// The outcome's whole row: the correct row with the open matches' signs filled in.
std::string outcomeRow(const OutcomeTable& table, const GameRules& game, const DrawnRow& drawn, std::size_t outcome);
// The outcome as its signs: "Match 4: 1  Match 9: X  Match 12: 2".
std::string outcomeSigns(const OutcomeTable& table, std::size_t outcome);
// How many outcomes give at least one row at the highest level.
std::int64_t outcomesWithTopRows(const OutcomeTable& table);
// The outcome's winnings in öre at these payouts; throws WinningsTooLarge.
std::int64_t outcomeWinnings(const OutcomeTable& table, std::size_t outcome, const Payouts& payouts);
// A payout at a level the outcomes do not count, told as a Swedish message; nothing when all count.
std::optional<std::string> payoutBelowOutcomeLevels(const OutcomeTable& table, const Payouts& payouts);
// The outcomes in the order they are shown: by winnings where there are payouts, else by the rows
// from the highest level down; ties in outcome order. At most `limit` of them.
std::vector<std::uint32_t> outcomeOrder(const OutcomeTable& table, const Payouts& payouts, std::size_t limit);
// "3 matcher återstår (match 4, 9 och 12): 27 utfall. 9 av dem ger minst en rad med 13 rätt."
std::string outcomeTotals(const OutcomeTable& table);

// The outcomes in this order, one line each: the whole row, the rows of the four levels and, with
// payouts, the winnings ("1X21X21X21X21  13 rätt: 2  12 rätt: 0  11 rätt: 2  10 rätt: 0  Vinst: …
// kr"). The pieces go to `sink` in order.
void writeOutcomes(const OutcomeTable& table, const GameRules& game, const DrawnRow& drawn, const Payouts& payouts,
                   const std::vector<std::uint32_t>& order, const std::function<void(std::string_view)>& sink);

// Counts the outcomes of one grading, a line at a time. A line is given as it was graded against
// the correct row (its hits or, for a system, its rows by hits) and its signs at every match.
class OutcomeCounter {
public:
    // On a pool game. With every match played, the one outcome is the correct row itself.
    OutcomeCounter(const GameRules& game, const DrawnRow& drawn);

    // What one line adds: its rows by their misses on the played matches and its signs on the
    // open ones.
    struct Line {
        std::uint64_t openSigns = 0;  // three bits an open match, 0 where the line has no sign
        LevelRows byMisses{};
        bool operator==(const Line&) const = default;
    };
    Line lineOf(const FieldRow& graded, std::uint64_t signs) const;
    // Adds the line's rows, or takes them away again (sign -1).
    void add(const Line& line, std::int64_t sign = 1);
    // Adds a single row by its hits and its signs at every match: the same as add(lineOf(…)).
    void addRow(int hits, std::uint64_t signs);
    OutcomeTable finish();

private:
    void spread(std::uint64_t openSigns, const LevelRows& byMisses, std::int64_t sign);

    // A sign's digit in an outcome's number, by its bit: "1" 0, "X" 1, "2" 2; 3 for no one sign.
    static constexpr std::size_t Digit[8] = {3, 0, 1, 3, 2, 3, 3, 3};
    std::vector<int> open_;  // match indices from 0
    std::vector<std::size_t> powers_;  // 3^(k - 1 - j) for the j-th of k open matches
    int played_ = 0;
    int topLevel_;
    int levels_;
    std::vector<LevelRows> byPattern_;  // 3^k: rows by their one sign per open match, by misses
    // Lines with more than one sign at an open match (systems), by their signs there.
    std::unordered_map<std::uint64_t, LevelRows> systems_;
};

} // namespace vexlo
