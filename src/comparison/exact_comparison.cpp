// Every figure of the comparison is found the same way for both sides: the
// model through the program's own functions at its 32-bit instants, the exact
// solution at the same instants in double precision.
#include "comparison/exact_comparison.h"

#include <cmath>
#include <vector>

#include "exact/exact_check.h"
#include "numbers/numerics.h"
#include "oscillator/circuit_figures.h"
#include "oscillator/spark_duration_search.h"
#include "oscillator/vind_evaluation.h"
#include "spectrum/spectrum_evaluation.h"
#include "timedomain/time_table_computation.h"

namespace quellor {

namespace {

// Evaluates the two-mode model and the exact solution of one circuit and gathers the paired
// figures in a single ExactComparison. compareWithExactCircuit solves the circuit once and passes
// the solution, or the circuit itself for the spectra, to four helpers. Each helper fills its own
// fields of the shared record, so none depends on another having run before it.
const double pi = std::acos(-1.0);

// The spectra are searched from 1 to 2000 KHz, half a KHz apart, each maximum
// then refined: the widest band of the spectrum screen.
constexpr double spectrumFromKilohertz = 1.0;
constexpr double spectrumToKilohertz = 2000.0;
constexpr double spectrumStepKilohertz = 0.5;

// Divides in double and rounds once at the end, so the instant is the 32-bit value nearest to the
// quotient.
float secondsOf(double microseconds) { return roundToFloat(microseconds / 1000000.0); }

void compareSparkSearch(const ParameterTable& parameters, const MasterOscillatorAnalysis& analysis,
                        const exact::ExactSolution& exactSolution, ExactComparison& c) {
  c.searchStartMicroseconds = parameters.row(Row::Tss).currentValue;
  c.searchEndMicroseconds = parameters.row(Row::Tse).currentValue;
  std::vector<double> times;
  // The model's search has to run first: its callback records each time it evaluates, and the
  // exact side then looks for its best among those recorded times only.
  const SparkSearchResult model = searchSparkDuration(
      analysis.solution, analysis.figures.Mhenries, c.searchStartMicroseconds,
      c.searchEndMicroseconds, parameters.row(Row::Tsst).currentValue,
      [&times](float microseconds, float) { times.push_back(double(microseconds)); });
  const exact::SearchBest best = exact::bestMagnitudeAt(
      [&exactSolution](double microseconds) {
        // The recorded times are in usec, so each passes through secondsOf to reach the exact
        // solution as a 32-bit instant in seconds.
        return exact::exactVindAt(exactSolution, double(secondsOf(microseconds)));
      },
      times);
  c.bestTspark = {double(model.bestTime), best.seconds};  // the times are in usec here
  // The model's best value carries a sign, while the exact side already returns a magnitude; fabs
  // makes the two comparable.
  c.bestVind = {std::fabs(double(model.bestVind)), best.magnitude};
}

void compareVc2Peaks(const MasterOscillatorAnalysis& analysis,
                     const exact::ExactSolution& exactSolution,
                     const exact::ExactModeFrequencies& modes, TimeDisplayRange range,
                     ExactComparison& c) {
  c.vc2FromMicroseconds = range.startMicroseconds;
  // The last point lies one step fewer than the number of points from the start: with 71 points, a
  // start of 0 and a step of 2 usec, the range ends at 140 usec.
  c.vc2ToMicroseconds = double(range.startMicroseconds) +
                        double(TimeTablePoints - 1) * double(range.stepMicroseconds);
  const Vc2Terms terms = vc2Terms(analysis.solution, analysis.figures.C2farads);
  // comparisonGrid takes only the end of the range and the modes, so the start is set afterwards;
  // without that the peaks could come from outside the range reported in c.
  exact::ComparisonGrid grid = exact::comparisonGrid(c.vc2ToMicroseconds / 1e6, modes);
  grid.startSeconds = c.vc2FromMicroseconds / 1e6;
  const exact::WaveformComparison vc2 = exact::compareWaveforms(
      [&analysis, &terms](double seconds) {
        return double(vc2At(analysis.solution, terms, roundToFloat(seconds)));
      },
      [&exactSolution](double seconds) { return exact::exactVc2At(exactSolution, seconds); }, grid);
  c.vc2Peak = {vc2.modelPeak, vc2.exactPeak};
}

void compareSpectra(const exact::LumpedCircuit& circuit, const MasterOscillatorAnalysis& analysis,
                    const exact::ExactModeFrequencies& modes, ExactComparison& c) {
  // Prepared once, because the search over the band takes 3998 steps of half a KHz before any
  // refining.
  const SpectrumConstants constants = prepareSpectrum(analysis.solution);
  const float Mhenries = analysis.figures.Mhenries;
  const exact::FrequencyFunction model = [&constants, Mhenries](double kilohertz) {
    return double(spectrumAt(constants, Mhenries, roundToFloat(kilohertz)));
  };
  const exact::FrequencyFunction exactSpectrum = [&circuit](double kilohertz) {
    return exact::exactSpectrumAt(circuit, kilohertz);
  };
  // From radians per second to KHz: 628318.5 gives about 100. Both sides are paired to these same
  // exact modes, so that a row never sets one mode's peak against the other's.
  const double lowMode = modes.omega2 / (2.0 * pi) / 1000.0;
  const double highMode = modes.omega1 / (2.0 * pi) / 1000.0;
  c.modelPeaks =
      exact::pairSpectrumPeaks(exact::spectrumPeaks(model, spectrumFromKilohertz,
                                                    spectrumToKilohertz, spectrumStepKilohertz),
                               lowMode, highMode);
  c.exactPeaks =
      exact::pairSpectrumPeaks(exact::spectrumPeaks(exactSpectrum, spectrumFromKilohertz,
                                                    spectrumToKilohertz, spectrumStepKilohertz),
                               lowMode, highMode);
}

// The times accumulate as the Vind(t) screen's do, in 32-bit steps.
void chartPoints(const MasterOscillatorAnalysis& analysis,
                 const exact::ExactSolution& exactSolution, TimeDisplayRange range,
                 ExactComparison& c) {
  c.chartRange = range;
  float t = range.startMicroseconds;
  for (std::size_t i = 0; i < TimeTablePoints; ++i) {
    // One rounded instant serves both sides, so their difference at a point owes nothing to the
    // time.
    const float seconds = secondsOf(double(t));
    c.chartTimes[i] = double(t);
    c.modelVind[i] = double(vindAt(analysis.solution, analysis.figures.Mhenries, seconds).vind);
    c.exactVind[i] = exact::exactVindAt(exactSolution, double(seconds));
    t = nextTime(t, range.stepMicroseconds);
  }
}

}  // namespace

ExactComparison compareWithExactCircuit(const ParameterTable& parameters,
                                        const MasterOscillatorAnalysis& analysis,
                                        TimeDisplayRange vc2Range, TimeDisplayRange chartRange) {
  // The circuit comes from the analysis, while parameters supplies only the search range, so both
  // arguments must belong to the same design.
  const exact::LumpedCircuit circuit = lumpedCircuitOf(analysis.figures);
  const exact::ExactSolution exactSolution = exact::solveCircuitExactly(circuit);
  const exact::ExactModeFrequencies modes = exact::exactModeFrequencies(exactSolution);
  ExactComparison c;
  c.check = analysis.exactCheck;
  c.vind0 = {double(vindAt(analysis.solution, analysis.figures.Mhenries, 0.0f).vind),
             exact::exactVindAt(exactSolution, 0.0)};
  compareSparkSearch(parameters, analysis, exactSolution, c);
  compareVc2Peaks(analysis, exactSolution, modes, vc2Range, c);
  compareSpectra(circuit, analysis, modes, c);
  chartPoints(analysis, exactSolution, chartRange, c);
  return c;
}

}  // namespace quellor
