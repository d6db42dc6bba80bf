#pragma once
// vexlo-ratta's entry: one run from the arguments to the exit status, the reading of the command
// line, the grading of the files and the printing put together, and the last guard against an
// exception that would end the program without a word.

#include "cli/Help.h"
#include "cli/StandardInput.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace vexlo {

// Exit statuses of vexlo-ratta.
inline constexpr int ExitDone = 0;
inline constexpr int ExitRefused = 1;       // a refusal of the window, or a file that cannot be read
inline constexpr int ExitWrongArguments = 2;

// Runs vexlo-ratta on its arguments (the program name left out): reads the row file, or standard
// input for "-", a piece at a time, and writes the report to `out` as it is written, messages to
// `err`. Returns the exit status.
int runGrader(const std::vector<std::string>& args, const StandardInput& standardInput, std::ostream& out,
              std::ostream& err);
// The same with "-" read from a stream.
int runGrader(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// Runs `grade` and turns an exception that escapes it into a Swedish message on `err` and the exit
// status of input that could not be graded, so that the program never ends by std::terminate.
int explainFailures(const std::function<int()>& grade, std::ostream& err);

} // namespace vexlo
