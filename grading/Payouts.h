#pragma once

#include "rows/Utf8.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vexlo {

struct GameRules;

// The published payout of one level: kronor per row with that many right, held in öre.
struct Payout {
    int hits;
    std::int64_t ore;
    bool withExtra = false;  // "6 + 1": the level's rows that hold a tilläggsnummer
};

// How the rows at the tilläggsnummer level split: those that hold one and the rest.
struct ExtraSplit {
    int level = -1;             // none where below 0
    std::int64_t withExtra = 0;
    // The rows that hold one, by their numbers: a row once, a system once with how many of its
    // rows do; of one file only.
    std::vector<std::pair<std::int64_t, std::int64_t>> rows;
};

// The payouts of a round, highest level first, each level at most once.
using Payouts = std::vector<Payout>;

// Puts payouts in the order they are told in: the highest level first, "6 + 1" before "6".
void sortByLevel(Payouts& payouts);

// The highest amount per row that is taken: anything above it is a slip of the keyboard.
inline constexpr std::int64_t MaxPayoutOre = std::int64_t{10'000'000'000} * 100;

// Reads "13=1250000,12=3400,50,11=210": levels 0..maxHits, amounts in kronor with at most two
// decimals after "," or ".". A comma followed by a level starts the next payout; any other comma
// is a decimal comma. Where the game splits a level by tilläggsnummer (extraLevel), "6+1=…" is
// that level's rows with one. A level below lowestPaid wins nothing in the game. Returns the
// payouts, or a Swedish message.
std::variant<Payouts, std::string> parsePayouts(std::string_view text, int maxHits, std::string_view gameName,
                                                int extraLevel = -1, int lowestPaid = 0);
// The same for a game as its table row has it: where the game names its levels, a level is given
// by its name ("5+2=120000000,5+1=6000000").
std::variant<Payouts, std::string> parsePayouts(std::string_view text, const GameRules& game);

// An amount in kronor as Swedes write it ("1250000", "1 250 000", "3400,50", "3 400,50",
// "3400.50"), in öre; or why it is none, a message that names the amount and then `forLevel`
// (" för 13 rätt", or nothing).
std::variant<std::int64_t, std::string> parseAmount(std::string_view text, std::string_view forLevel = {});

// What a summary tells besides the counts on a game played at a stake: the round, and the stakes
// the rows were played at.
struct SummaryRound {
    std::string heading;      // "Topptipset Stryk, omgång 4711", or empty
    std::vector<int> stakes;  // kronor per row, ascending; empty on a game that takes none
    // The one stake, or 0 (none, or several).
    int stake() const { return stakes.size() == 1 ? stakes.front() : 0; }
};

// How many rows have each count, highest first ("13 rätt: 2"), then "Rader: N", each ending in "\n".
// Split by tilläggsnummer, the level shows as "6 + 1 rätt: …" and "6 rätt: …". With the game, its
// levels are named as the game names them ("5+2 rätt: 1", "Ingen vinst: 12"). A round's heading
// comes first, its stake ("Insats 5 kr per rad") last.
std::string summaryText(const std::vector<std::int64_t>& counts, std::int64_t rows, const ExtraSplit& split = {},
                        const GameRules* game = nullptr, const SummaryRound& round = {});

// An amount in öre as Swedes write kronor: "1 250 000,00" (U+0020 between thousands).
std::string kronor(std::int64_t ore);

// One level's winnings and their sum, in öre.
struct Winnings {
    struct Line {
        int hits;
        bool withExtra;
        std::int64_t rows;
        std::int64_t ore;    // per row
        std::int64_t total;  // rows × ore
    };
    std::vector<Line> lines;  // in the order of the payouts
    std::int64_t total = 0;
};

// Thrown when a sum of winnings passes what 64 bits of öre hold.
struct WinningsTooLarge {};

// The winnings of rows counted per level (index = hits).
Winnings winningsOf(const Payouts& payouts, const std::vector<std::int64_t>& rowCounts, const ExtraSplit& split = {});
// The payouts of rows played at a stake of `stake` kronor: those published per row at 1 kr, that
// many times over; as they are where the stake is 0 (a game of one stake).
Payouts atStake(Payouts payouts, int stake);
// Adds one file's winnings to those of the files before it: a level's rows at the same amount per
// row on one line, at another amount (another stake) on a line of their own after it.
void addWinnings(Winnings& sum, const Winnings& more);

// "13 rätt: 2 × 1 250 000,00 kr = 2 500 000,00 kr" per level, then "Vinst: … kr", each ending in "\n".
// With the game, its levels are named as the game names them ("5+2 rätt: 1 × …").
std::string winningsText(const Winnings& winnings, const GameRules* game = nullptr);

} // namespace vexlo
