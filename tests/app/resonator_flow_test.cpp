// The resonator screens in the run: reached with R from the analysis menu,
// ending in the resonator menu, and the drive-voltage choice as the other
// screens of the run leave it.
#include <gtest/gtest.h>

#include <string>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "params/parameter_table.h"
#include "reference_state.h"
#include "support/key_steps.h"
#include "support/memory_file_store.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"
#include "valuesfile/values_file_writer_dialog.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;
using testing_support::ScriptExhausted;
namespace steps = testing_support::steps;

const std::string AnalysisMenuLine =
    "Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)? ";
const std::string ResonatorMenuLine =
    "Exit / Master Osc / Resonator / Save Values / RePeat (X/M/R/S/P) [R]? ";
const std::string ShortDrivePrompt = "Enter V for voltage or T for time (V / T)? ";
const std::string LongDrivePrompt =
    "Enter V for voltage, T for time or M for max available Vind (V/T/M)? ";

struct ResonatorFlow : ::testing::Test {
  ScriptedKeys keys;
  Console console{keys};
  DesignState state;
};

TEST_F(ResonatorFlow, RFromTheAnalysisMenuEndsInTheResonatorMenu) {
  keys.type(steps::toTheAnalysisMenu());
  keys.type(steps::openTheResonator()).answer("").answer("").answer("z").answer("P").type("x\n");
  runProgram(state, console);
  EXPECT_TRUE(keys.isEmpty());
  // The refused answer and P each ended a line on row 24; the analysis menu
  // followed below them.
  EXPECT_EQ(console.rowText(22), screenRow(ResonatorMenuLine + "z"));
  EXPECT_EQ(console.rowText(23), screenRow(ResonatorMenuLine + "P"));
  EXPECT_EQ(console.rowText(24), screenRow(AnalysisMenuLine + "X"));
  EXPECT_EQ(console.rowText(16),
            screenRow("Spark length (20 KV/in)    55.1 feet           (8.7 KV/in   126.6 feet)"));
  EXPECT_EQ(state.resonator.Vtop, 13219678.0f);
}

TEST_F(ResonatorFlow, EnterRepeatsTheAnalysisAndSaveAsksTheMenuAgain) {
  keys.type(steps::toTheAnalysisMenu());
  keys.type(steps::openTheResonator()).answer("").answer("");
  // S saves under the name typed, then the menu again; Enter repeats the analysis.
  keys.answer("S").answer("save").answer("");
  keys.answer("").answer("").answer("120").answer("").answer("").answer("").answer("").answer("");
  keys.answer("q");
  testing_support::MemoryFileStore files;
  testing_support::FixedClock clock;
  ValuesFileHost host{files, clock};
  runProgram(state, console, host);
  EXPECT_TRUE(keys.isEmpty());
  ASSERT_EQ(files.files.count("SAVE.VAL"), 1u);
  EXPECT_NE(files.files["SAVE.VAL"].find("Resonator / Extra Coil Values\r\n"), std::string::npos);
  EXPECT_EQ(state.parameters.row(Row::n).currentValue, 120.0f);
  // The screen of the repeated analysis, moved up one row by the answer q.
  EXPECT_EQ(console.rowText(3),
            screenRow("Number of turns, n  120 turns      Wire Diameter, dw 0.125 inches"));
  EXPECT_EQ(console.rowText(23), screenRow(ResonatorMenuLine + "q"));
  EXPECT_EQ(console.rowText(24), screenRow(""));
}

TEST_F(ResonatorFlow, MaximumIsOfferedAfterVindOfTTheShortPromptAfterANewAnalysis) {
  keys.type(steps::toTheAnalysisMenu());
  keys.type("T\n").answer("A");  // Vind(t) over range A finds a useful peak
  keys.type(steps::openTheResonator()).thenStop();
  EXPECT_THROW(runProgram(state, console), ScriptExhausted);
  ASSERT_GT(state.timeTable.usefulPeak, 0.0f);
  EXPECT_EQ(console.rowText(23), screenRow(LongDrivePrompt));

  // M there, then M at the resonator menu: the master oscillator from the
  // banner, whose analysis forgets the peak.
  ScriptedKeys again;
  Console screen{again};
  DesignState design;
  again.type(steps::toTheAnalysisMenu());
  again.type("T\n").answer("A");
  again.type(steps::openTheResonator());
  again.answer("m").answer("M");
  again.type(steps::toTheAnalysisMenu());
  again.type(steps::openTheResonator());
  again.thenStop();
  EXPECT_THROW(runProgram(design, screen), ScriptExhausted);
  EXPECT_EQ(design.driveVoltageLetter, "M");
  EXPECT_EQ(design.timeTable.usefulPeak, 0.0f);
  EXPECT_EQ(screen.rowText(23), screenRow(ShortDrivePrompt));
}

TEST_F(ResonatorFlow, AfterVOfTsTheDriveVoltageTakesTheSparkDurationForEnter) {
  keys.type(steps::toTheAnalysisMenu());
  keys.type("V\n").answer("9");
  keys.type(steps::openTheResonator()).answer("").answer("").answer("x");
  runProgram(state, console);
  EXPECT_TRUE(keys.isEmpty());
  EXPECT_EQ(state.driveVoltageLetter, "T");
  EXPECT_EQ(state.parameters.row(Row::Tspark).currentValue, 9.0f);
  EXPECT_EQ(console.rowText(5).substr(35, 22), "Spark Duration, Tspark");
}

TEST(ResonatorLoop, RepeatedResonatorAnalysesRunInConstantStackDepth) {
  const auto spreadAfter = [](int rounds) {
    ScriptedKeys keys;
    Console console(keys);
    DesignState state = testing_support::analysedReferenceState();
    // Every answer of the analysis kept, then R at the resonator menu.
    for (int i = 0; i < rounds; ++i) {
      for (int answer = 0; answer < 8; ++answer) keys.answer("");
      keys.answer(i + 1 < rounds ? "R" : "x");
    }
    runScreenLoop(state, console, ScreenId::Resonator);
    EXPECT_TRUE(keys.isEmpty());
    return keys.stackSpread();
  };
  EXPECT_EQ(spreadAfter(500), spreadAfter(2));
}

}  // namespace
}  // namespace quellor
