// The screen of the secondary circuit during the energy interplay.
#pragma once

#include <cstddef>
#include <string>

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

// Below the secondary drawing, on rows 20 to 22 across the screen (clear of
// the doubtful warning, the search prompts and the closing remarks, just above
// the search question and the menu): how far the model's figures are from the
// exact circuit's, when a figure is more than 5 % off. Nothing otherwise. The
// cursor goes on where it was.
void showExactCheckWarning(Console& console, const exact::ExactCircuitCheck& check,
                           bool isExactCircuitInForce);

// The columns that warning takes, from column 1.
inline constexpr std::size_t ExactWarningWidth = 79;

}  // namespace quellor
