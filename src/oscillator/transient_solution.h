// The constants of the primary-current transient from the two root pairs: the
// damping, frequency, amplitude and phase of each mode.
#pragma once

#include "oscillator/oscillator_records.h"

namespace quellor {

struct DesignState;
class Console;

// The solution for the stored circuit figures, polynomial and roots. Pure. When
// a root pair does not oscillate (imaginary part 0) the undamped approximation
// supplies the modes and `oscillatory` is false.
OscillatorSolution solveTransient(const DesignState& state);

// Stores solveTransient's result, shows the doubtful-oscillation warning beside
// the secondary drawing when the approximate modes are used, and turns the
// present-value line of the entry dialog on.
void transientSolution(DesignState& state, Console& console);

}  // namespace quellor
