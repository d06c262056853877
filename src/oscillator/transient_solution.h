// The constants of the primary-current transient from the two root pairs: the
// damping, frequency, amplitude and phase of each mode. Pure: no I/O.
#pragma once

#include "oscillator/oscillator_records.h"

namespace quellor {

// The solution for the circuit figures, their polynomial and its roots. When a
// root pair does not oscillate (imaginary part 0) the undamped approximation
// supplies the modes and `oscillatory` is false.
OscillatorSolution transientSolution(const CircuitFigures& figures,
                                     const CharacteristicPolynomial& polynomial,
                                     const QuarticRoots& roots);

}  // namespace quellor
