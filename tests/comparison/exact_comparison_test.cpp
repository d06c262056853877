// The figures of the comparison against the closed form of Vind(0+), against
// plain brute-force searches of the exact solution, and against the figures a
// coil builder was told for the named designs.
#include "comparison/exact_comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "exact/exact_check.h"
#include "oscillator/master_oscillator.h"
#include "spectrum/spectrum_evaluation.h"
#include "support/quoted_figures.h"

namespace quellor {
namespace {

ParameterTable lossyDesign() {
  ParameterTable parameters = buildParameterTable();
  parameters.row(Row::R1).currentValue = 30;
  parameters.row(Row::R2).currentValue = 10;
  return parameters;
}

TEST(ExactComparison, ReferenceDesignSideBySide) {
  const ParameterTable parameters = buildParameterTable();
  const ExactComparison c =
      compareWithExactCircuit(parameters, analyseMasterOscillator(parameters),
                              defaultTimeDisplayRange, defaultTimeDisplayRange);
  EXPECT_NEAR(c.vind0.model, 788.25, 0.005);
  // 70 KV x 425 uH x 9 mH / (57 uH x 9 mH - (425 uH)^2); the circuit is that
  // of the figures, the rows' values rounded to 32 bits, a few parts in 1e8 off.
  EXPECT_NEAR(c.vind0.exact, 70 * 425e-6 * 9e-3 / (57e-6 * 9e-3 - 425e-6 * 425e-6), 1e-4);
  EXPECT_NEAR(c.bestTspark.model, 10.8, 0.001);
  EXPECT_NEAR(c.bestTspark.exact, 10.8, 0.001);
  EXPECT_NEAR(c.bestVind.model, 393.03, 0.005);
  EXPECT_NEAR(c.bestVind.exact, 404.85, 0.005);
  EXPECT_EQ(c.vc2FromMicroseconds, 0);
  EXPECT_NEAR(c.vc2ToMicroseconds, 28, 1e-5);
  EXPECT_NEAR(c.vc2Peak.model, 694.3, 0.05);
  EXPECT_NEAR(c.vc2Peak.exact, 712.2, 0.05);
  ASSERT_TRUE(c.modelPeaks.low && c.modelPeaks.high && c.exactPeaks.low && c.exactPeaks.high);
  EXPECT_NEAR(c.exactPeaks.low->kilohertz, 54.77, 0.005);
  EXPECT_NEAR(c.exactPeaks.high->kilohertz, 130.14, 0.005);
  EXPECT_NEAR(c.check.largestVindError, 0.0215, 0.0005);
}

TEST(ExactComparison, LossyPrimaryFindsTheExactBestTsparkFarAboveTheModels) {
  const ParameterTable parameters = lossyDesign();
  const ExactComparison c =
      compareWithExactCircuit(parameters, analyseMasterOscillator(parameters),
                              defaultTimeDisplayRange, defaultTimeDisplayRange);
  EXPECT_NEAR(c.bestVind.exact, 142.6, 0.05);
  EXPECT_NEAR(c.bestVind.model, 87.1, 0.05);
  EXPECT_NEAR(c.check.largestVindError, 0.19, 0.005);
  // The model's spectrum peaks at its damped frequencies, 43 and 117 KHz.
  EXPECT_NEAR(c.modelPeaks.low->kilohertz, 43.4, 0.05);
  EXPECT_NEAR(c.modelPeaks.high->kilohertz, 117.2, 0.05);
}

TEST(ExactComparison, EveryFigureIsThatOfAPlainBruteForceSearch) {
  for (const ParameterTable& parameters : {buildParameterTable(), lossyDesign()}) {
    const MasterOscillatorAnalysis analysis = analyseMasterOscillator(parameters);
    // A zoom range from 5 usec in steps of 0.1 usec: 5 to 12 usec.
    const TimeDisplayRange zoom{5, 0.1f};
    const ExactComparison c = compareWithExactCircuit(parameters, analysis, zoom, zoom);
    const exact::LumpedCircuit circuit = testing_support::circuitOfRows(parameters);
    const exact::ExactSolution solution = exact::solveCircuitExactly(circuit);

    // The search's times, 9.0 to 11.9 usec, one by one.
    double bestExact = 0;
    float t = 9.0f;
    for (int i = 0; i < 30; ++i) {
      bestExact = std::max(bestExact, std::fabs(exact::exactVindAt(
                                          solution, double(static_cast<float>(double(t) / 1e6)))));
      t = static_cast<float>(double(t) + double(0.1f));
    }
    // The rows here, their 32-bit figures there: a few parts in 1e8 apart.
    const double agreement = 1e-6;
    EXPECT_NEAR(c.bestVind.exact, bestExact, agreement * bestExact);

    // The exact VC2 peak over 5 to 12 usec, every nanosecond.
    EXPECT_NEAR(c.vc2FromMicroseconds, 5, 1e-9);
    EXPECT_NEAR(c.vc2ToMicroseconds, 12, 1e-5);
    double vc2Peak = 0;
    for (double s = 5e-6; s <= 12e-6; s += 1e-9) {
      vc2Peak = std::max(vc2Peak, std::fabs(exact::exactVc2At(solution, s)));
    }
    EXPECT_NEAR(c.vc2Peak.exact, vc2Peak, 1e-4 * vc2Peak);

    // Each spectrum's largest value over 1 to 200 KHz, every 0.01 KHz, is one
    // of its two peaks.
    const SpectrumConstants constants = prepareSpectrum(analysis.solution);
    double modelLargest = 0;
    double exactLargest = 0;
    for (double f = 1; f <= 200; f += 0.01) {
      modelLargest = std::max(modelLargest,
                              double(spectrumAt(constants, analysis.figures.Mhenries, float(f))));
      exactLargest = std::max(exactLargest, exact::exactSpectrumAt(circuit, f));
    }
    EXPECT_NEAR(std::max(c.modelPeaks.low->magnitude, c.modelPeaks.high->magnitude), modelLargest,
                1e-4 * modelLargest);
    EXPECT_NEAR(std::max(c.exactPeaks.low->magnitude, c.exactPeaks.high->magnitude), exactLargest,
                1e-6 * exactLargest);

    // The chart's points are those of the zoom, with the exact Vind at each.
    EXPECT_EQ(c.chartRange.startMicroseconds, 5);
    EXPECT_EQ(c.chartTimes[0], 5.0);
    EXPECT_NEAR(c.chartTimes[70], 12.0, 1e-4);
    for (std::size_t i = 0; i < TimeTablePoints; i += 10) {
      EXPECT_NEAR(c.exactVind[i],
                  exact::exactVindAt(solution, double(static_cast<float>(c.chartTimes[i] / 1e6))),
                  agreement * c.vind0.exact);
    }
  }
}

}  // namespace
}  // namespace quellor
