#pragma once

#include <array>
#include <span>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vexlo {

// The games, in the order of their tabs.
enum class Game { Stryk, Supertoto, Lotto, Maltips, Topptips, Eurojackpot };

enum class GameKind {
    Pool,     // a sign 1, X or 2 for each match, against a correct row
    Numbers,  // numbers after commas, against the ticked numbers
    EuroNumbers,  // numbers and, apart from them, euro numbers, against the drawn ones of each
};

// Everything that differs from one game to the next. Code that decides by game reads it here.
struct GameRules {
    Game game;
    std::string_view name;           // on the command line: "stryk"
    std::string_view caption;        // the caption of its tab
    GameKind kind;
    int matches = 0;                 // pool games: the matches of a row; 0 otherwise
    int highest = 0;                 // number games: numbers 1..highest are played; 0 otherwise
    int required = 0;                // number games: exactly this many must be ticked; 0 otherwise
    int lead = 0;                    // pool games: characters before match 1's sign, as "E," on Stryk
    bool header = false;             // the file's line 0 is a header line, not a row
    int lineZeroNumber = 0;          // the number line 0 gets when the rows are numbered
    std::string_view headerExample;  // a header line its file may start with
    int maxHits = 0;                 // the report lists every hit count 0..maxHits
    // The levels that pay, from maxHits down: the report's closing block of possible winners, the
    // summary's system lines, what the open matches' outcomes count.
    int prizeLevels = 0;
    const char* afterGrading = nullptr; // what the player is reminded of after grading, or nullptr
    bool asksNumbering = false;      // the player is asked whether to number the rows; else always numbered
    bool captionInHelp = false;      // the command line's help explains the name by the tab's caption
    int extraNumbers = 0;            // tilläggsnummer drawn besides, 0 where none
    int extraLevel = 0;              // the count of right that they split into "n + 1" and "n"
    int mostInSystem = 0;            // number games: the most numbers a system line may hold; 0 otherwise
    // The words that name the game first in a header line, in lower case, separated by blanks.
    std::string_view headerWords;
    // The header line may go on with fields: the product, the round ("Omg=4711") and, where the
    // game takes a stake per row, the stake ("Insats=5", in kronor 1..mostStake).
    bool headerFields = false;
    // Payouts are taken for the prize levels alone (a payout table fixed by the operator); else
    // for any level, as players share out winnings among themselves.
    bool onlyPrizeLevelsPay = false;
    int mostStake = 0;               // 0: the game has one stake, and its payouts are per row
    // Games of euro numbers: the euro numbers 1..euroHighest, euroRequired of them drawn, at most
    // mostEuroInSystem on a system line; 0 otherwise.
    int euroHighest = 0;
    int euroRequired = 0;
    int mostEuroInSystem = 0;
    // Where the levels have names of their own, their names from the highest level (maxHits) down,
    // one per prize level, as "5+2" for five numbers and two euro numbers right; level 0 is then
    // the rows that win nothing. Empty where a level is named by its count of right.
    std::span<const std::string_view> levelNames{};

    constexpr bool pool() const { return kind == GameKind::Pool; }
    bool takesStake() const { return mostStake > 0; }
    // The lowest level a payout may be given for.
    int lowestPaidLevel() const { return onlyPrizeLevelsPay ? maxHits - prizeLevels + 1 : 0; }
    bool drawsExtraNumbers() const { return extraNumbers > 0; }
    // The count of right that tilläggsnummer split, or -1 where the game draws none.
    int splitLevel() const { return drawsExtraNumbers() ? extraLevel : -1; }
    // The row number of the file's first row.
    std::int64_t firstRow() const { return lineZeroNumber + (header ? 1 : 0); }
    // The line of the file that holds the first row.
    std::size_t firstRowLine() const { return header ? 1 : 0; }
};

inline constexpr const char* LottoReminder = "Kom ihåg att kolla tilläggs nummer!";
inline constexpr const char* LottoReminderCaption = "Rättning!!";

// Eurojackpot's prize tiers, highest first: numbers right + euro numbers right.
inline constexpr std::string_view EurojackpotTiers[] = {"5+2", "5+1", "5+0", "4+2", "4+1", "4+0",
                                                         "3+2", "2+2", "3+1", "3+0", "1+2", "2+1"};

inline constexpr std::array<GameRules, 6> Games{{
    {
        .game = Game::Stryk,
        .name = "stryk",
        .caption = "Stryk-/Europatips",
        .kind = GameKind::Pool,
        .matches = 13,
        .lead = 2,
        .header = true,
        .lineZeroNumber = 0,
        .headerExample = "Stryktipset",
        .maxHits = 13,
        .prizeLevels = 4,
        .asksNumbering = true,
        .captionInHelp = true,
        .headerWords = "stryktipset stryktips europatipset europatips",
    },
    {
        .game = Game::Supertoto,
        .name = "supertoto",
        .caption = "Supertoto",
        .kind = GameKind::Pool,
        .matches = 14,
        .lead = 0,
        .header = false,
        .lineZeroNumber = 1,
        .headerExample = "",
        .maxHits = 14,
        .prizeLevels = 4,
        .asksNumbering = true,
        .headerWords = "supertoto",
    },
    {
        .game = Game::Lotto,
        .name = "lotto",
        .caption = "Lotto",
        .kind = GameKind::Numbers,
        .highest = 35,
        .required = 7,
        .header = true,
        .lineZeroNumber = 0,
        .headerExample = "Lotto",
        .maxHits = 7,
        .prizeLevels = 4,
        .afterGrading = LottoReminder,
        .extraNumbers = 4,
        .extraLevel = 6,
        .mostInSystem = 35,
        .headerWords = "lotto",
    },
    {
        .game = Game::Maltips,
        .name = "maltips",
        .caption = "Måltips",
        .kind = GameKind::Numbers,
        .highest = 30,
        .required = 8,
        .header = true,
        .lineZeroNumber = 0,
        .headerExample = "Måltips",
        .maxHits = 8,
        .prizeLevels = 4,
        .mostInSystem = 30,
        .headerWords = "måltipset måltips maltipset maltips",
    },
    {
        .game = Game::Topptips,
        .name = "topptips",
        .caption = "Topptipset",
        .kind = GameKind::Pool,
        .matches = 8,
        .lead = 2,
        .header = true,
        .lineZeroNumber = 0,
        .headerExample = "Topptipset",
        .maxHits = 8,
        .prizeLevels = 1,
        .asksNumbering = true,
        .headerWords = "topptipset topptips",
        .headerFields = true,
        .onlyPrizeLevelsPay = true,
        .mostStake = 10,
    },
    {
        .game = Game::Eurojackpot,
        .name = "eurojackpot",
        .caption = "Eurojackpot",
        .kind = GameKind::EuroNumbers,
        .highest = 50,
        .required = 5,
        .header = true,
        .lineZeroNumber = 0,
        .headerExample = "Eurojackpot",
        .maxHits = 12,
        .prizeLevels = 12,
        .mostInSystem = 10,
        .headerWords = "eurojackpot",
        .onlyPrizeLevelsPay = true,
        .euroHighest = 12,
        .euroRequired = 2,
        .mostEuroInSystem = 12,
        .levelNames = EurojackpotTiers,
    },
}};

// The table is indexed by the enum.
constexpr bool gamesInOrder()
{
    for (std::size_t i = 0; i < Games.size(); ++i)
        if (static_cast<std::size_t>(Games[i].game) != i)
            return false;
    return true;
}
static_assert(gamesInOrder());

// The most levels any game pays (or, with poolOnly, any pool game): room enough for every game's
// prize levels.
constexpr int mostPrizeLevels(bool poolOnly = false)
{
    int most = 1;
    for (const GameRules& game : Games)
        if (!poolOnly || game.pool())
            most = game.prizeLevels > most ? game.prizeLevels : most;
    return most;
}
inline constexpr int MostPrizeLevels = mostPrizeLevels();
// The levels the outcomes of open matches are counted at: the pool games' alone.
inline constexpr int MostPoolPrizeLevels = mostPrizeLevels(true);

// The most matches any pool game has: room enough for every game's correct row.
constexpr int mostMatches()
{
    int most = 1;
    for (const GameRules& game : Games)
        if (game.pool())
            most = game.matches > most ? game.matches : most;
    return most;
}
inline constexpr int MostMatches = mostMatches();

// A game whose levels have names of their own has a name for every level it pays.
constexpr bool levelNamesComplete()
{
    for (const GameRules& game : Games)
        if (!game.levelNames.empty() && game.levelNames.size() != static_cast<std::size_t>(game.prizeLevels))
            return false;
    return true;
}
static_assert(levelNamesComplete());

// Every game pays at least its top level, and no level below 0 right.
constexpr bool prizeLevelsPaid()
{
    for (const GameRules& game : Games)
        if (game.prizeLevels < 1 || game.prizeLevels > game.maxHits + 1)
            return false;
    return true;
}
static_assert(prizeLevelsPaid());

constexpr const GameRules& rulesOf(Game game) { return Games[static_cast<std::size_t>(game)]; }

// The command-line names of the games, or of those `which` picks, as "a, b och c" with
// `lastJoin` before the last; with captions, "stryk (Stryk-/Europatips)" where the help explains it.
std::string gameNames(std::string_view lastJoin, bool (*which)(const GameRules&) = nullptr, bool withCaptions = false);

// The game whose command-line name this is, in any case of ASCII letters, or nullptr.
const GameRules* gameNamed(std::string_view name);

} // namespace vexlo
