// The measuring rules on circuits and functions whose answers are known in
// closed form: a fault in a rule cannot hide behind figures that were simply
// printed again.
#include "exact/measuring_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace quellor::exact {
namespace {

const double pi = std::acos(-1.0);

// Two lossless circuits tuned to the same w0 = 1 / sqrt(L C), coupled by k:
// the modes lie at w0 / sqrt(1 - k) and w0 / sqrt(1 + k).
LumpedCircuit losslessTunedPair(double k) {
  LumpedCircuit c;
  c.C1farads = 20e-9;
  c.L1henries = 30e-6;
  c.L2henries = 30e-3;
  c.C2farads = 20e-12;
  c.Mhenries = k * std::sqrt(c.L1henries * c.L2henries);
  c.V0kilovolts = 20;
  return c;
}

TEST(ModelComparison, FirstEnergyTransferOfTunedPairEndsHalfABeatAfterTheFiring) {
  for (const double k : {0.05, 0.12, 0.3, 0.6}) {
    SCOPED_TRACE("k " + std::to_string(k));
    const LumpedCircuit c = losslessTunedPair(k);
    const double w0 = 1.0 / std::sqrt(c.L1henries * c.C1farads);
    const double fast = w0 / std::sqrt(1.0 - k);
    const double slow = w0 / std::sqrt(1.0 + k);
    const ExactModeFrequencies modes = exactModeFrequencies(solveCircuitExactly(c));
    EXPECT_NEAR(modes.omega1, fast, 1e-9 * fast);
    EXPECT_NEAR(modes.omega2, slow, 1e-9 * slow);
    const double halfBeat = pi / (fast - slow);
    EXPECT_NEAR(firstEnergyTransferSeconds(modes), halfBeat, 1e-7 * halfBeat);
  }
}

TEST(ModelComparison, WithoutTwoOscillatingModesTheWindowIsTheDefaultDisplay) {
  // R1 of 300 ohms overdamps a primary of sqrt(L1 / C1) = 38.7 ohms: one
  // pair of rates is real, and only the secondary rings.
  LumpedCircuit c = losslessTunedPair(0.2);
  c.R1ohms = 300;
  c.R2ohms = 200;
  const ExactModeFrequencies modes = exactModeFrequencies(solveCircuitExactly(c));
  EXPECT_GT(modes.omega1, 0.0);
  EXPECT_EQ(modes.omega2, 0.0);
  EXPECT_EQ(firstEnergyTransferSeconds(modes), 28e-6);
  EXPECT_EQ(firstEnergyTransferSeconds({5e5, 5e5}), 28e-6);
  EXPECT_EQ(firstEnergyTransferSeconds({0, 0}), 28e-6);
}

TEST(ModelComparison, GridTakesSixtyFourSamplesToTheFasterPeriodAndNoMoreThan65536) {
  const ComparisonGrid grid = comparisonGrid(20e-6, {2 * pi * 1e6, 2 * pi * 0.5e6});
  EXPECT_NEAR(grid.sampleSeconds, 1e-6 / 64, 1e-18);
  EXPECT_EQ(grid.endSeconds, 20e-6);
  const ComparisonGrid long_ = comparisonGrid(1.0, {2 * pi * 1e6, 2 * pi * 0.9e6});
  EXPECT_NEAR(long_.sampleSeconds, 1.0 / 65535, 1e-15);
}

// exact(t) = e^(-t / tau) cos(w t) over three periods, sampled off its peaks.
constexpr double testOmega = 2 * 3.14159265358979 * 1e5;
double decayingWave(double t) { return std::exp(-t / 40e-6) * std::cos(testOmega * t + 0.3); }
ComparisonGrid testGrid() { return comparisonGrid(30e-6, {testOmega, testOmega / 2}); }

TEST(ModelComparison, ErrorIsTheLargestDifferenceAsAShareOfTheExactPeak) {
  // A model 10 % high differs most where the exact wave is largest.
  const WaveformComparison scaled =
      compareWaveforms([](double t) { return 1.1 * decayingWave(t); }, decayingWave, testGrid());
  // Falling from the start, the wave is largest at the firing: cos 0.3.
  EXPECT_NEAR(scaled.exactPeak, std::cos(0.3), 1e-12);
  EXPECT_NEAR(scaled.largestError, 0.1, 1e-9);
  EXPECT_NEAR(scaled.modelPeak, 1.1 * scaled.exactPeak, 1e-9);

  // A model off by a constant 0.05 is off by 0.05 of the exact peak.
  const WaveformComparison shifted =
      compareWaveforms([](double t) { return decayingWave(t) + 0.05; }, decayingWave, testGrid());
  EXPECT_NEAR(shifted.largestDifference, 0.05, 1e-12);
  EXPECT_NEAR(shifted.largestError, 0.05 / shifted.exactPeak, 1e-9);
}

TEST(ModelComparison, PeaksBetweenSamplesAreFoundToAPartInAMillion) {
  // sin(w t) peaks at t = pi / (2 w) + n 2 pi / w; the grid starts at 0 and
  // steps 1/64 of a period, so 1/4 period is a sample: shift it off by 0.37.
  const auto wave = [](double t) { return std::sin(testOmega * t + 0.37 * 2 * pi / 64); };
  const WaveformComparison c = compareWaveforms([](double) { return 0.0; }, wave, testGrid());
  EXPECT_NEAR(c.exactPeak, 1.0, 1e-6);
  EXPECT_NEAR(c.largestDifference, 1.0, 1e-6);
  EXPECT_NEAR(c.largestError, 1.0, 1e-6);
}

TEST(ModelComparison, OnlyDifferencesInsideTheWindowCount) {
  const ComparisonGrid grid = testGrid();
  const auto bumpAt = [](double centre) {
    return [centre](double t) {
      const double x = (t - centre) / 0.2e-6;
      return decayingWave(t) + 0.3 * std::exp(-x * x);
    };
  };
  const WaveformComparison inside = compareWaveforms(bumpAt(0.9 * 30e-6), decayingWave, grid);
  EXPECT_NEAR(inside.largestDifference, 0.3, 1e-6);
  EXPECT_NEAR(inside.largestDifferenceSeconds, 27e-6, 1e-9);
  const WaveformComparison after = compareWaveforms(bumpAt(1.2 * 30e-6), decayingWave, grid);
  EXPECT_LT(after.largestDifference, 1e-12);
  // The window's first and last instants belong to it.
  const WaveformComparison atEnd = compareWaveforms(bumpAt(30e-6), decayingWave, grid);
  EXPECT_NEAR(atEnd.largestDifference, 0.3, 1e-9);
  const WaveformComparison atStart = compareWaveforms(bumpAt(0.0), decayingWave, grid);
  EXPECT_NEAR(atStart.largestDifference, 0.3, 1e-9);
  // A window that starts later leaves out what came before it.
  ComparisonGrid later = grid;
  later.startSeconds = 10e-6;
  EXPECT_LT(compareWaveforms(bumpAt(5e-6), decayingWave, later).largestDifference, 1e-12);
  EXPECT_NEAR(compareWaveforms(bumpAt(12e-6), decayingWave, later).largestDifference, 0.3, 1e-6);
}

TEST(ModelComparison, SilentExactWaveGivesNoErrorOrAnInfiniteOne) {
  const auto zero = [](double) { return 0.0; };
  EXPECT_EQ(compareWaveforms(zero, zero, testGrid()).largestError, 0.0);
  EXPECT_EQ(compareWaveforms(decayingWave, zero, testGrid()).largestError,
            std::numeric_limits<double>::infinity());
}

TEST(ModelComparison, SearchKeepsTheFirstOfEqualMagnitudesWithItsSign) {
  const std::vector<double> times{1, 2, 3, 4, 5};
  // Values 1, -3, 3, 2, -3 at the times 1 to 5.
  const auto f = [](double t) {
    const double values[] = {1, -3, 3, 2, -3};
    return values[int(t) - 1];
  };
  const SearchBest best = bestMagnitudeAt(f, times);
  EXPECT_EQ(best.seconds, 2);
  EXPECT_EQ(best.value, -3);
  EXPECT_EQ(best.magnitude, 3);
  EXPECT_EQ(bestMagnitudeAt([](double) { return 0.0; }, times).magnitude, 0);
}

// Lorentzian lines of half-width 5 KHz; the larger of several lines at each
// frequency has its maxima exactly at the line centres.
double line(double f, double centre, double height) {
  const double x = (f - centre) / 5.0;
  return height / (1.0 + x * x);
}

TEST(ModelComparison, SpectrumPeaksAreTheLocalMaximaLowestFirst) {
  const auto spectrum = [](double f) {
    return std::max({line(f, 54.77, 3700), line(f, 89.3, 400), line(f, 130.14, 3500)});
  };
  const std::vector<SpectrumPeak> peaks = spectrumPeaks(spectrum, 1, 2000, 0.5);
  ASSERT_EQ(peaks.size(), 3u);
  EXPECT_NEAR(peaks[0].kilohertz, 54.77, 1e-6);
  EXPECT_NEAR(peaks[0].magnitude, 3700, 1e-6);
  EXPECT_NEAR(peaks[1].kilohertz, 89.3, 1e-6);
  EXPECT_NEAR(peaks[2].kilohertz, 130.14, 1e-6);
  EXPECT_NEAR(peaks[2].magnitude, 3500, 1e-6);
  // A monotonic spectrum has no peak inside the scan.
  EXPECT_TRUE(spectrumPeaks([](double f) { return 1.0 / f; }, 1, 2000, 0.5).empty());
}

TEST(ModelComparison, PeakPairingTakesTheTwoLargestAndSendsALoneOneToTheNearerMode) {
  struct Case {
    std::string name;
    std::vector<SpectrumPeak> peaks;
    double low, high;  // mode frequencies, KHz
    std::optional<double> expectedLow, expectedHigh;
  };
  const std::vector<Case> cases{
      {"two", {{43, 1800}, {117, 1600}}, 55, 130, 43, 117},
      // The spurious third peak between the modes is the smallest of three.
      {"spurious third", {{43, 1800}, {89, 300}, {117, 1600}}, 55, 130, 43, 117},
      {"third largest lies high", {{43, 1800}, {89, 300}, {400, 2000}}, 55, 130, 43, 400},
      // Of equal magnitudes the lower frequency is kept.
      {"tie", {{43, 1000}, {89, 1000}, {117, 1000}}, 55, 130, 43, 89},
      {"lone near low", {{60, 500}}, 55, 130, 60, std::nullopt},
      {"lone near high", {{120, 500}}, 55, 130, std::nullopt, 120},
      {"lone halfway", {{92.5, 500}}, 55, 130, 92.5, std::nullopt},
      {"none", {}, 55, 130, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PeakPair pair = pairSpectrumPeaks(c.peaks, c.low, c.high);
    ASSERT_EQ(pair.low.has_value(), c.expectedLow.has_value());
    ASSERT_EQ(pair.high.has_value(), c.expectedHigh.has_value());
    if (pair.low) {
      EXPECT_EQ(pair.low->kilohertz, *c.expectedLow);
    }
    if (pair.high) {
      EXPECT_EQ(pair.high->kilohertz, *c.expectedHigh);
    }
  }
}

}  // namespace
}  // namespace quellor::exact
