#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vexlo {

// Where the rows of "-" come from.
struct StandardInput {
    // Fills a buffer: the bytes read, 0 at the end, -1 on an error (errno).
    std::function<long(char* into, std::size_t room)> read;
    // Whether it can be read at all; else false with the Swedish reason.
    std::function<bool(std::string& reason)> check;
};

// Standard input as the program has it: an open descriptor. A pipe, a socket, a regular file, a
// terminal and /dev/null are read, a piece at a time; a folder, another device (such as
// /dev/zero), a closed descriptor or one open only for writing is refused.
StandardInput standardInputOf(int fd);

} // namespace vexlo
