// The measuring rules of a model against the exact circuit. Everything is
// double precision; a model that computes in 32 bits rounds inside its own
// function.
#include "exact/measuring_rules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace quellor::exact {

namespace {

// Measures a model against the exact solution by reducing functions of time or frequency to peak
// figures: a coarse scan finds where a maximum lies, then a golden-section search sharpens it. The
// mode frequencies taken from the exact solution set both the length of the window and the grid
// step. compareWaveforms samples both waveforms on that grid and passes the magnitudes to
// refinedMaximum, while spectrumPeaks runs its own scan and pairSpectrumPeaks sorts its result
// into low and high. Nothing is kept between calls.
const double pi = std::acos(-1.0);
// About 0.618, the number whose square is 1 - golden. That identity lets one inner point of a
// bracket serve again in the next, smaller one.
const double golden = (std::sqrt(5.0) - 1.0) / 2.0;

constexpr double samplesPerPeriod = 64.0;
constexpr double largestSampleCount = 65536.0;
// Sampled 64 to a period, a smooth maximum is missed by at most about 0.12 %
// of its height; every sample this close to the largest is refined, the
// largest few first.
constexpr double refineWithin = 0.005;
constexpr std::size_t mostRefinements = 16;
// Each step keeps 0.618 of the bracket, so 48 steps shrink it to about 1e-10 of its width. One
// search costs 51 evaluations of g.
constexpr int goldenSteps = 48;

// A real rate carries an imaginary part at the level of rounding, not an
// oscillation.
bool oscillates(const std::complex<double>& rate) { return rate.imag() > 1e-9 * std::abs(rate); }

// The largest of g between a and b, by golden-section search: g has one
// maximum there (a sample and its two neighbours bracket it).
double goldenMaximum(const std::function<double(double)>& g, double a, double b, double& at) {
  double x1 = b - golden * (b - a);
  double x2 = a + golden * (b - a);
  double g1 = g(x1);
  double g2 = g(x2);
  for (int i = 0; i < goldenSteps; ++i) {
    // The maximum cannot lie on the far side of the lower inner point, so that end is cut off. The
    // surviving inner point and its value are carried over, leaving one new evaluation per step.
    if (g1 < g2) {
      a = x1;
      x1 = x2;
      g1 = g2;
      x2 = a + golden * (b - a);
      g2 = g(x2);
    } else {
      b = x2;
      x2 = x1;
      g2 = g1;
      x1 = b - golden * (b - a);
      g1 = g(x1);
    }
  }
  // The value is taken at the reported place itself, so the two agree. It can fall slightly below
  // a sample inside the bracket, which is why callers compare before accepting it.
  at = (a + b) / 2.0;
  return g(at);
}

struct Maximum {
  double value = 0;
  double at = 0;
};

// The largest of g over the grid whose samples are given, each sample that
// is a local maximum near the largest refined between its neighbours.
Maximum refinedMaximum(const std::function<double(double)>& g, const std::vector<double>& samples,
                       const ComparisonGrid& grid) {
  const std::size_t count = samples.size();
  // Must give the same times as the sampling loop in compareWaveforms: the last sample sits
  // exactly on endSeconds, so the last interval may be shorter than the others.
  const auto timeOf = [&grid, count](std::size_t i) {
    return i + 1 == count ? grid.endSeconds : grid.startSeconds + double(i) * grid.sampleSeconds;
  };
  // Starting from 0 relies on g being a magnitude. If every sample is 0, both value and time stay
  // 0.
  Maximum best;
  for (std::size_t i = 0; i < count; ++i) {
    if (samples[i] > best.value) best = {samples[i], timeOf(i)};
  }
  std::vector<std::size_t> candidates;
  // The two end samples have no neighbour on one side and are not refined, but either can still
  // win as a plain sample through the loop above.
  for (std::size_t i = 1; i + 1 < count; ++i) {
    const bool isLocalMaximum = samples[i] >= samples[i - 1] && samples[i] >= samples[i + 1];
    if (isLocalMaximum && samples[i] >= best.value * (1.0 - refineWithin)) candidates.push_back(i);
  }
  // Sorted before the cut, so that the limit drops the smallest candidates.
  std::sort(candidates.begin(), candidates.end(),
            [&samples](std::size_t a, std::size_t b) { return samples[a] > samples[b]; });
  if (candidates.size() > mostRefinements) candidates.resize(mostRefinements);
  for (const std::size_t i : candidates) {
    double at = 0;
    const double value = goldenMaximum(g, timeOf(i - 1), timeOf(i + 1), at);
    if (value > best.value) best = {value, at};
  }
  return best;
}

}  // namespace

ExactModeFrequencies exactModeFrequencies(const ExactSolution& solution) {
  // The modes come in order of decreasing imaginary part: the faster
  // oscillation, then the slower one (or a real rate).
  ExactModeFrequencies modes;
  if (oscillates(solution.modes[0].rate)) modes.omega1 = solution.modes[0].rate.imag();
  if (oscillates(solution.modes[1].rate)) modes.omega2 = solution.modes[1].rate.imag();
  return modes;
}

double firstEnergyTransferSeconds(const ExactModeFrequencies& modes) {
  // Written as negated comparisons so that a NaN also takes the fixed window. Equal frequencies
  // are caught here too, before they could divide by zero.
  if (!(modes.omega2 > 0.0) || !(modes.omega1 > modes.omega2)) return noTransferWindowSeconds;
  return pi / (modes.omega1 - modes.omega2);
}

ComparisonGrid comparisonGrid(double endSeconds, const ExactModeFrequencies& modes) {
  ComparisonGrid grid;
  grid.endSeconds = endSeconds;
  const double fastest = std::max(modes.omega1, modes.omega2);
  // For omega1 = 1e6 rad/s the period is 6.28 usec and the step about 98 ns; a 28 usec window then
  // takes 286 intervals.
  double sample = fastest > 0.0 ? 2.0 * pi / fastest / samplesPerPeriod
                                : endSeconds / (largestSampleCount - 1.0);
  // A step no shorter than this means at most 65535 intervals from time 0, hence 65536 samples.
  sample = std::max(sample, endSeconds / (largestSampleCount - 1.0));
  grid.sampleSeconds = sample;
  return grid;
}

WaveformComparison compareWaveforms(const TimeFunction& model, const TimeFunction& exact,
                                    const ComparisonGrid& grid) {
  std::vector<double> difference;
  std::vector<double> exactMagnitude;
  std::vector<double> modelMagnitude;
  const double length = grid.endSeconds - grid.startSeconds;
  // The small subtraction keeps rounding in the quotient, such as 64.0000000001, from adding a
  // sliver of an interval. An empty window or a zero step gives no intervals, and the loop then
  // takes a single sample at endSeconds.
  const std::size_t intervals =
      grid.sampleSeconds > 0.0 && length > 0.0
          ? static_cast<std::size_t>(std::ceil(length / grid.sampleSeconds - 1e-9))
          : 0;
  for (std::size_t i = 0; i <= intervals; ++i) {
    const double t =
        i == intervals ? grid.endSeconds : grid.startSeconds + double(i) * grid.sampleSeconds;
    const double m = model(t);
    const double e = exact(t);
    difference.push_back(std::fabs(m - e));
    exactMagnitude.push_back(std::fabs(e));
    modelMagnitude.push_back(std::fabs(m));
  }
  // The refinement calls both functions again at times between the samples and out of order, so
  // neither may depend on being called with rising times.
  const Maximum d = refinedMaximum(
      [&model, &exact](double t) { return std::fabs(model(t) - exact(t)); }, difference, grid);
  const Maximum e =
      refinedMaximum([&exact](double t) { return std::fabs(exact(t)); }, exactMagnitude, grid);
  const Maximum m =
      refinedMaximum([&model](double t) { return std::fabs(model(t)); }, modelMagnitude, grid);
  WaveformComparison comparison;
  comparison.largestDifference = d.value;
  comparison.largestDifferenceSeconds = d.at;
  comparison.exactPeak = e.value;
  comparison.modelPeak = m.value;
  if (e.value > 0.0) {
    comparison.largestError = d.value / e.value;
  } else {
    comparison.largestError = d.value > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return comparison;
}

SearchBest bestMagnitudeAt(const TimeFunction& f, const std::vector<double>& times,
                           const std::function<void()>& betweenPieces) {
  constexpr std::size_t TimesPerPiece = 256;
  SearchBest best;
  for (std::size_t i = 0; i < times.size(); ++i) {
    const double value = f(times[i]);
    // The strict comparison keeps the first of equal magnitudes. With an empty list, or f zero
    // throughout, the result stays all zeros, its time included.
    if (std::fabs(value) > best.magnitude) best = {times[i], value, std::fabs(value)};
    if (betweenPieces && (i + 1) % TimesPerPiece == 0) betweenPieces();
  }
  return best;
}

std::vector<SpectrumPeak> spectrumPeaks(const FrequencyFunction& spectrum, double fromKilohertz,
                                        double toKilohertz, double stepKilohertz) {
  std::vector<SpectrumPeak> peaks;
  // Whole steps only: from 100 to 110.5 in steps of 2 gives 5, and the scan ends at 110. The step
  // must be positive.
  const auto count = static_cast<long>(std::floor((toKilohertz - fromKilohertz) / stepKilohertz));
  if (count < 2) return peaks;
  const auto at = [fromKilohertz, stepKilohertz](long i) {
    return fromKilohertz + double(i) * stepKilohertz;
  };
  double before = spectrum(at(0));
  double here = spectrum(at(1));
  for (long i = 1; i < count; ++i) {
    const double after = spectrum(at(i + 1));
    // Needs a strict rise before the point, so later points of a flat top are not counted again.
    // The first and last scan points are never tested as peaks.
    if (here > before && here >= after) {
      double peakAt = 0;
      const double magnitude = goldenMaximum(spectrum, at(i - 1), at(i + 1), peakAt);
      peaks.push_back(magnitude >= here ? SpectrumPeak{peakAt, magnitude}
                                        : SpectrumPeak{at(i), here});
    }
    before = here;
    here = after;
  }
  return peaks;
}

PeakPair pairSpectrumPeaks(std::vector<SpectrumPeak> peaks, double lowModeKilohertz,
                           double highModeKilohertz) {
  PeakPair pair;
  if (peaks.size() > 2) {
    std::stable_sort(peaks.begin(), peaks.end(), [](const SpectrumPeak& a, const SpectrumPeak& b) {
      return a.magnitude != b.magnitude ? a.magnitude > b.magnitude : a.kilohertz < b.kilohertz;
    });
    peaks.resize(2);
  }
  // Back to frequency order after the cut by size: magnitudes 5, 3 and 8 at 90, 120 and 150 kHz
  // leave 90 as low and 150 as high.
  std::sort(peaks.begin(), peaks.end(),
            [](const SpectrumPeak& a, const SpectrumPeak& b) { return a.kilohertz < b.kilohertz; });
  if (peaks.size() == 2) {
    pair.low = peaks[0];
    pair.high = peaks[1];
  } else if (peaks.size() == 1) {
    const double f = peaks[0].kilohertz;
    if (std::fabs(f - lowModeKilohertz) <= std::fabs(f - highModeKilohertz)) {
      pair.low = peaks[0];
    } else {
      pair.high = peaks[0];
    }
  }
  return pair;
}

}  // namespace quellor::exact
