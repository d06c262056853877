// The exact check of an analysis against a plain brute-force computation of
// the same figure, and against the figures a coil builder was told.
#include "exact/exact_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "exact/measuring_rules.h"
#include "oscillator/master_oscillator.h"
#include "oscillator/vind_evaluation.h"
#include "support/quoted_figures.h"

namespace quellor {
namespace {

using testing_support::designWithRows;
using testing_support::RowChanges;

// The changes replace rows of the parameter table, so an empty list stands for the 1899 design.
// The name only labels a failure through SCOPED_TRACE.
struct NamedDesign {
  std::string name;
  RowChanges changes;
};

ParameterTable designOf(const NamedDesign& design) { return designWithRows(design.changes); }

// Used by all three tests that analyse a design. With the 113.8 uH, 30 uH and 30 mH worked out
// further down, k = 113.8 / sqrt(30 x 30000) = 0.12.
const NamedDesign tunedWorst{"tuned, k 0.12, QPri 6", testing_support::tunedWorstRows};

// Every nanosecond of the window, with no refinement: slow, plain, and apart
// from the comparison code.
double bruteForceError(const ParameterTable& parameters, const MasterOscillatorAnalysis& analysis,
                       double windowSeconds) {
  // Solved again from the table, so that the expected figure owes nothing to what the analysis
  // stored in its check.
  const exact::ExactSolution exact =
      exact::solveCircuitExactly(testing_support::circuitOfRows(parameters));
  double largestDifference = 0;
  double exactPeak = 0;
  for (double t = 0; t <= windowSeconds; t += 1e-9) {
    // The model takes a 32-bit time and the exact solution a 64-bit one, so t is narrowed for the
    // model alone.
    const double model =
        double(vindAt(analysis.solution, analysis.figures.Mhenries, static_cast<float>(t)).vind);
    const double e = exact::exactVindAt(exact, t);
    largestDifference = std::max(largestDifference, std::fabs(model - e));
    exactPeak = std::max(exactPeak, std::fabs(e));
  }
  // The two maxima may fall at different times. Dividing by the peak, not by the exact value at
  // the same instant, keeps the zero crossings of Vind from blowing up the ratio.
  return largestDifference / exactPeak;
}

TEST(ExactCheck, ErrorIsThatOfEveryNanosecondOfTheFirstEnergyTransfer) {
  // M = 35.8 uH gives k = 35.8 / sqrt(57 x 9000) = 0.05.
  const std::vector<NamedDesign> designs{
      {"1899", {}},
      {"R1 30 R2 10", {{Row::R1, 30}, {Row::R2, 10}}},
      {"k 0.05", {{Row::M, 35.8f}}},
      tunedWorst,
  };
  for (const NamedDesign& design : designs) {
    SCOPED_TRACE(design.name);
    const ParameterTable parameters = designOf(design);
    const MasterOscillatorAnalysis analysis = analyseMasterOscillator(parameters);
    const exact::ExactCircuitCheck& check = analysis.exactCheck;
    // Ends the test before the window and error of an unmeasured check are used.
    ASSERT_TRUE(check.isMeasured);
    // The window comes from the check itself, so this comparison tests the error within it and not
    // the choice of its length.
    const double expected = bruteForceError(parameters, analysis, check.windowSeconds);
    EXPECT_NEAR(check.largestVindError, expected, 1e-3 * expected);
  }
}

TEST(ExactCheck, FiguresOfTheNamedDesigns) {
  const MasterOscillatorAnalysis reference = analyseMasterOscillator(buildParameterTable());
  // 70 KV x 425 uH x 9 mH / (57 uH x 9 mH - (425 uH)^2) = 805.566 KV.
  EXPECT_NEAR(reference.exactCheck.exactVind0kilovolts, 805.566, 0.001);
  EXPECT_NEAR(reference.exactCheck.largestVindError, 0.0215, 0.0005);
  EXPECT_FALSE(exact::isModelFarFromExact(reference.exactCheck));

  const MasterOscillatorAnalysis lossy =
      analyseMasterOscillator(designOf({"R1 30 R2 10", {{Row::R1, 30}, {Row::R2, 10}}}));
  EXPECT_NEAR(lossy.exactCheck.largestVindError, 0.19, 0.005);
  EXPECT_TRUE(exact::isModelFarFromExact(lossy.exactCheck));

  const MasterOscillatorAnalysis tuned = analyseMasterOscillator(designOf(tunedWorst));
  // 70 KV x 113.8 uH x 30 mH / (30 uH x 30 mH - (113.8 uH)^2) = 269.41 KV.
  EXPECT_NEAR(tuned.exactCheck.exactVind0kilovolts, 269.41, 0.01);
  // At the firing the model is 269.41 - 219.2 = 50.2 KV below the exact value, 0.186 of it, which
  // is close to the whole error expected next.
  EXPECT_NEAR(vindAt(tuned.solution, tuned.figures.Mhenries, 0.0f).vind, 219.2, 0.05);
  EXPECT_NEAR(tuned.exactCheck.largestVindError, 0.19, 0.01);
  EXPECT_TRUE(exact::isModelFarFromExact(tuned.exactCheck));
  // The damped split is much smaller than k w0: the transfer takes longer
  // than the undamped half beat 1 / (2 k Fo) = 20.3 usec.
  EXPECT_GT(tuned.exactCheck.windowSeconds, 25e-6);
}

TEST(ExactCheck, FigureIsStableWhenTheGridIsMadeFourTimesFiner) {
  for (const NamedDesign& design : {NamedDesign{"1899", {}}, tunedWorst}) {
    SCOPED_TRACE(design.name);
    const ParameterTable parameters = designOf(design);
    const MasterOscillatorAnalysis analysis = analyseMasterOscillator(parameters);
    const exact::ExactSolution exact =
        exact::solveCircuitExactly(testing_support::circuitOfRows(parameters));
    // Same window and mode frequencies as the analysis; only the sample step is changed
    // afterwards, so any shift in the figure comes from the sampling.
    exact::ComparisonGrid fine = exact::comparisonGrid(analysis.exactCheck.windowSeconds,
                                                       exact::exactModeFrequencies(exact));
    fine.sampleSeconds /= 4;
    const exact::WaveformComparison finer = exact::compareWaveforms(
        [&analysis](double t) {
          return double(
              vindAt(analysis.solution, analysis.figures.Mhenries, static_cast<float>(t)).vind);
        },
        [&exact](double t) { return exact::exactVindAt(exact, t); }, fine);
    EXPECT_NEAR(analysis.exactCheck.largestVindError, finer.largestError,
                1e-3 * finer.largestError);
  }
}

TEST(ExactCheck, WarningThresholdIsFivePercentExclusive) {
  exact::ExactCircuitCheck check;
  check.isMeasured = true;
  check.largestVindError = 0.05;
  EXPECT_FALSE(exact::isModelFarFromExact(check));
  // The smallest double above 0.05: together with the check at 0.05 itself it tells a strict
  // comparison from one that includes the limit.
  check.largestVindError = std::nextafter(0.05, 1.0);
  EXPECT_TRUE(exact::isModelFarFromExact(check));
  // The error stays above the limit, so only the cleared flag can turn the warning off.
  check.isMeasured = false;
  EXPECT_FALSE(exact::isModelFarFromExact(check));
}

}  // namespace
}  // namespace quellor
