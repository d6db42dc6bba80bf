#pragma once

#include "RowFile.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace vexlo {

// Exit statuses of vexlo-ratta.
inline constexpr int ExitDone = 0;
inline constexpr int ExitRefused = 1;       // a refusal of the window, or a file that cannot be read
inline constexpr int ExitWrongArguments = 2;

// The help text, ending in a line break.
const std::string& graderUsage();

// Gives the rows named "-": read whole and decoded, or why they could not be read.
using InputReader = std::function<FileText()>;

// Runs vexlo-ratta on its arguments (the program name left out): reads the row file, or asks
// `standardInput` for "-", and writes the report to `out` in one write, messages to `err`.
// Returns the exit status.
int runGrader(const std::vector<std::string>& args, const InputReader& standardInput, std::ostream& out,
              std::ostream& err);

// The same with "-" read from `in`.
int runGrader(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// Runs `grade` and turns an exception that escapes it into a Swedish message on `err` and the exit
// status of input that could not be graded, so that the program never ends by std::terminate.
int explainFailures(const std::function<int()>& grade, std::ostream& err);

} // namespace vexlo
