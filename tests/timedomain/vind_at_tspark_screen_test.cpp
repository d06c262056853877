/*
 * Feeds scripted answers to the spark duration entry and checks what it leaves behind: the console
 * rows, the Tspark and Vbase values in the parameter table, and the drive voltage letter. Answers
 * are queued before each call, because the entry takes them from the keys while it runs. Expected
 * voltages come from vindAt with the same solution and mutual inductance, so they are compared
 * exactly. showVindAtTspark is tested as the whole screen, sparkDurationEntry as the entry on its
 * own.
 */
#include "timedomain/vind_at_tspark_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/console.h"
#include "oscillator/vind_evaluation.h"
#include "params/parameter_table.h"
#include "support/reference_design.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;

// keys must stay declared ahead of console: members are initialised in order, and console reads
// the answers queued in keys later.
struct VindAtTsparkScreen : ::testing::Test {
  testing_support::OscillatorRun design = testing_support::analysedReferenceDesign();
  std::string driveVoltageLetter = "V";
  ScriptedKeys keys;
  Console console{keys};
};

TEST_F(VindAtTsparkScreen, EmptyAnswerEvaluatesThePresentTspark) {
  keys.answer("");
  EXPECT_EQ(showVindAtTspark({console, design.parameters, design.ShowPresentValue},
                             design.oscillator.solution, design.oscillator.figures.Mhenries,
                             driveVoltageLetter),
            ScreenId::AnalysisMenu);
  EXPECT_EQ(console.rowText(1), screenRow(""));
  EXPECT_EQ(console.rowText(2),
            screenRow("                *  *  *  *  Vinduced Voltage at Ts  *  *  *  *"));
  // Label, |Vind| from column 22, and Tspark from column 60 after its label.
  EXPECT_EQ(console.rowText(6),
            screenRow("          Vind(Ts) =  385.65 KV    Spark Duration, Tspark     10.50 usec"));
  EXPECT_EQ(console.rowText(20),
            screenRow("Enter the master oscillator spark duration time, Tspark in usec ... ? "));
  EXPECT_EQ(console.rowText(21), screenRow("Present value is    10.50 usec"));
  EXPECT_EQ(console.cursor(), (CursorPosition{7, 1}));
  EXPECT_EQ(design.parameters.row(Row::Tspark).currentValue, 10.5f);
  // The time is divided in double and only then narrowed to float. The exact comparison with Vbase
  // needs vindAt to get the very same float.
  const float vind = vindAt(design.oscillator.solution, design.oscillator.figures.Mhenries,
                            static_cast<float>(10.5 / 1000000.0))
                         .vind;
  // Vind is negative at 10.5 usec, so comparing Vbase with -vind proves that the sign was dropped
  // before storing.
  ASSERT_LT(vind, 0.0f);
  EXPECT_EQ(design.parameters.row(Row::Vbase).currentValue, -vind);
  EXPECT_EQ(driveVoltageLetter, "T");
}

TEST_F(VindAtTsparkScreen, EntryReturnsTheMagnitudeAndLeavesTheCursorAfterIt) {
  // 0.1 usec is the lower end of the accepted range, and Vind is still positive there, so the
  // magnitude equals Vind itself.
  keys.answer("0.1");
  const float magnitude = sparkDurationEntry(
      {console, design.parameters, design.ShowPresentValue}, design.oscillator.solution,
      design.oscillator.figures.Mhenries, driveVoltageLetter);
  const float vind = vindAt(design.oscillator.solution, design.oscillator.figures.Mhenries,
                            static_cast<float>(0.1 / 1000000.0))
                         .vind;
  ASSERT_GT(vind, 0.0f);
  EXPECT_EQ(magnitude, vind);
  EXPECT_EQ(design.parameters.row(Row::Vbase).currentValue, magnitude);
  EXPECT_EQ(design.parameters.row(Row::Tspark).currentValue, 0.1f);
  // The value fills columns 22 to 28 and " KV" columns 29 to 31, which leaves the cursor at column
  // 32.
  EXPECT_EQ(console.cursor(), (CursorPosition{6, 32}));
}

TEST_F(VindAtTsparkScreen, EntryBlanksRowsNineteenToTwentyTwoFirst) {
  for (int row = 19; row <= 23; ++row) {
    console.moveTo(static_cast<std::int16_t>(row), 1);
    console.write("old text");
  }
  keys.answer("");
  sparkDurationEntry({console, design.parameters, design.ShowPresentValue},
                     design.oscillator.solution, design.oscillator.figures.Mhenries,
                     driveVoltageLetter);
  EXPECT_EQ(console.rowText(19), screenRow(""));
  EXPECT_EQ(console.rowText(22), screenRow(""));
}

TEST_F(VindAtTsparkScreen, TsparkOutsideItsRangeIsAskedAgain) {
  // 0.05 lies below the range and 20000 above it; 10.8 is the first answer to be stored. The range
  // message stays on row 22 after it.
  keys.answer("0.05").answer("20000").answer("10.8");
  sparkDurationEntry({console, design.parameters, design.ShowPresentValue},
                     design.oscillator.solution, design.oscillator.figures.Mhenries,
                     driveVoltageLetter);
  EXPECT_EQ(design.parameters.row(Row::Tspark).currentValue, 10.8f);
  EXPECT_EQ(console.rowText(22),
            screenRow("Reasonable values for parameter Tspark range from .1  to 10000 usec."));
}

TEST_F(VindAtTsparkScreen, MagnitudeAboveTheVbaseLimitIsStoredAndShown) {
  // Twenty times the mutual inductance gives twenty times Vind: far above the
  // 5000 KV limit of Vbase, which this entry does not apply.
  const double M = double(design.oscillator.figures.Mhenries);
  // The reference design gives 385.65 KV at 10.5 usec, so the scaled design gives about 7713 KV.
  design.oscillator.figures.Mhenries = static_cast<float>(20.0 * M);
  keys.answer("");
  const float magnitude = sparkDurationEntry(
      {console, design.parameters, design.ShowPresentValue}, design.oscillator.solution,
      design.oscillator.figures.Mhenries, driveVoltageLetter);
  EXPECT_GT(magnitude, 5000.0f);
  EXPECT_EQ(design.parameters.row(Row::Vbase).currentValue, magnitude);
}

}  // namespace
}  // namespace quellor
