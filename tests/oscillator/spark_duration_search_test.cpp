// The search for the spark duration that maximises |Vind|: its evaluations.
#include "oscillator/spark_duration_search.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "oscillator/master_oscillator.h"
#include "support/quoted_figures.h"

namespace quellor {
namespace {

using testing_support::readsAs;
using testing_support::referenceDesign;

SparkSearchResult search(float start, float end, float step,
                         const std::function<void(float, float)>& onEvaluated) {
  const MasterOscillatorAnalysis design = analyseMasterOscillator(referenceDesign());
  return searchSparkDuration(design.solution, design.figures.Mhenries, start, end, step,
                             onEvaluated);
}

TEST(SparkDurationSearch, DefaultRangeEvaluatesThirtyTimesAsFloatsAccumulate) {
  std::vector<float> times;
  const SparkSearchResult result =
      search(9.0f, 12.0f, 0.1f, [&](float T, float) { times.push_back(T); });
  // Thirty, not thirty-one: 9 + 30 steps of 0.1f comes to 12.000011, past the end.
  EXPECT_EQ(result.evaluations, 30);
  ASSERT_EQ(times.size(), 30u);
  EXPECT_EQ(times.front(), 9.0f);
  EXPECT_EQ(times.back(), 11.9000111f);
  EXPECT_EQ(result.bestTime, 10.8000069f);
  EXPECT_EQ(result.bestVind, -393.033508f);
  EXPECT_TRUE(readsAs(double(result.bestVind), "-393.03"));
}

TEST(SparkDurationSearch, RangesThatEvaluateTheStartOnly) {
  struct Case {
    float start, end, step;
    float bestTime, bestVind;
  };
  const std::vector<Case> cases{
      {10.0f, 10.005f, 1.0f, 10.0f, -343.677399f},
      // Long after the firing both modes have died away to exactly 0 KV: the
      // start is reported, not a spark duration of 0.
      {9000.0f, 9010.0f, 1.0f, 9000.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    const SparkSearchResult result = search(c.start, c.end, c.step, [](float, float) {});
    EXPECT_EQ(result.bestTime, c.bestTime);
    EXPECT_EQ(result.bestVind, c.bestVind);
    if (c.start == 10.0f) {
      EXPECT_EQ(result.evaluations, 1);
    }
  }
}

TEST(SparkDurationSearch, FinestStepAtTheTopOfTheRangeStillMovesOn) {
  // Near 9999 usec floats are 2^-10 apart: each 0.01 step still advances T, by
  // 10 of those spacings (0.0097656), so one usec takes 103 steps.
  float previous = 0;
  bool isIncreasing = true;
  const SparkSearchResult result = search(9998.0f, 9999.0f, 0.01f, [&](float T, float) {
    isIncreasing = isIncreasing && T > previous;
    previous = T;
  });
  EXPECT_TRUE(isIncreasing);
  EXPECT_EQ(result.evaluations, 103);
}

}  // namespace
}  // namespace quellor
