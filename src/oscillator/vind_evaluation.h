// Vind = M di1/dt with its envelope R(t), and VC2, the voltage across C2, at
// any time from the transient solution. Pure: no I/O.
#pragma once

#include "oscillator/oscillator_records.h"

namespace quellor {

struct VindSample {
  float vind = 0;      // KV
  float envelope = 0;  // R(t), KV
};

// Vind and R at t seconds.
VindSample vindAt(const OscillatorSolution& solution, float Mhenries, float seconds);

// VC2(t) = A1 e^(-alpha1 t) cos(omega1 t + Phi1) + A2 e^(-alpha2 t) cos(omega2 t + Phi2)
struct Vc2Terms {
  float A1kilovolts = 0, A2kilovolts = 0;
  float Phi1 = 0, Phi2 = 0;  // rad
};

// The amplitudes and phases of VC2's two terms, the same at every time.
Vc2Terms vc2Terms(const OscillatorSolution& solution, float C2farads);

// VC2 in KV at t seconds, from terms found once for the solution.
float vc2At(const OscillatorSolution& solution, const Vc2Terms& terms, float seconds);

// The same, finding the terms first: for a single time.
float vc2At(const OscillatorSolution& solution, float C2farads, float seconds);

}  // namespace quellor
