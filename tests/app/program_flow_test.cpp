// Start-up, the introduction screen, the analysis menu and the screen loop.
#include "app/program_flow.h"

#include <gtest/gtest.h>

#include <string>

#include "app/design_state.h"
#include "app/introduction_screen.h"
#include "console/console.h"
#include "support/scripted_keys.h"
#include "timedomain/reference_design.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;

TEST(IntroductionScreen, RowsMatchTheDrawing) {
  ScriptedKeys keys;
  Console console(keys);
  showIntroductionScreen(console);
  const char* expected[] = {
      "                         TESLA COIL ANALYSIS",
      "",
      "   This program calculates the performance of classical Tesla Coils as well as",
      "the Colorado Springs machine.",
      "                         THE MASTER  OSCILLATOR",
      "The program is based upon the analysis presented in THE KORVEL HANDBOOK by",
      "Edda Marlowe and Tobin Vance.  Consider the lumped coupled coils below.",
      "Note that C2 is greater during operation than under static conditions, due to",
      "corona.                 │ │",
      "            ┌────┬──────┤ ├─────/\\/\\/\\/\\──────┐   M  ┌──────/\\/\\/\\/\\──────┐",
      "            │    │      │ │        R1         │      │         R2         │",
      "  ────┐     │    │      C1                    │ .  . │                    │",
      "      ) ││ (    (_)                            )    (                     │/",
      "      ) ││ (                                   )    (                   ──/──",
      "      ) ││ (     _                       L1    )    ( L2            C2  ─/┬──",
      "      ) ││ (    (_)                            )    (                   / │",
      "  ────┘     │    │            I1              │      │        I2          │",
      "            │    │           <───             │      │       <───         │",
      "            └────┴────────────────────────────┘      └────────────────────┘",
      "",
  };
  for (int row = 1; row <= 20; ++row)
    EXPECT_EQ(console.rowText(row), screenRow(expected[row - 1])) << row;
  // The labels the later screens rely on.
  EXPECT_EQ(console.grid().cell(12, 25), U'C');
  EXPECT_EQ(console.grid().cell(11, 36), U'R');
  EXPECT_EQ(console.grid().cell(15, 42), U'L');
  EXPECT_EQ(console.grid().cell(15, 55), U'L');
  EXPECT_EQ(console.grid().cell(15, 69), U'C');
  EXPECT_EQ(console.cursor(), (CursorPosition{21, 1}));
}

TEST(Banner, TitleThenSixNoticeLinesWithTheThirdEmpty) {
  ScriptedKeys keys;
  Console console(keys);
  showBanner(console, DesignState{}.titleLine);
  EXPECT_EQ(console.rowText(1), screenRow("Quellor Program - QUELLOR - Version 1.0 (2/20/89)"));
  for (int row = 2; row <= 7; ++row) {
    EXPECT_EQ(console.rowText(row) == screenRow(""), row == 4) << row;
  }
  EXPECT_EQ(console.cursor(), (CursorPosition{8, 1}));
}

struct MenuFixture : ::testing::Test {
  ScriptedKeys keys;
  Console console{keys};
  DesignState state;
  const std::string menuLine =
      "Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)? ";
};

TEST_F(MenuFixture, ShowsTheMenuLineWithCursorInColumn77) {
  keys.type("\n");
  EXPECT_EQ(analysisMenu(state, console), ScreenId::AnalysisMenu);
  console.moveTo(1, 1);
  keys.type("q\n");
  EXPECT_EQ(analysisMenu(state, console), ScreenId::Quit);
  // The choice is echoed as folded to a capital.
  EXPECT_EQ(console.rowText(24), screenRow(menuLine + "Q"));
}

TEST_F(MenuFixture, FirstPrintableKeyIsTheChoiceAndLaterOnesAreIgnored) {
  const struct {
    const char* keys;
    ScreenId next;
  } cases[] = {
      {"tx\n", ScreenId::VindScreen},  {"  f\n", ScreenId::Spectrum},
      {"r\n", ScreenId::Resonator},    {"M\n", ScreenId::MasterOscillatorWithBanner},
      {"c\n", ScreenId::Vc2Screen},    {"v\n", ScreenId::VindAtTspark},
      {"X\n", ScreenId::Quit},         {"quit\n", ScreenId::Quit},
      {"z\n", ScreenId::AnalysisMenu}, {"\n", ScreenId::AnalysisMenu},
  };
  for (const auto& c : cases) {
    keys.type(c.keys);
    EXPECT_EQ(analysisMenu(state, console), c.next) << c.keys;
    EXPECT_TRUE(keys.isEmpty()) << c.keys;
  }
}

TEST_F(MenuFixture, EchoesTheChoiceAfterThePrompt) {
  keys.type("tx").thenStop();
  EXPECT_THROW(analysisMenu(state, console), testing_support::ScriptExhausted);
  EXPECT_EQ(console.rowText(24), screenRow(menuLine + "T"));
}

TEST_F(MenuFixture, ControlKeyClearsTheRowAndRestartsTheMenu) {
  keys.type("t\b");
  EXPECT_EQ(analysisMenu(state, console), ScreenId::AnalysisMenu);
  EXPECT_EQ(console.rowText(24), screenRow(""));
  keys.type("f\n");
  EXPECT_EQ(analysisMenu(state, console), ScreenId::Spectrum);

  keys.press(std::string("\0H", 2));  // an arrow key
  EXPECT_EQ(analysisMenu(state, console), ScreenId::AnalysisMenu);
  EXPECT_TRUE(keys.isEmpty());
}

TEST_F(MenuFixture, UnlistedLetterClearsTheMenuRowAndKeepsTheScreen) {
  console.moveTo(5, 1);
  console.write("chart");
  keys.type("z\n");
  EXPECT_EQ(analysisMenu(state, console), ScreenId::AnalysisMenu);
  EXPECT_EQ(console.rowText(24), screenRow(""));
  EXPECT_EQ(console.rowText(5), screenRow("chart"));
}

// Runs the whole program from start-up on a script that ends the input.
struct RunFixture : ::testing::Test {
  ScriptedKeys keys;
  Console console{keys};
  DesignState state;
};

TEST_F(RunFixture, StartUpShowsBannerAndLoadQuestion) {
  keys.type("q\n");
  runProgram(state, console);
  EXPECT_EQ(console.rowText(1), screenRow("Quellor Program - QUELLOR - Version 1.0 (2/20/89)"));
  EXPECT_EQ(console.rowText(20), screenRow("Load a previously saved data file (Y/N) [N]? q"));
  EXPECT_TRUE(keys.isEmpty());
}

TEST_F(RunFixture, LoadQuestionRepeatsUntilItGetsAnAnswerItKnows) {
  keys.answer("maybe").answer("quit");
  runProgram(state, console);
  EXPECT_EQ(console.rowText(20), screenRow("Load a previously saved data file (Y/N) [N]? quit"));
  EXPECT_EQ(console.rowText(21), screenRow(""));
  EXPECT_TRUE(keys.isEmpty());
}

TEST_F(RunFixture, EndOfInputEndsTheRunWithTheScreenKept) {
  keys.type("N\n").thenEndInput();
  runProgram(state, console);
  EXPECT_EQ(console.rowText(1), screenRow("                         TESLA COIL ANALYSIS"));
}

}  // namespace
}  // namespace quellor

namespace quellor {
namespace {

TEST(ScreenLoop, ThousandsOfMenuRoundsRunInConstantStackDepth) {
  const auto spreadAfter = [](int rounds) {
    testing_support::ScriptedKeys keys;
    Console console(keys);
    DesignState state;
    buildParameterTable(state);
    for (int i = 0; i < rounds; ++i) keys.type("\n");
    keys.type("x\n");
    runScreenLoop(state, console, ScreenId::AnalysisMenu);
    EXPECT_TRUE(keys.isEmpty());
    return keys.stackSpread();
  };
  EXPECT_EQ(spreadAfter(5000), spreadAfter(10));
}

TEST(ScreenLoop, RepeatedMasterOscillatorAnalysesRunInConstantStackDepth) {
  const auto spreadAfter = [](int rounds) {
    testing_support::ScriptedKeys keys;
    Console console(keys);
    DesignState state;
    buildParameterTable(state);
    for (int i = 0; i < rounds; ++i) {
      // M at the menu, N to the load question, the present value of every
      // component (and no change of C2), a key after the power summary, and
      // no spark-duration search.
      keys.type("M\n")
          .answer("N")
          .type("\n\n\n\n\n\n")
          .answer("")
          .type("\n\n\n")
          .type(" ")
          .answer("");
    }
    keys.type("x\n");
    runScreenLoop(state, console, ScreenId::AnalysisMenu);
    EXPECT_TRUE(keys.isEmpty());
    return keys.stackSpread();
  };
  EXPECT_EQ(spreadAfter(1000), spreadAfter(2));
}

}  // namespace
}  // namespace quellor

namespace quellor {
namespace {

TEST(MasterOscillatorAgain, BannerLoadQuestionThenTheValuesEnteredBeforeAsPresentValues) {
  testing_support::ScriptedKeys keys;
  // A first analysis with C1 changed to .5 uF, then M at the menu and N.
  keys.answer("N").answer(".5").type("\n\n\n\n\n").answer("").type("\n\n\n").type(" ").answer("");
  keys.type("m\n").answer("N").thenStop();
  Console console(keys);
  DesignState state;
  EXPECT_THROW(runProgram(state, console), testing_support::ScriptExhausted);
  EXPECT_EQ(console.rowText(20),
            screenRow("Enter the primary Capacitance, C1 in microfarads ... ? "));
  EXPECT_EQ(console.rowText(21), screenRow("Present value is .500 uF"));
  EXPECT_EQ(console.rowText(1), screenRow("                         TESLA COIL ANALYSIS"));
  EXPECT_EQ(state.parameters.row(Row::C1).currentValue, 0.5f);
}

}  // namespace
}  // namespace quellor

namespace quellor {
namespace {

// t then Backspace, or t then an arrow key, starts the menu again; f and Enter
// then open the spectrum, whose chart ends with the menu on row 24.
TEST(ScreenLoop, MenuRestartsReachTheSpectrumAndTheMenuFollowsItsChart) {
  const std::string arrowKey("\0H", 2);
  for (const std::string& restart : {std::string("\b"), arrowKey}) {
    SCOPED_TRACE(restart == arrowKey ? "arrow key" : "Backspace");
    DesignState state = testing_support::analysedReferenceDesign();
    testing_support::ScriptedKeys keys;
    keys.type("t").press(restart).type("f\n").answer("").type("q\n");
    Console console(keys);
    runScreenLoop(state, console, ScreenId::AnalysisMenu);
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_EQ(state.spectrum.spectrumMax, 3732.1565f);
    EXPECT_EQ(state.spectrumAnswers.spectrumRangeLetter, "A");
    EXPECT_EQ(
        console.rowText(23),
        screenRow("FOURIER SPECTRUM OF Vind     Max plotted value =   3732 µV√Hz at   55.0 KHz"));
    EXPECT_EQ(
        console.rowText(24),
        screenRow("Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)? Q"));
  }
}

}  // namespace
}  // namespace quellor
