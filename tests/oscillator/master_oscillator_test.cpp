// The master-oscillator chain: designs it cannot solve are recognised, and a
// property run over random designs across every range, their spectra included.
#include "oscillator/master_oscillator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "numbers/numerics.h"
#include "oscillator/circuit_figures.h"
#include "oscillator/unsolvable_designs.h"
#include "oscillator/vind_evaluation.h"
#include "params/parameter_table.h"
#include "spectrum/spectrum_evaluation.h"

namespace quellor {
namespace {

using testing_support::UnsolvableDesign;
using testing_support::unsolvableDesigns;

ParameterTable designWith(const UnsolvableDesign& d) {
  ParameterTable parameters = buildParameterTable();
  const std::pair<std::int16_t, float> rows[] = {{Row::C1, d.C1}, {Row::L1, d.L1}, {Row::R1, d.R1},
                                                 {Row::M, d.M},   {Row::L2, d.L2}, {Row::C2, d.C2},
                                                 {Row::R2, d.R2}};
  for (const auto& [row, value] : rows) parameters.row(row).currentValue = value;
  return parameters;
}

TEST(MasterOscillator, ChainOfTheReferenceDesignGivesItsQuotedFiguresAndModes) {
  const MasterOscillatorAnalysis analysis = analyseMasterOscillator(buildParameterTable());
  EXPECT_EQ(analysis.figures.k, 0.593376398f);
  EXPECT_EQ(analysis.polynomial.a3, 224339.984f);
  EXPECT_EQ(analysis.roots.imA, 8.05404758f);
  EXPECT_TRUE(analysis.solution.oscillatory);
  EXPECT_EQ(analysis.solution.omega1, 805404.75f);
  EXPECT_EQ(analysis.solution.A2, 2.59577036f);
}

TEST(MasterOscillator, DesignsWithoutFiniteSolutionAreRecognised) {
  for (const UnsolvableDesign& d : unsolvableDesigns) {
    SCOPED_TRACE(d.why);
    const MasterOscillatorAnalysis analysis = analyseMasterOscillator(designWith(d));
    EXPECT_TRUE(isCouplingRealizable(analysis.figures));
    EXPECT_FALSE(isAnalysisFinite(analysis));
  }
  EXPECT_TRUE(isAnalysisFinite(analyseMasterOscillator(buildParameterTable())));
}

// Log-uniform over [low, high].
float logUniform(std::mt19937& random, double low, double high) {
  std::uniform_real_distribution<double> exponent(std::log(low), std::log(high));
  return static_cast<float>(std::exp(exponent(random)));
}

TEST(MasterOscillator, RandomDesignsAcrossEveryRangeGiveFiniteFiguresAndSolutions) {
  std::mt19937 random(18991103);
  int approximate = 0;
  for (int i = 0; i < 4000; ++i) {
    ParameterTable t = buildParameterTable();
    MasterOscillatorAnalysis analysis;
    const auto draw = [&](std::int16_t row) {
      ParameterRow& r = t.row(row);
      r.currentValue = logUniform(random, double(r.lowLimit), double(r.highLimit));
    };
    for (const std::int16_t row :
         {Row::C1, Row::L1, Row::R1, Row::L2, Row::C2, Row::R2, Row::V0, Row::BPS}) {
      draw(row);
    }
    // M up to the coupling limit, in microhenries; drawn again in the rare
    // case that rounding puts k on the limit.
    const double limit = std::min(
        4000.0, 0.99 * std::sqrt(static_cast<double>(t.row(Row::L1).currentValue) *
                                 static_cast<double>(t.row(Row::L2).currentValue) * 1000.0));
    do {
      t.row(Row::M).currentValue = logUniform(random, 1.0, limit);
      analysis.figures = computeCircuitFigures(t);
    } while (!isCouplingRealizable(analysis.figures));
    analysis = analyseMasterOscillator(t);

    SCOPED_TRACE(testing::Message() << "design " << i);
    ASSERT_TRUE(isAnalysisFinite(analysis));
    const QuarticRoots& z = analysis.roots;
    const OscillatorSolution& s = analysis.solution;
    EXPECT_GE(z.imA, z.imB);
    EXPECT_GE(z.imB, 0.0f);
    if (z.imA == 0.0f || z.imB == 0.0f) {
      ++approximate;
      EXPECT_FALSE(s.oscillatory);
      EXPECT_EQ(s.omega1, s.omega1a);
      EXPECT_EQ(s.omega2, s.omega2a);
    } else {
      EXPECT_TRUE(s.oscillatory);
    }
    for (const float usec : {0.0f, 10.5f, 100.0f, 9999.0f}) {
      const VindSample v = vindAt(s, analysis.figures.Mhenries, usec / 1e6f);
      EXPECT_TRUE(std::isfinite(v.vind) && std::isfinite(v.envelope)) << usec;
    }
    // The spectrum over the three fixed ranges and at the two mode peaks is a
    // number everywhere, so no design gets the chart's message for magnitudes
    // that are not finite; it counts as computed whenever a mode has an
    // amplitude.
    const float M = analysis.figures.Mhenries;
    for (const float step : {5.0f, 15.0f, 30.0f}) {
      SpectrumTable spectrum;
      const SpectrumConstants constants = runSpectrum(spectrum, s, M, 0, step, nullptr);
      EXPECT_TRUE(isSpectrumFinite(spectrum)) << step;
      EXPECT_EQ(spectrum.spectrumMax > 0.0f, s.A1 != 0.0f || s.A2 != 0.0f) << step;
      for (const float hertz : {s.f1, s.f2}) {
        const float peak =
            spectrumAt(constants, M, roundToFloat(static_cast<double>(hertz) / 1000.0));
        EXPECT_TRUE(std::isfinite(peak)) << hertz;
      }
    }
  }
  // The draw reaches the doubtful designs too, not only the easy ones.
  EXPECT_GT(approximate, 100);
}

}  // namespace
}  // namespace quellor
