// How far a model's Vind is from the exact solution of the very circuit it
// draws, over the first energy transfer: the check made after every analysis.
// Pure, and blind to the model: its Vind enters as a function of time.
#pragma once

#include "exact/exact_circuit.h"
#include "exact/measuring_rules.h"

namespace quellor::exact {

// Measured over t from 0 to pi / (omega1 - omega2) with the exact modes, in
// double precision: nothing here feeds back into a figure of the model.
struct ExactCircuitCheck {
  // False when the exact solution could not be formed (two equal rates).
  bool isMeasured = false;
  double exactVind0kilovolts = 0;  // Vind at 0+, M V0 L2 / (L1 L2 - M^2)
  double windowSeconds = 0;        // the end of the first energy transfer
  double exactPeakKilovolts = 0;   // largest |Vind| in the window, exact
  double modelPeakKilovolts = 0;   // and the model's
  // The largest |model - exact| in the window, as a share of the exact peak.
  double largestVindError = 0;
};

// Above this share of the exact peak, the model's Vind is too far from the
// circuit it draws to go unmentioned.
inline constexpr double exactCheckWarningShare = 0.05;

// The model's Vind(t) against the exact Vind(t) of the circuit over the first
// energy transfer.
ExactCircuitCheck checkAgainstExactCircuit(const LumpedCircuit& circuit,
                                           const TimeFunction& modelVind);

// True when the check was made and its largest error exceeds 5 %.
bool isModelFarFromExact(const ExactCircuitCheck& check);

}  // namespace quellor::exact
