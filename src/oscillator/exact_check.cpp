// The exact check of an analysis: the same Vind, evaluated by the model in
// 32 bits and by the exact solution in double precision, at the same instants.
#include "oscillator/exact_check.h"

#include <cmath>

#include "numbers/numerics.h"
#include "oscillator/vind_evaluation.h"
#include "reference/model_comparison.h"

namespace quellor {

exact::LumpedCircuit lumpedCircuitOf(const ParameterTable& parameters) {
  const auto value = [&parameters](std::int16_t row) {
    return double(parameters.row(row).currentValue);
  };
  exact::LumpedCircuit c;
  c.C1farads = value(Row::C1) / 1e6;
  c.L1henries = value(Row::L1) / 1e6;
  c.R1ohms = value(Row::R1);
  c.Mhenries = value(Row::M) / 1e6;
  c.L2henries = value(Row::L2) / 1e3;
  c.C2farads = value(Row::C2) / 1e12;
  c.R2ohms = value(Row::R2);
  c.V0kilovolts = value(Row::V0);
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
