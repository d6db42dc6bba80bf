#pragma once
// vexlo-ratta's walk over its files: each file, or standard input once, read a piece at a time and
// graded against the run's plan, its sums handed on as soon as it is graded, and the sums of the
// whole run kept for the end.

#include "cli/Arguments.h"
#include "cli/StandardInput.h"
#include "grading/Grading.h"
#include "grading/Payouts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vexlo {

class Printer;

// What a graded file adds up to besides its grades.
struct FileSums {
    std::vector<std::int64_t> counts;  // rows by hit count
    ExtraSplit split;                  // the rows at the tilläggsnummer level that hold one
    std::optional<Winnings> winnings;  // where payouts were given
    SummaryRound round;                // the round and stake the file's header tells
};

// The sums of every file graded in a run.
struct Totals {
    int graded = 0;
    bool anyFailed = false;  // a file could not be read
    std::vector<std::int64_t> counts;
    std::int64_t rows = 0;
    ExtraSplit split;
    OutcomeTable outcomes;  // where the outcomes are counted
    std::optional<Winnings> winnings;
    std::vector<int> stakes;  // the stakes the files were played at, ascending
};

// Grades the plan's files in order, hands each one's result to `printer` as soon as it is graded,
// and returns the sums of them all.
Totals gradeFiles(const RunPlan& plan, const StandardInput& standardInput, Printer& printer);

} // namespace vexlo
