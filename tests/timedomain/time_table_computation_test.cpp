// The Vind(t) and VC2(t) tables computed without a screen: every point seen by
// the callback, each part of the table left to its own run.
#include "timedomain/time_table_computation.h"

#include <gtest/gtest.h>

#include <vector>

#include "oscillator/master_oscillator.h"
#include "params/parameter_table.h"

namespace quellor {
namespace {

// Computes the Vind(t) and VC2(t) tables for the default parameters and checks them against the
// callback, quoted figures and vc2At. Both computations write into one TimeTable, so each test
// first plants values in the other's part and expects to find them unchanged. Point records what
// the Vind callback receives, in call order.
struct Point {
  float time;
  float value;
};

TEST(TimeTableComputation, VindTableSeesSeventyOnePointsAndLeavesVc2Alone) {
  const MasterOscillatorAnalysis design = analyseMasterOscillator(buildParameterTable());
  TimeTable table;
  table.vc2Peak = 5.0f;
  table.vc2[3] = 7.0f;
  std::vector<Point> points;
  computeVindTable(design.solution, design.figures.Mhenries, 0.0f, 0.4f, false, table,
                   [&](float t, const VindSample& sample) {
                     points.push_back({t, sample.vind});
                   });
  ASSERT_EQ(points.size(), static_cast<std::size_t>(TimeTablePoints));
  // Times are compared exactly, so they are built by repeated nextTime as in the table.
  // Multiplying i by 0.4f could round differently in the last digit.
  float time = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(points[i].time, time) << i;
    EXPECT_EQ(points[i].value, table.vind[i]) << i;
    time = nextTime(time, 0.4f);
  }
  // At the firing: the quoted 788.25 KV, and the envelope 802.80 KV.
  EXPECT_EQ(table.vind[0], 788.247131f);
  EXPECT_EQ(table.envelope[0], 802.801514f);
  EXPECT_EQ(table.vindTimeStep, 0.4f);
  EXPECT_EQ(table.envelopeMax, 802.801514f);
  EXPECT_EQ(table.envelopeMaxTime, 0.0f);
  EXPECT_GT(table.usefulPeak, 0.0f);
  EXPECT_EQ(table.vc2Peak, 5.0f);
  EXPECT_EQ(table.vc2[3], 7.0f);
}

TEST(TimeTableComputation, Vc2TableAgreesWithVc2AtAndLeavesVindAlone) {
  const MasterOscillatorAnalysis design = analyseMasterOscillator(buildParameterTable());
  TimeTable table;
  // Planted values that a VC2 run has to leave alone.
  table.vindMax = 5.0f;
  table.envelopeMax = 6.0f;
  int calls = 0;
  // A start of 2 usec shows that the first point is taken at the start time, not at 0.
  computeVc2Table(design.solution, design.figures.C2farads, 2.0f, 0.5f, table,
                  [&](float, float) { ++calls; });
  EXPECT_EQ(calls, TimeTablePoints);
  EXPECT_EQ(table.vc2TimeStep, 0.5f);
  float time = 2.0f;
  for (std::size_t i = 0; i < TimeTablePoints; ++i) {
    // The division is done in double and rounded to float once; another order could change the
    // last bit and break the exact comparison.
    const float seconds = static_cast<float>(static_cast<double>(time) / 1000000.0);
    EXPECT_EQ(table.vc2[i], vc2At(design.solution, design.figures.C2farads, seconds)) << i;
    time = nextTime(time, 0.5f);
  }
  EXPECT_EQ(table.vindMax, 5.0f);
  EXPECT_EQ(table.envelopeMax, 6.0f);
}

}  // namespace
}  // namespace quellor
