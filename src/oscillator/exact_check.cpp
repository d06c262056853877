// The exact check of an analysis: the same Vind, evaluated by the model in
// 32 bits and by the exact solution in double precision, at the same instants.
#include "oscillator/exact_check.h"

#include <cmath>

#include "numbers/numerics.h"
#include "oscillator/vind_evaluation.h"
#include "reference/model_comparison.h"

namespace quellor {

exact::LumpedCircuit lumpedCircuitOf(const CircuitFigures& figures) {
  exact::LumpedCircuit c;
  c.C1farads = double(figures.C1farads);
  c.L1henries = double(figures.L1henries);
  c.R1ohms = double(figures.R1ohms);
  c.Mhenries = double(figures.Mhenries);
  c.L2henries = double(figures.L2henries);
  c.C2farads = double(figures.C2farads);
  c.R2ohms = double(figures.R2ohms);
  c.V0kilovolts = double(figures.V0kilovolts);
  return c;
}

ExactCircuitCheck checkAgainstExactCircuit(const exact::LumpedCircuit& circuit,
                                           const OscillatorSolution& solution, float Mhenries) {
  ExactCircuitCheck check;
  const exact::ExactSolution exact = exact::solveCircuitExactly(circuit);
  const exact::ExactModeFrequencies modes = exact::exactModeFrequencies(exact);
  check.windowSeconds = exact::firstEnergyTransferSeconds(modes);
  // The model is evaluated where the program evaluates it, at 32-bit seconds.
  const exact::TimeFunction model = [&solution, Mhenries](double seconds) {
    return double(vindAt(solution, Mhenries, roundToFloat(seconds)).vind);
  };
  const exact::TimeFunction exactVind = [&exact](double seconds) {
    return exact::exactVindAt(exact, seconds);
  };
  const exact::WaveformComparison comparison =
      exact::compareWaveforms(model, exactVind, exact::comparisonGrid(check.windowSeconds, modes));
  check.exactVind0kilovolts = exact::exactVindAt(exact, 0.0);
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

}  // namespace quellor
