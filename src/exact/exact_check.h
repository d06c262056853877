// How far a model's figures are from the exact solution of the very circuit
// it draws: the check made after every analysis, and the warning it gives.
// Pure, and blind to the model: its Vind and VC2 enter as functions of time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "exact/exact_circuit.h"
#include "exact/measuring_rules.h"

namespace quellor::exact {

// Measured in double precision: nothing here feeds back into a figure of the
// model. The window is t from 0 to pi / (omega1 - omega2) with the exact
// modes, the first energy transfer.
struct ExactCircuitCheck {
  // False when the exact solution could not be formed (two equal rates).
  bool isMeasured = false;
  double exactVind0kilovolts = 0;  // Vind at 0+, M V0 L2 / (L1 L2 - M^2)
  double windowSeconds = 0;        // the end of the first energy transfer
  double exactPeakKilovolts = 0;   // largest |Vind| in the window, exact
  double modelPeakKilovolts = 0;   // and the model's
  // The largest |model - exact| in the window, as a share of the exact peak.
  double largestVindError = 0;
  // The same for VC2 over the same window.
  double exactVc2PeakKilovolts = 0;
  double modelVc2PeakKilovolts = 0;
  double largestVc2Error = 0;
  // |Vind| at each side's own best spark duration, over the times of the
  // search range in force (the figure the resonator is driven with); both 0
  // when no time was given.
  double exactBestVindKilovolts = 0;
  double modelBestVindKilovolts = 0;
};

// Above this share, a figure of the model is too far from the circuit it
// draws to go unmentioned.
inline constexpr double exactCheckWarningShare = 0.05;

// The model's Vind(t) and VC2(t) against the exact ones over the first energy
// transfer, and |Vind| at the best of the search times (seconds) on each side.
ExactCircuitCheck checkAgainstExactCircuit(const LumpedCircuit& circuit,
                                           const TimeFunction& modelVind,
                                           const TimeFunction& modelVc2,
                                           const std::vector<double>& searchSeconds,
                                           const std::function<void()>& betweenPieces = {});

// True when the check was made and any of its figures is more than 5 % off:
// the largest difference of Vind or of VC2 as a share of its exact peak, or
// |Vind| at the best Tspark as a share of the exact one.
bool isModelFarFromExact(const ExactCircuitCheck& check);

// The warning in words, wrapped into lines of at most `width` characters:
// each figure the builder uses, the model's against the exact circuit's, with
// the way it is off and by how much as a share of the exact figure (so that
// "29 % below" means the model's is 0.71 times the exact one, and "below"
// never passes 100 %), and where to find the exact figures. When every peak
// is close, how far Vind(t) strays from the exact one on the way. Empty when
// the model is not far from exact.
// With the exact circuit in force it says so in place of where to find it.
std::vector<std::string> exactCheckWarningLines(const ExactCircuitCheck& check, std::size_t width,
                                                bool isExactCircuitInForce);

}  // namespace quellor::exact
