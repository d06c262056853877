// The waveforms that the time charts, the spark-duration search, V(Ts), the
// spectrum and the resonator's drive evaluate: the model's two damped modes,
// or, with the exact circuit in force, the exact solution of the same lumped
// circuit. One record, so that each of them asks one question whichever is in
// force. Pure: no I/O.
#pragma once

#include <string_view>

#include "exact/exact_circuit.h"
#include "oscillator/oscillator_records.h"
#include "oscillator/vind_evaluation.h"

namespace quellor {

// What a screen that shows the exact circuit's figures says, on a row of its
// own.
inline constexpr std::string_view ExactCircuitCaption =
    "Exact circuit in force (A at the analysis menu): the circuit solved exactly";

struct CircuitWaveforms {
  const OscillatorSolution& model;
  float Mhenries = 0;
  float C2farads = 0;
  // The exact solution while the exact circuit is in force; null for the model.
  const exact::ExactSolution* exact = nullptr;
};

// The model's waveforms of an analysis, or its exact ones when they are asked
// for and could be formed (four distinct rates, every figure finite).
CircuitWaveforms circuitWaveforms(const MasterOscillatorAnalysis& analysis,
                                  bool isExactCircuitInForce);

// Vind and R(t) at t seconds. The exact ones are computed in double precision
// and rounded once, as every stored figure is.
VindSample vindAt(const CircuitWaveforms& waveforms, float seconds);

// The two mode frequencies of the spectrum screen, Hz: the model's f1 and f2,
// or the oscillation frequencies of the exact modes (0 for a mode of real
// rate, which does not oscillate).
struct ModeFrequencies {
  float f1 = 0;  // the faster mode
  float f2 = 0;
};
ModeFrequencies modeFrequencies(const CircuitWaveforms& waveforms);

}  // namespace quellor
