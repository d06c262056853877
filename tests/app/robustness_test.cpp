// Whatever is typed, at whatever prompt, the run goes on or ends cleanly: no
// crash, no hang, and every figure the screens show is a number.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>

#include "app/design_state.h"
#include "app/design_views.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "oscillator/master_oscillator.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

// Each round plays one random script through a complete run, then inspects the state and the
// screen it leaves behind.
TEST(Robustness, RandomAnswersAtEveryPromptNeverCrashOrHang) {
  // clang-format off
  const std::array<std::string, 30> answers{
      "", "N", "Y", "y", "M", "T", "C", "V", "Z", "A", "B", "F", "I", "5", "2.5", "1000",
      "1e99", "-1e99", "-0", "&H7FFF", "0", "abc", "1,5", "\"x\"y", std::string(255, '9'),
      std::string(300, 'q'), "12abc", ".5", "9999", "0.01"};
  // clang-format on
  const std::array<std::string, 5> oddKeys{"\x01", "\x1b", std::string("\0H", 2), "\b", " "};
  for (unsigned seed = 1; seed <= 40; ++seed) {
    // The standard fixes the sequence mt19937 gives for a seed, and plain remainders pick from it,
    // so the seed in a failure message replays the same script.
    std::mt19937 random(seed);
    testing_support::ScriptedKeys keys;
    for (int i = 0; i < 400; ++i) {
      // One draw in eight, about 50 of the 400, presses a bare key instead of giving an answer.
      const auto pick = random() % 8;
      if (pick == 0) {
        keys.press(oddKeys[random() % oddKeys.size()]);
      } else {
        keys.answer(answers[random() % answers.size()]);
      }
    }
    // The script is finite, and runProgram must return normally when it runs out: an escaping
    // exception fails the test.
    keys.thenEndInput();
    Console console(keys);
    DesignState state;
    runProgram(state, console);
    EXPECT_TRUE(isAnalysisFinite(state.oscillator)) << "seed " << seed;
    // An answer such as 1e99 exceeds the float range, near 3.4e38, so infinity or NaN must not
    // reach the tables.
    for (const float v : state.timeTable.vind) EXPECT_TRUE(std::isfinite(v)) << "seed " << seed;
    for (const float v : state.timeTable.vc2) EXPECT_TRUE(std::isfinite(v)) << "seed " << seed;
    for (const float v : state.spectrum.magnitude) {
      EXPECT_TRUE(std::isfinite(v)) << "seed " << seed;
    }
    EXPECT_EQ(console.rowText(25), std::string(80, ' '));
  }
}

}  // namespace
}  // namespace quellor
