#pragma once

namespace vexlo {

// The benchmark's view from outside: with VEXLO_IDLE_FD naming an open descriptor, the program
// writes "idle <ns>\n" there each time its event loop is about to wait after something was
// painted, <ns> on the steady clock (CLOCK_MONOTONIC on Linux), so that a driver sending keys can
// tell when the window is at rest again. Without the variable nothing is watched.
void startIdleReport();

} // namespace vexlo
