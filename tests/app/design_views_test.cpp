// The time ranges the comparison screen takes from the design state.
#include "app/design_views.h"

#include <gtest/gtest.h>

namespace quellor {
namespace {

TEST(DesignViews, ComparisonRangesAreThoseOfTheLastTimeDisplaysOrZeroTo28Usec) {
  DesignState state;
  EXPECT_EQ(lastTimeDisplayRange(state).startMicroseconds, 0);
  EXPECT_EQ(lastTimeDisplayRange(state).stepMicroseconds, 0.4f);
  EXPECT_EQ(lastVindDisplayRange(state).startMicroseconds, 0);
  EXPECT_EQ(lastVindDisplayRange(state).stepMicroseconds, 0.4f);
  // A Vind(t) zoom from 5 usec by 0.1, then a VC2(t) run over range D.
  state.timeTable.vindFirstTime = 5;
  state.timeTable.vindTimeStep = 0.1f;
  state.chartStartTime = 0;
  state.chartTimeStep = 2;
  EXPECT_EQ(lastTimeDisplayRange(state).startMicroseconds, 0);
  EXPECT_EQ(lastTimeDisplayRange(state).stepMicroseconds, 2.0f);
  EXPECT_EQ(lastVindDisplayRange(state).startMicroseconds, 5);
  EXPECT_EQ(lastVindDisplayRange(state).stepMicroseconds, 0.1f);
}

}  // namespace
}  // namespace quellor
