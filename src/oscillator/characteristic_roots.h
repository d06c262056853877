// The characteristic quartic of the coupled circuit and its two root pairs.
// Pure: no I/O.
#pragma once

#include "oscillator/oscillator_records.h"

namespace quellor {

// The quartic of the coupled circuit from its figures.
CharacteristicPolynomial characteristicPolynomial(const CircuitFigures& figures);

// The quartic in z = p / 100000, whose coefficients stay within the float range
// for every design: b3 = a3 1E-05, b2 = a2 1E-10, b1 = a1 1E-15, b0 = a0 1E-20.
struct ScaledQuartic {
  float b3 = 0, b2 = 0, b1 = 0, b0 = 0;
};
ScaledQuartic scaledQuartic(const CharacteristicPolynomial& polynomial);

// The two root pairs of the polynomial, through its scaled form.
QuarticRoots findCharacteristicRoots(const CharacteristicPolynomial& polynomial);

// Bairstow's method on z^4 + b3 z^3 + b2 z^2 + b1 z + b0; always ends, with finite values.
QuarticRoots findQuarticRoots(float b3, float b2, float b1, float b0);

// Direction of the vector (x along, y across) in radians, -pi to pi.
float vectorAngle(float y, float x);

}  // namespace quellor
