// Vind = M di1/dt and its envelope R(t) at any time, from the transient solution.
#pragma once

#include "oscillator/oscillator_records.h"

namespace quellor {

struct DesignState;

struct VindSample {
  float vind = 0;      // KV
  float envelope = 0;  // R(t), KV
};

// Vind and R at t seconds; reads only the solution and Mhenries.
VindSample vindAt(const DesignState& state, float seconds);
VindSample vindAt(const OscillatorSolution& solution, float Mhenries, float seconds);

}  // namespace quellor
