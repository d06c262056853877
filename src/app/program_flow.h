// The spine of a run: start-up and the loop that shows one screen after the
// other.
#pragma once

#include "app/command_line.h"
#include "console/screen_id.h"

namespace quellor {

struct DesignState;
class Console;
struct ValuesFileHost;

// Start-up, then screens until the run ends (Q, X, or the end of input: the
// screen loop is the one place that takes InputClosed as the end of the run).
// Values files are saved and loaded through the host's files and clock; the
// short form uses the real file system and clock. The run starts with the
// exact circuit in force when asked for (--exact).
void runProgram(DesignState& state, Console& console, ValuesFileHost& host,
                bool isExactCircuitInForce = false);
void runProgram(DesignState& state, Console& console, bool isExactCircuitInForce = false);
// The same with the options of the command line (--exact, --svg).
void runProgram(DesignState& state, Console& console, ValuesFileHost& host,
                const RunOptions& options);
void runProgram(DesignState& state, Console& console, const RunOptions& options);

// Runs screens from `first` until a screen returns ScreenId::Quit.
void runScreenLoop(DesignState& state, Console& console, ValuesFileHost& host, ScreenId first);
void runScreenLoop(DesignState& state, Console& console, ScreenId first);

}  // namespace quellor
