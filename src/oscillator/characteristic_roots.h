// The characteristic quartic of the coupled circuit and its two root pairs.
#pragma once

#include "oscillator/oscillator_records.h"

namespace quellor {

struct DesignState;

// Fills state.polynomial from the circuit figures.
void characteristicPolynomial(DesignState& state);

// Bairstow's method on z^4 + b3 z^3 + b2 z^2 + b1 z + b0; always ends, with finite values.
QuarticRoots findQuarticRoots(float b3, float b2, float b1, float b0);

// Direction of the vector (x along, y across) in radians, -pi to pi.
float vectorAngle(float y, float x);

}  // namespace quellor
