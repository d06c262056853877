/*
 * Gives resonatorMenu one answer per call and checks the screen it returns and the rows it leaves.
 * An unknown answer returns ScreenId::ResonatorMenu instead of looping inside the function, so
 * asking again is left to the caller. Each call also moves the console up a row, which shows when
 * two calls share one console.
 */
#include "resonator/resonator_menu.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::expectRows;
using testing_support::ScriptedKeys;

constexpr const char* MenuPrompt =
    "Exit / Master Osc / Resonator / Save Values / RePeat (X/M/R/S/P) [R]? ";

TEST(ResonatorMenu, EachAnswerChoosesItsScreen) {
  struct Case {
    const char* answer;
    ScreenId next;
  };
  // Whole words and small letters count like the capital, and Enter takes the R shown in brackets.
  for (const Case& c : {Case{"X", ScreenId::Quit}, Case{"q", ScreenId::Quit},
                        Case{"M", ScreenId::MasterOscillatorWithBanner},
                        Case{"master", ScreenId::MasterOscillatorWithBanner},
                        Case{"S", ScreenId::SaveValuesWithResonator},
                        Case{"save", ScreenId::SaveValuesWithResonator},
                        Case{"P", ScreenId::AnalysisMenu}, Case{"p", ScreenId::AnalysisMenu},
                        Case{"R", ScreenId::Resonator}, Case{"", ScreenId::Resonator},
                        Case{"Z", ScreenId::ResonatorMenu}, Case{"1", ScreenId::ResonatorMenu}}) {
    ScriptedKeys keys;
    Console console{keys};
    keys.answer(c.answer);
    EXPECT_EQ(resonatorMenu(console), c.next) << '"' << c.answer << '"';
  }
}

TEST(ResonatorMenu, AnswerScrollsTheScreenUpARowBeforeTheMenuIsAskedAgain) {
  ScriptedKeys keys;
  Console console{keys};
  console.moveTo(23, 1);
  console.write("closing line");
  console.moveTo(24, 1);
  console.write("old menu text");
  // Each call uses up one of these. The prompt replaces the old text on row 24, then scrolls to
  // row 23 with its answer, while the closing line climbs from 23 to 22 and then 21.
  keys.answer("z").answer("P");
  EXPECT_EQ(resonatorMenu(console), ScreenId::ResonatorMenu);
  // clang-format off
  expectRows(console, 22, {
      "closing line",
      std::string(MenuPrompt) + "z",
      "",
  });
  // clang-format on
  EXPECT_EQ(resonatorMenu(console), ScreenId::AnalysisMenu);
  // clang-format off
  expectRows(console, 21, {
      "closing line",
      std::string(MenuPrompt) + "z",
      std::string(MenuPrompt) + "P",
      "",
  });
  // clang-format on
}

}  // namespace
}  // namespace quellor
