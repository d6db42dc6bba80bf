#pragma once
// vexlo-ratta's command line: the options and operands read into plain structs, then checked
// against the game they name. Every message that refuses the arguments is made here; nothing is
// written and no file is touched.

#include "grading/Grading.h"
#include "grading/Payouts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vexlo {

// The command line as typed: the options and the words that are no option, in order.
struct Options {
    bool help = false;
    bool incompleteAllowed = false;  // --ofullstandig, and --utfall too
    bool summary = false;
    bool outcomes = false;
    bool asJson = false;
    std::optional<std::string> payoutText;  // every --utdelning, joined by commas
    std::optional<std::string> extraText;   // --tillaggsnummer, empty where its value is missing
    std::optional<std::string> stakeText;   // --insats, empty where its value is missing
    std::optional<std::string> badOption;   // the first unknown option
    bool payoutValueMissing = false;
    std::vector<std::string> operands;      // SPEL RÄTT FIL...
};

Options readOptions(const std::vector<std::string>& args);

// What a run grades, and how, once its arguments hold.
struct RunPlan {
    const GameRules& game;
    DrawnRow drawn;
    std::vector<std::string> paths;
    bool summary = false;   // with payouts given, always
    bool outcomes = false;  // count what every outcome of the open matches gives
    bool asJson = false;
    std::optional<std::uint64_t> extraNumbers;  // the tilläggsnummer, bit n for number n, where given
    std::optional<Payouts> payouts;
    int stake = 0;  // kronor per row, where given: it stands for every file's own
};

// Why a run ends before any file is read.
struct Stop {
    enum class Kind {
        Help,            // --help: the help on standard output
        Usage,           // no arguments at all: the help on standard error
        WrongArguments,  // `message`, then where to find the help
        Refused,         // the window's own refusal of the correct row, `message`
    };
    Kind kind;
    std::string message;
};

// The plan of a run, or why there is none; the arguments first, then the window's refusals.
std::variant<RunPlan, Stop> planOf(const std::vector<std::string>& args);

} // namespace vexlo
