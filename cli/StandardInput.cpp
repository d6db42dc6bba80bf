/*
 * Wraps a descriptor in the two callbacks of a StandardInput; nothing is read until one is called.
 */
#include "cli/StandardInput.h"

#include "rows/System.h"

namespace vexlo {

StandardInput standardInputOf(int fd)
{
    StandardInput input;
    input.read = [fd](char* into, std::size_t room) { return readInput(fd, into, room); };
    input.check = [fd](std::string& reason) { return readableInput(fd, reason); };
    return input;
}

} // namespace vexlo
