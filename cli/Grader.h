#pragma once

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

// Runs vexlo-ratta on its arguments (the program name left out): reads the row file, or `in` for "-",
// and writes the report to `out` in one write, messages to `err`. Returns the exit status.
int runGrader(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace vexlo
