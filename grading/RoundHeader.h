#pragma once
// What a header line tells besides the game, on a game whose header carries fields, as the
// operator's upload format writes it: "Topptipset,Stryk,Omg=4711,Insats=5".

#include "entry/Games.h"
#include "grading/Payouts.h"

#include <string>
#include <string_view>

namespace vexlo {

struct RoundHeader {
    std::string product;  // the product the round belongs to ("Stryk"), or empty
    std::string round;    // the round's number ("4711"), or empty
    int stake = 0;        // kronor per row, 0 where the header names none that can be read
    // What the player is told of a stake field that is no stake of the game ("Insats=15"), or empty.
    std::string notice;

    // What the summary says of the round before its counts: "Topptipset Stryk, omgång 4711";
    // empty where the header named neither.
    std::string heading(const GameRules& game) const;
};

// The fields of a header line that names the game; nothing on a game whose header has none.
RoundHeader roundHeaderOf(std::string_view line, const GameRules& game);

// A stake as written ("5"): whole kronor 1..mostStake of the game, or 0 where it is none.
int stakeNamed(std::string_view text, const GameRules& game);

// The stake the rows were played at: the one given, else the header's, else 1 kr; 0 on a game
// that takes none.
int stakeOf(const GameRules& game, const RoundHeader& header, int given = 0);

// What the summary tells of the round and its stake.
SummaryRound summaryRoundOf(const GameRules& game, const RoundHeader& header, int givenStake = 0);

} // namespace vexlo
