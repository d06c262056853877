// The screen of the secondary circuit during the energy interplay.
#pragma once

#include "oscillator/oscillator_records.h"

namespace quellor {

class Console;

// Clears the screen, draws the secondary circuit with R2, L2 and C2, and shows
// k and kc beside it.
void showSecondaryScreen(Console& console, const CircuitFigures& figures);

// Beside the secondary drawing: the warning that the oscillation is doubtful
// and the solution only approximate, when the approximate modes are in use.
// Nothing otherwise.
void showTransientWarnings(Console& console, const OscillatorSolution& solution);

}  // namespace quellor
