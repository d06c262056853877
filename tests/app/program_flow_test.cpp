// Start-up, the load question and the screen loop.
#include "app/program_flow.h"

#include <gtest/gtest.h>

#include <string>

#include "app/design_state.h"
#include "console/console.h"
#include "reference_state.h"
#include "support/key_steps.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;

// Runs the whole program from start-up on a script that ends the input.
struct RunProgram : ::testing::Test {
  ScriptedKeys keys;
  Console console{keys};
  DesignState state;
};

TEST_F(RunProgram, StartUpShowsBannerAndLoadQuestion) {
  keys.type("q\n");
  state.ShowPresentValue = true;
  runProgram(state, console);
  // A fresh design: the entry dialog shows no present value until an analysis.
  EXPECT_FALSE(state.ShowPresentValue);
  EXPECT_EQ(state.parameters.row(Row::C1).currentValue, 0.127f);
  EXPECT_EQ(console.rowText(1), screenRow("Quellor Program - QUELLOR - Version 1.0 (2/20/89)"));
  EXPECT_EQ(console.rowText(20), screenRow("Load a previously saved data file (Y/N) [N]? q"));
  EXPECT_TRUE(keys.isEmpty());
}

TEST_F(RunProgram, LoadQuestionRepeatsUntilItGetsAnAnswerItKnows) {
  keys.answer("maybe").answer("quit");
  runProgram(state, console);
  EXPECT_EQ(console.rowText(20), screenRow("Load a previously saved data file (Y/N) [N]? quit"));
  EXPECT_EQ(console.rowText(21), screenRow(""));
  EXPECT_TRUE(keys.isEmpty());
}

TEST_F(RunProgram, EndOfInputEndsTheRunWithTheScreenKept) {
  keys.type("N\n").thenEndInput();
  runProgram(state, console);
  EXPECT_EQ(console.rowText(1), screenRow("                         TESLA COIL ANALYSIS"));
}

}  // namespace
}  // namespace quellor

namespace quellor {
namespace {

namespace steps = testing_support::steps;

TEST(ScreenLoop, ThousandsOfMenuRoundsRunInConstantStackDepth) {
  const auto spreadAfter = [](int rounds) {
    testing_support::ScriptedKeys keys;
    Console console(keys);
    DesignState state;
    state.parameters = buildParameterTable();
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
    state.parameters = buildParameterTable();
    for (int i = 0; i < rounds; ++i) {
      // M at the menu, N to the load question, the present value of every
      // component (and no change of C2), a key after the power summary, and
      // no spark-duration search.
      keys.type("M\n").type(steps::toTheAnalysisMenu());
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

namespace steps = testing_support::steps;

TEST(MasterOscillator, RunFromStartUpHandsOverToTheAnalysisMenu) {
  testing_support::ScriptedKeys keys;
  Console console(keys);
  DesignState state;
  keys.answer("n").type(steps::keepEveryComponent()).type(steps::skipTheSearch()).type("x\n");
  runProgram(state, console);
  EXPECT_TRUE(keys.isEmpty());
  EXPECT_EQ(console.rowText(1),
            screenRow("   During the energy interplay, the Secondary looks like:"));
  EXPECT_EQ(console.rowText(18), screenRow("                       ( Vind = M d(i1)/dt )"));
  EXPECT_EQ(console.rowText(23), screenRow(""));
  EXPECT_EQ(
      console.rowText(24),
      screenRow("Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)? X"));
  EXPECT_TRUE(state.oscillator.solution.oscillatory);
  EXPECT_EQ(state.oscillator.solution.omega1, 805404.75f);
}

TEST(MasterOscillatorAgain, BannerLoadQuestionThenTheValuesEnteredBeforeAsPresentValues) {
  testing_support::ScriptedKeys keys;
  // A first analysis with C1 changed to .5 uF, then M at the menu and N.
  keys.type(steps::declineTheLoad())
      .type(steps::typeC1AndKeepTheRest(".5"))
      .type(steps::skipTheSearch());
  keys.type("m\n").type(steps::declineTheLoad()).thenStop();
  Console console(keys);
  DesignState state;
  EXPECT_THROW(runProgram(state, console), testing_support::ScriptExhausted);
  EXPECT_EQ(console.rowText(20),
            screenRow("Enter the primary Capacitance, C1 in microfarads ... ? "));
  EXPECT_EQ(console.rowText(21), screenRow("Present value is .500 uF"));
  EXPECT_EQ(console.rowText(1), screenRow("                         TESLA COIL ANALYSIS"));
  EXPECT_EQ(state.parameters.row(Row::C1).currentValue, 0.5f);
}

TEST(MasterOscillatorAgain, ResultsOfTheEarlierDesignNoLongerCount) {
  testing_support::ScriptedKeys keys;
  // N at the load question, then the ten answers that keep every component.
  keys.type(steps::declineTheLoad()).type(steps::keepEveryComponent()).type("x").thenStop();
  Console console(keys);
  DesignState state;
  state.parameters = buildParameterTable();
  state.timeTable.usefulPeak = 1;
  state.timeTable.vc2Peak = 2;
  state.spectrum.spectrumMax = 3;
  EXPECT_THROW(runScreenLoop(state, console, ScreenId::MasterOscillator),
               testing_support::ScriptExhausted);
  EXPECT_EQ(state.timeTable.usefulPeak, 0.0f);
  EXPECT_EQ(state.timeTable.vc2Peak, 0.0f);
  EXPECT_EQ(state.spectrum.spectrumMax, 0.0f);
  EXPECT_TRUE(state.oscillator.solution.oscillatory);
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
    DesignState state = testing_support::analysedReferenceState();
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
