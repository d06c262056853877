// The screen of the secondary circuit during the energy interplay.
#pragma once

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

// Beside the secondary drawing, on rows 13 and 15 (clear of the doubtful
// warning, the search prompts and k and kc): how far the model's Vind is from
// the exact circuit's, when that is more than 5 %. Nothing otherwise.
void showExactCheckWarning(Console& console, const exact::ExactCircuitCheck& check);

// The two lines of that warning, each at most 36 characters (columns 45 to
// 80); empty when there is no warning.
struct ExactCheckWarningText {
  std::string sizeLine;
  std::string adviceLine;
};
ExactCheckWarningText exactCheckWarningText(const exact::ExactCircuitCheck& check);

}  // namespace quellor
