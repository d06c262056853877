// The analysis menu: the choice, its echo, and what throws it away.
#include "app/analysis_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;

// Keys stand before the console because members are built in declaration order and the console is
// constructed from them.
struct AnalysisMenu : ::testing::Test {
  ScriptedKeys keys;
  Console console{keys};
  // 76 characters with the closing blank, so the echoed choice lands in column 77. G, P, E, A, Q
  // and X are accepted without being listed here.
  const std::string menuLine =
      "Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)? ";
};

TEST_F(AnalysisMenu, ShowsTheMenuLineWithCursorInColumn77) {
  keys.type("\n");
  EXPECT_EQ(analysisMenu(console), ScreenId::AnalysisMenu);
  // Moved away from row 24 so that the check below shows the menu goes to its own row.
  console.moveTo(1, 1);
  keys.type("q\n");
  EXPECT_EQ(analysisMenu(console), ScreenId::Quit);
  // The choice is echoed as folded to a capital.
  EXPECT_EQ(console.rowText(24), screenRow(menuLine + "Q"));
}

TEST_F(AnalysisMenu, FirstPrintableKeyIsTheChoiceAndLaterOnesAreIgnored) {
  const struct {
    const char* keys;
    ScreenId next;
  } cases[] = {
      {"tx\n", ScreenId::Vind},
      {"  f\n", ScreenId::Spectrum},
      {"r\n", ScreenId::Resonator},
      {"M\n", ScreenId::MasterOscillatorWithBanner},
      {"c\n", ScreenId::Vc2},
      {"v\n", ScreenId::VindAtTspark},
      {"e\n", ScreenId::ExactComparison},
      {"a\n", ScreenId::ExactCircuitSwitch},
      {"p\n", ScreenId::Supply},
      {"X\n", ScreenId::Quit},
      {"quit\n", ScreenId::Quit},
      {"z\n", ScreenId::AnalysisMenu},
      {"\n", ScreenId::AnalysisMenu},
  };
  // One console serves every case, so a key left unread would leak into the next one; hence the
  // empty check. In "tx" the x is dropped, though X alone quits.
  for (const auto& c : cases) {
    keys.type(c.keys);
    EXPECT_EQ(analysisMenu(console), c.next) << c.keys;
    EXPECT_TRUE(keys.isEmpty()) << c.keys;
  }
}

TEST_F(AnalysisMenu, GOpensTheGeometryScreenWithThePromptUnchanged) {
  keys.type("g\n");
  EXPECT_EQ(analysisMenu(console), ScreenId::Geometry);
  EXPECT_EQ(console.rowText(24), screenRow(menuLine + "G"));
}

TEST_F(AnalysisMenu, POpensTheSupplyScreenWithThePromptUnchanged) {
  keys.type("p\n");
  EXPECT_EQ(analysisMenu(console), ScreenId::Supply);
  EXPECT_EQ(console.rowText(24), screenRow(menuLine + "P"));
}

TEST_F(AnalysisMenu, EchoesTheChoiceAfterThePrompt) {
  // Without an Enter the script runs out inside the call, which freezes the row in mid-entry: T is
  // echoed, x is not.
  keys.type("tx").thenStop();
  EXPECT_THROW(analysisMenu(console), testing_support::ScriptExhausted);
  EXPECT_EQ(console.rowText(24), screenRow(menuLine + "T"));
}

TEST_F(AnalysisMenu, ControlKeyClearsTheRowAndRestartsTheMenu) {
  // The backspace ends the call without Enter and discards the T; the next call starts afresh.
  keys.type("t\b");
  EXPECT_EQ(analysisMenu(console), ScreenId::AnalysisMenu);
  EXPECT_EQ(console.rowText(24), screenRow(""));
  keys.type("f\n");
  EXPECT_EQ(analysisMenu(console), ScreenId::Spectrum);

  // The length is given because the leading NUL would otherwise end the string at once. Both bytes
  // must be consumed, or the H would be left for the next read.
  keys.press(std::string("\0H", 2));  // an arrow key
  EXPECT_EQ(analysisMenu(console), ScreenId::AnalysisMenu);
  EXPECT_TRUE(keys.isEmpty());
}

TEST_F(AnalysisMenu, UnlistedLetterClearsTheMenuRowAndKeepsTheScreen) {
  // Text on another row shows that only row 24 is cleared.
  console.moveTo(5, 1);
  console.write("chart");
  keys.type("z\n");
  EXPECT_EQ(analysisMenu(console), ScreenId::AnalysisMenu);
  EXPECT_EQ(console.rowText(24), screenRow(""));
  EXPECT_EQ(console.rowText(5), screenRow("chart"));
}

}  // namespace
}  // namespace quellor
