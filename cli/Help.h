#pragma once
// vexlo-ratta's help: how the program is used, shown for --help and when it is run without
// arguments, and the line that points to it after wrong arguments.

#include <string>

namespace vexlo {

// What follows the message about wrong arguments.
inline constexpr const char* HelpPointer = "Skriv vexlo-ratta --help för att se hur programmet används.\n";

// The help text, ending in a line break.
const std::string& graderUsage();

} // namespace vexlo
