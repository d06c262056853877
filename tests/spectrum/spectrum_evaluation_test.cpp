// The Fourier magnitude of Vind: the quoted figures of the 1899 design, the
// grids and their running sums, the maximum over entries 1 to 70, the pole of
// a mode without damping, and the scale of the bar chart.
#include "spectrum/spectrum_evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "numbers/numerics.h"
#include "oscillator/master_oscillator.h"
#include "params/parameter_table.h"
#include "support/quoted_figures.h"

namespace quellor {
namespace {

using testing_support::readsAs;

float kiloHertz(float hertz) { return roundToFloat(static_cast<double>(hertz) / 1000.0); }

// The 1899 design, or one with other resistances, through the whole chain.
MasterOscillatorAnalysis analysedDesign(float R1ohms = 8, float R2ohms = 45) {
  ParameterTable parameters = buildParameterTable();
  parameters.row(Row::R1).currentValue = R1ohms;
  parameters.row(Row::R2).currentValue = R2ohms;
  return analyseMasterOscillator(parameters);
}

// The expected floats come from an independent evaluation of the same steps in
// emulated 32-bit arithmetic; the complex closed form agrees to six digits.
TEST(SpectrumEvaluation, ReferenceDesignGivesTheQuotedMagnitudes) {
  const MasterOscillatorAnalysis state = analysedDesign();
  const SpectrumConstants constants = prepareSpectrum(state.solution);
  const float M = state.figures.Mhenries;
  const float f2 = kiloHertz(state.solution.f2);
  const float f1 = kiloHertz(state.solution.f1);
  EXPECT_TRUE(readsAs(double(f2), "54.774"));
  EXPECT_TRUE(readsAs(double(f1), "128.18"));
  struct Case {
    float frequencyKHz;
    float magnitude;
    const char* quoted;
  };
  // clang-format off
  const std::vector<Case> cases{
      {5.0f,   244.52238f, "244.5"},
      {55.0f,  3732.1565f, "3732"},
      {95.0f,  148.12605f, "148.1"},
      {130.0f, 3491.7842f, "3492"},
      {355.0f, 388.511f,   "388.5"},
      {f2,     3734.211f,  "3734"},
      {f1,     3423.7102f, "3424"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequencyKHz);
    const float magnitude = spectrumAt(constants, M, c.frequencyKHz);
    EXPECT_EQ(magnitude, c.magnitude);
    EXPECT_TRUE(readsAs(double(magnitude), c.quoted));
    EXPECT_EQ(spectrumAt(constants, M, c.frequencyKHz), magnitude) << "not repeatable";
  }
}

TEST(SpectrumEvaluation, RangeAOfTheReferenceDesignPeaksAt55KHz) {
  const MasterOscillatorAnalysis state = analysedDesign();
  const SpectrumConstants constants = prepareSpectrum(state.solution);
  SpectrumTable table;
  std::vector<std::int16_t> indices;
  std::vector<float> seen;
  const SpectrumConstants used =
      runSpectrum(table, state.solution, state.figures.Mhenries, 0, 5,
                  [&](std::int16_t index, float frequency, float magnitude) {
                    indices.push_back(index);
                    seen.push_back(frequency);
                    // The hook sees each point as it is computed, before the table holds it.
                    EXPECT_EQ(magnitude, spectrumAt(constants, state.figures.Mhenries, frequency));
                  });
  ASSERT_EQ(indices.size(), 71u);
  for (std::size_t i = 0; i < 71; ++i) {
    EXPECT_EQ(indices[i], static_cast<std::int16_t>(i));
    EXPECT_EQ(table.frequency[i], 5.0f * static_cast<float>(i + 1));
    EXPECT_EQ(seen[i], table.frequency[i]);
  }
  EXPECT_EQ(table.magnitude[10], 3732.1565f);
  EXPECT_EQ(table.start, 0.0f);
  EXPECT_EQ(table.step, 5.0f);
  EXPECT_EQ(table.spectrumMax, 3732.1565f);
  EXPECT_EQ(table.spectrumMaxFrequency, 55.0f);
  EXPECT_EQ(used.W, constants.W);
  EXPECT_EQ(used.b1, constants.b1);
}

TEST(SpectrumEvaluation, FrequencyIsARunningSumOfTheStep) {
  const MasterOscillatorAnalysis state = analysedDesign();
  struct Case {
    float start, step, first, last;
  };
  // clang-format off
  const std::vector<Case> cases{
      {0,     15,    15,     1065},
      {0,     30,    30,     2130},
      {3000,  50,    3050,   6550},
      // 0.1 is not exact in binary: 71 additions lose a little on the way.
      {100,   0.1f,  100.1f, 107.09989f},
      {3000,  0.1f,  3000.1f, 3007.1069f},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " + " << c.step);
    SpectrumTable table;
    runSpectrum(table, state.solution, state.figures.Mhenries, c.start, c.step, nullptr);
    EXPECT_EQ(table.frequency[0], c.first);
    EXPECT_EQ(table.frequency[70], c.last);
    EXPECT_EQ(table.start, c.start);
    EXPECT_EQ(table.step, c.step);
    EXPECT_GT(table.spectrumMax, 0.0f);
  }
  EXPECT_NE(107.09989f, 107.1f);
}

TEST(SpectrumEvaluation, MaximumIsTheFirstLargestOfEntriesOneTo70) {
  SpectrumTable table;
  for (std::size_t i = 0; i < SpectrumPoints; ++i) {
    table.frequency[i] = static_cast<float>(i + 1);
    table.magnitude[i] = 1.0f;
  }
  // Entry 0 is the largest and the smallest, but neither counts.
  table.magnitude[0] = 100.0f;
  table.magnitude[20] = 7.0f;
  table.magnitude[40] = 7.0f;
  findSpectrumMax(table);
  EXPECT_EQ(table.spectrumMax, 7.0f);
  EXPECT_EQ(table.spectrumMaxFrequency, 21.0f);
  EXPECT_EQ(spectrumMinimum(table), 1.0f);
  table.magnitude[0] = 0.5f;
  EXPECT_EQ(spectrumMinimum(table), 1.0f);

  table.magnitude.fill(0.0f);
  table.magnitude[0] = 9.0f;
  findSpectrumMax(table);
  EXPECT_EQ(table.spectrumMax, 0.0f) << "only entry 0 above 0: not computed";
}

TEST(SpectrumEvaluation, ModesWithoutAmplitudeGiveASpectrumThatIsNotComputed) {
  MasterOscillatorAnalysis state = analysedDesign();
  state.solution.A1 = 0;
  state.solution.A2 = 0;
  SpectrumTable table;
  table.spectrumMax = 5;
  runSpectrum(table, state.solution, state.figures.Mhenries, 0, 5, nullptr);
  for (const float magnitude : table.magnitude) EXPECT_EQ(magnitude, 0.0f);
  EXPECT_EQ(table.spectrumMax, 0.0f);
  EXPECT_TRUE(isSpectrumFinite(table));
}

TEST(SpectrumEvaluation, UndampedModeAtItsOwnResonanceIsNotANumber) {
  MasterOscillatorAnalysis state = analysedDesign();
  const float frequency = 100.0f;
  const SpectrumConstants before = prepareSpectrum(state.solution);
  // Mode 1 without damping and tuned so that S1 equals the stored omega^2.
  state.solution.alpha1 = 0;
  state.solution.omega1 =
      roundToFloat(static_cast<double>(frequency) * static_cast<double>(before.W));
  const SpectrumConstants constants = prepareSpectrum(state.solution);
  const float M = state.figures.Mhenries;
  EXPECT_TRUE(std::isnan(spectrumAt(constants, M, frequency)));
  // Off the pole the undamped mode has a finite magnitude.
  EXPECT_TRUE(std::isfinite(spectrumAt(constants, M, 95.0f)));

  SpectrumTable table;
  std::int16_t notFinite = 0;
  runSpectrum(table, state.solution, M, 0, 5, [&](std::int16_t, float, float magnitude) {
    if (!std::isfinite(magnitude)) ++notFinite;
  });
  EXPECT_EQ(notFinite, 1);
  EXPECT_TRUE(std::isnan(table.magnitude[19]));
  EXPECT_FALSE(isSpectrumFinite(table));
  EXPECT_EQ(table.spectrumMax, 0.0f) << "a spectrum with a pole counts as not computed";
}

TEST(SpectrumEvaluation, DoubtfulOscillationIsEvaluatedOnTheApproximateModes) {
  const MasterOscillatorAnalysis state = analysedDesign(100, 10);
  ASSERT_FALSE(state.solution.oscillatory);
  ASSERT_EQ(state.solution.omega1, state.solution.omega1a);
  const SpectrumConstants constants = prepareSpectrum(state.solution);
  const float M = state.figures.Mhenries;
  const float f2 = kiloHertz(state.solution.f2);
  const float f1 = kiloHertz(state.solution.f1);
  EXPECT_EQ(f2, 54.639313f);
  EXPECT_EQ(f1, 130.27419f);
  EXPECT_EQ(spectrumAt(constants, M, f2), 12641.435f);
  EXPECT_EQ(spectrumAt(constants, M, f1), 9437.221f);
  EXPECT_EQ(spectrumAt(constants, M, 5.0f), 14087.965f);
}

TEST(SpectrumScale, BaseUnitAndMultiplierFollowTheSpread) {
  struct Case {
    float minimum, maximum;
    float base, unit, multiplier, scale;
  };
  // clang-format off
  const std::vector<Case> cases{
      // A narrow spread starts from the round value at or below the minimum.
      {8,         10,         7.5f, 1,    5,  8},
      {5,         20,         5,    10,   2,  2},       // (20 - 5) / 20 = 0.75 is not above
      {5,         6,          5,    1,    2,  20},
      {7.5f,      9,          7.5f, 1,    2,  20},
      {1500,      1600,       1500, 100,  2,  0.2f},
      {0.5f,      0.6f,       0,    1,    2,  20},      // no round value at or below 0.5
      // A wide spread starts from 0.
      {10,        1000,       0,    1000, 2,  0.02f},
      {0.1f,      2,          0,    1,    5,  8},       // 2 is not below 2 x 1
      {1,         4.99f,      0,    1,    5,  8},
      {148.12605f, 3732.1565f, 0,   1000, 5,  0.008f},  // the 1899 design, range A
      {0,         9.5f,       0,    1,    10, 4},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minimum << " to " << c.maximum);
    const std::optional<SpectrumScale> scale = chooseSpectrumScale(c.minimum, c.maximum);
    ASSERT_TRUE(scale.has_value());
    EXPECT_EQ(scale->minimum, c.minimum);
    EXPECT_EQ(scale->base, c.base);
    EXPECT_EQ(scale->unit, c.unit);
    EXPECT_EQ(scale->multiplier, c.multiplier);
    EXPECT_EQ(scale->scale, c.scale);
  }
  const float infinity = std::numeric_limits<float>::infinity();
  for (const float maximum : {0.0f, -1.0f, infinity, std::nanf("")}) {
    EXPECT_FALSE(chooseSpectrumScale(0, maximum).has_value()) << maximum;
  }
  EXPECT_FALSE(chooseSpectrumScale(std::nanf(""), 1).has_value());
}

}  // namespace
}  // namespace quellor
