/*
 * Checks the parts that make up a chart frame: the choice of a round full scale for a peak, the
 * value axis with its labels, the time axis and the time labels. The scale tests compare returned
 * numbers only. The drawing tests each build a Console on an empty key script, call one drawing
 * function and compare whole rows of 80 characters, including a neighbouring row that must stay
 * blank. Expected values stand in case tables, and a trace names the case that failed.
 */
#include "timedomain/chart_frame_screen.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/console.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;

// The peak is the input and the rest is expected: fullScale is multiplier x decade, as in 5 x 100
// = 500 for a peak of 350.
struct ScaleCase {
  float peak;
  float fullScale;
  float multiplier;
  float decade;
};

TEST(ChartFrame, ScaleIsTheFirstRoundValueAboveThePeak) {
  // In the first decade 0.1f lies above one tenth, so exactly 0.5 and 1 still
  // fit below 5 x d and 10 x d, while 0.2f equals 2 x d and does not.
  const std::vector<ScaleCase> cases = {
      {0.0f, 0.2f, 2, 0.1f},       {0.15f, 0.2f, 2, 0.1f},         {0.2f, 0.5f, 5, 0.1f},
      {0.3f, 0.5f, 5, 0.1f},       {0.5f, 0.5f, 5, 0.1f},          {0.7f, 1.0f, 10, 0.1f},
      {1.0f, 1.0f, 10, 0.1f},      {1.5f, 2.0f, 2, 1.0f},          {2.0f, 5.0f, 5, 1.0f},
      {3.5f, 5.0f, 5, 1.0f},       {10.0f, 20.0f, 2, 10.0f},       {50.0f, 100.0f, 10, 10.0f},
      {350.0f, 500.0f, 5, 100.0f}, {1999.0f, 2000.0f, 2, 1000.0f},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.peak);
    const std::optional<TimeScale> scale = chooseTimeScale(c.peak);
    // A peak equal to a candidate moves on to the next: 2.0 is not below 2 x 1, so it gets 5. The
    // ASSERT below stops the test before an empty result is read.
    ASSERT_TRUE(scale.has_value());
    EXPECT_EQ(scale->fullScale, c.fullScale);
    EXPECT_EQ(scale->multiplier, c.multiplier);
    EXPECT_EQ(scale->decade, c.decade);
    // The quotient is formed in double from the rounded float scale and narrowed once, so exact
    // equality can be asked for: 10 / 500 gives 0.02f.
    EXPECT_EQ(scale->rowsPerUnit, static_cast<float>(10.0 / static_cast<double>(c.fullScale)));
  }
  EXPECT_EQ(chooseTimeScale(350.0f)->rowsPerUnit, 0.02f);
  EXPECT_EQ(chooseTimeScale(1.0f)->rowsPerUnit, 10.0f);
}

// Comparison alone would not sort these out: NaN is below no scale, and minus infinity is below
// the very first.
TEST(ChartFrame, PeakThatIsNotFiniteIsRefused) {
  EXPECT_FALSE(chooseTimeScale(std::numeric_limits<float>::infinity()).has_value());
  EXPECT_FALSE(chooseTimeScale(-std::numeric_limits<float>::infinity()).has_value());
  EXPECT_FALSE(chooseTimeScale(std::numeric_limits<float>::quiet_NaN()).has_value());
}

TEST(ChartFrame, LargestFinitePeakStillEndsTheSearch) {
  // The decade overflows to infinity in float, which every finite peak is below.
  const std::optional<TimeScale> scale = chooseTimeScale(FLT_MAX);
  ASSERT_TRUE(scale.has_value());
  EXPECT_GE(scale->fullScale, FLT_MAX);
  // Zero proves that the scale is infinite: 10 / FLT_MAX is about 2.9e-38, which a float still
  // holds as a value above zero.
  EXPECT_EQ(scale->rowsPerUnit, 0.0f);
}

// The span is the number of rows from zero to full scale: with 10 zero stands on row 11 and
// negative values follow below, with 20 it stands on row 21. A label is labelBase plus a whole
// number of labelUnit.
struct AxisCase {
  std::int16_t rowsPerSpan;
  ValueLabelForm form;
  float labelBase;
  float labelUnit;
  float multiplier;
  // Labelled rows with the text of their first columns, up to the tick.
  std::vector<std::pair<int, std::string>> labelled;
};

TEST(ChartFrame, ValueAxisLabelsEveryWholeStep) {
  using Form = ValueLabelForm;
  // With base 50, unit 20 and multiplier 5, five steps share 20 rows, so labels stand 4 rows apart
  // from 50 + 5 x 20 = 150 on row 1 down to 50 on row 21. A multiplier of 10 labels every second
  // unit, hence 10000, then 8000.
  const std::vector<AxisCase> cases = {
      {10,
       Form::ThreeDigit,
       0,
       1,
       2,
       {{1, "  2 ┼"}, {6, "  1 ┼"}, {11, "  0 ┼"}, {16, " -1 ┼"}, {21, " -2 ┼"}}},
      {10,
       Form::ThreeDigit,
       0,
       1,
       5,
       {{1, "  5 ┼"},
        {3, "  4 ┼"},
        {5, "  3 ┼"},
        {7, "  2 ┼"},
        {9, "  1 ┼"},
        {11, "  0 ┼"},
        {13, " -1 ┼"},
        {15, " -2 ┼"},
        {17, " -3 ┼"},
        {19, " -4 ┼"},
        {21, " -5 ┼"}}},
      {10,
       Form::ThreeDigit,
       0,
       1,
       10,
       {{1, " 10 ┼"},
        {3, "  8 ┼"},
        {5, "  6 ┼"},
        {7, "  4 ┼"},
        {9, "  2 ┼"},
        {11, "  0 ┼"},
        {13, " -2 ┼"},
        {15, " -4 ┼"},
        {17, " -6 ┼"},
        {19, " -8 ┼"},
        {21, "-10 ┼"}}},
      {20, Form::FiveDigit, 0, 1, 2, {{1, "    2 ┼"}, {11, "    1 ┼"}, {21, "    0 ┼"}}},
      {20,
       Form::FiveDigit,
       50,
       20,
       5,
       {{1, "  150 ┼"},
        {5, "  130 ┼"},
        {9, "  110 ┼"},
        {13, "   90 ┼"},
        {17, "   70 ┼"},
        {21, "   50 ┼"}}},
      {20,
       Form::FiveDigit,
       0,
       1000,
       10,
       {{1, "10000 ┼"},
        {5, " 8000 ┼"},
        {9, " 6000 ┼"},
        {13, " 4000 ┼"},
        {17, " 2000 ┼"},
        {21, "    0 ┼"}}},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "rowsPerSpan " << c.rowsPerSpan << " m " << c.multiplier
                                    << " base " << c.labelBase);
    ScriptedKeys keys;
    Console console(keys);
    drawValueAxis(console, c.rowsPerSpan, c.form, c.labelBase, c.labelUnit, c.multiplier);
    // The line stands in column 5 for the three-digit form and in column 7 for the five-digit one,
    // in line with the ticks.
    const std::string plain = c.form == Form::ThreeDigit ? "    │" : "      │";
    // Walks through the labelled rows in step with the loop, so each case must list them from top
    // to bottom.
    std::size_t next = 0;
    for (int row = 1; row <= 21; ++row) {
      SCOPED_TRACE(row);
      if (next < c.labelled.size() && c.labelled[next].first == row) {
        EXPECT_EQ(console.rowText(row), screenRow(c.labelled[next].second));
        ++next;
      } else {
        EXPECT_EQ(console.rowText(row), screenRow(plain));
      }
    }
    // The axis must end on row 21 and leave the row below it untouched.
    EXPECT_EQ(console.rowText(22), screenRow(""));
  }
}

TEST(ChartFrame, TimeAxisTicksEveryFifthColumn) {
  ScriptedKeys keys;
  Console console(keys);
  // Row 11 is the zero row of the two-sided value axis. The first five columns stay blank here,
  // and ticks follow in columns 10, 15, 20 and on to 75.
  drawTimeAxis(console);
  EXPECT_EQ(
      console.rowText(11),
      screenRow("     ────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼"));
  EXPECT_EQ(console.rowText(10), screenRow(""));
  EXPECT_EQ(console.rowText(12), screenRow(""));
}

TEST(ChartFrame, TimeLabelsStandBelowEveryTenthPoint) {
  struct LabelCase {
    std::int16_t start;
    float step;
    std::string row;
  };
  // Neighbouring labels differ by ten steps: 1000 by 50 gives 1000, 1500, 2000. Labels of one or
  // two digits start in the tick's column, such as 15, and longer ones start one column earlier,
  // which keeps them centred.
  const std::vector<LabelCase> cases = {
      {0, 0.2f, "    0         2         4         6         8         10        12        14"},
      {0, 1.0f, "    0         10        20        30        40        50        60        70"},
      {0, 10.0f, "    0        100       200       300       400       500       600       700"},
      {1000, 50.0f,
       "   1000      1500      2000      2500      3000      3500      4000      4500"},
      {5, 0.1f, "    5         6         7         8         9         10        11        12"},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " by " << c.step);
    ScriptedKeys keys;
    Console console(keys);
    drawTimeLabels(console, c.start, c.step);
    EXPECT_EQ(console.rowText(12), screenRow(c.row));
    EXPECT_EQ(console.rowText(13), screenRow(""));
  }
}

}  // namespace
}  // namespace quellor
