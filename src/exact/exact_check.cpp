// The exact check of a model's Vind: the exact solution in double precision,
// evaluated at the same instants as the model.
#include "exact/exact_check.h"

#include <cmath>

namespace quellor::exact {

ExactCircuitCheck checkAgainstExactCircuit(const LumpedCircuit& circuit,
                                           const TimeFunction& modelVind) {
  ExactCircuitCheck check;
  const ExactSolution solution = solveCircuitExactly(circuit);
  const ExactModeFrequencies modes = exactModeFrequencies(solution);
  check.windowSeconds = firstEnergyTransferSeconds(modes);
  const TimeFunction exactVind = [&solution](double seconds) {
    return exactVindAt(solution, seconds);
  };
  const WaveformComparison comparison =
      compareWaveforms(modelVind, exactVind, comparisonGrid(check.windowSeconds, modes));
  check.exactVind0kilovolts = exactVindAt(solution, 0.0);
  check.exactPeakKilovolts = comparison.exactPeak;
  check.modelPeakKilovolts = comparison.modelPeak;
  check.largestVindError = comparison.largestError;
  check.isMeasured =
      std::isfinite(check.largestVindError) && std::isfinite(check.exactVind0kilovolts);
  return check;
}

bool isModelFarFromExact(const ExactCircuitCheck& check) {
  return check.isMeasured && check.largestVindError > exactCheckWarningShare;
}

}  // namespace quellor::exact
