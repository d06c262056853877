// The choice between the model's waveforms and the exact circuit's.
#include "oscillator/circuit_waveforms.h"

#include <cmath>

#include "exact/measuring_rules.h"
#include "numbers/numerics.h"

namespace quellor {

// The result refers to the analysis instead of copying its solutions: model is a reference and
// exact a pointer into it, so the analysis must outlive the record. Only Mhenries and C2farads are
// copied.
CircuitWaveforms circuitWaveforms(const MasterOscillatorAnalysis& analysis,
                                  bool isExactCircuitInForce) {
  // A request for the exact circuit is dropped without notice when its check was not measured; the
  // null pointer then sends every caller to the model.
  const bool isExact = isExactCircuitInForce && analysis.exactCheck.isMeasured;
  return {analysis.solution, analysis.figures.Mhenries, analysis.figures.C2farads,
          isExact ? &analysis.exactSolution : nullptr};
}

VindSample vindAt(const CircuitWaveforms& waveforms, float seconds) {
  // The three-argument overload for the model's solution, not a recursive call.
  if (waveforms.exact == nullptr) return vindAt(waveforms.model, waveforms.Mhenries, seconds);
  const exact::ExactVindSample sample = exact::exactVindSampleAt(*waveforms.exact, double(seconds));
  return {roundToFloat(sample.vind), roundToFloat(sample.envelope)};
}

ModeFrequencies modeFrequencies(const CircuitWaveforms& waveforms) {
  if (waveforms.exact == nullptr) return {waveforms.model.f1, waveforms.model.f2};
  const exact::ExactModeFrequencies modes = exact::exactModeFrequencies(*waveforms.exact);
  // Angular rates in radians per second become Hz on division by 2 pi, with acos(-1) giving pi:
  // 628318.5 rad/s is 100000 Hz.
  const double twoPiRadians = 2.0 * std::acos(-1.0);
  return {roundToFloat(modes.omega1 / twoPiRadians), roundToFloat(modes.omega2 / twoPiRadians)};
}

}  // namespace quellor
