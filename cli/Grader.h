#pragma once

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

// Where the rows of "-" come from.
struct StandardInput {
    // Fills a buffer: the bytes read, 0 at the end, -1 on an error (errno).
    std::function<long(char* into, std::size_t room)> read;
    // Whether it can be read at all; else false with a Swedish message.
    std::function<bool(std::string& problem)> check;
};
// Standard input as the program has it: a descriptor, checked before it is read.
StandardInput standardInputOf(int fd);

// Runs vexlo-ratta on its arguments (the program name left out): reads the row file, or standard
// input for "-", a piece at a time, and writes the report to `out` as it is written, messages to
// `err`. Returns the exit status.
int runGrader(const std::vector<std::string>& args, const StandardInput& standardInput, std::ostream& out,
              std::ostream& err);
// The same with "-" read from a stream.
int runGrader(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace vexlo
