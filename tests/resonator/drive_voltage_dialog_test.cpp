/*
 * Plays scripted answers to chooseDriveVoltage and checks the voltage it returns, the remembered
 * letter, the Vbase and Tspark rows and the text left on the console. The fixture's parameters,
 * time table and letter outlive a call, so what one dialog or screen leaves there decides what
 * Enter means to the next. Answers have to be queued before the dialog runs. A script closed with
 * thenStop ends the call in ScriptExhausted at the first question it cannot answer, which freezes
 * the screen as a waiting user would see it.
 */
#include "resonator/drive_voltage_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "params/parameter_table.h"
#include "support/reference_design.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"
#include "timedomain/time_table.h"
#include "timedomain/vind_at_tspark_screen.h"

namespace quellor {
namespace {

using testing_support::expectRows;
using testing_support::screenRow;
using testing_support::ScriptedKeys;
using testing_support::ScriptExhausted;

// The trailing space belongs to the 43 characters of this prompt, so the cursor waits in column
// 44, counted from 1.
constexpr const char* ShortPrompt = "Enter V for voltage or T for time (V / T)? ";
constexpr const char* LongPrompt =
    "Enter V for voltage, T for time or M for max available Vind (V/T/M)? ";

// Starts each test from its own analysed design, an empty time table and the letter V.
struct DriveVoltageDialog : ::testing::Test {
  testing_support::OscillatorRun design = testing_support::analysedReferenceDesign();
  TimeTable timeTable;
  std::string driveVoltageLetter = "V";
  // Has to stay above the console, which is built on it: members are initialised in the order they
  // are declared.
  ScriptedKeys keys;
  Console console{keys};

  // Passes the fixture's own table, letter and parameters, so a test can set them before the call
  // and read the changes after it.
  float choose() {
    return chooseDriveVoltage({console, design.parameters, design.ShowPresentValue}, timeTable,
                              design.oscillator.solution, design.oscillator.figures.Mhenries,
                              driveVoltageLetter);
  }
  // Filling in these two fields is what makes M available; a default TimeTable does not offer it.
  void withUsefulPeak(float kilovolts, float microseconds) {
    timeTable.usefulPeak = kilovolts;
    timeTable.usefulPeakTime = microseconds;
  }
};

TEST_F(DriveVoltageDialog, ExplainsTheWaysAndOffersVAndTWithoutAUsefulPeak) {
  // With no answer queued, the first question already stops the script and its prompt is still on
  // the screen.
  keys.thenStop();
  EXPECT_THROW(choose(), ScriptExhausted);
  // clang-format off
  expectRows(console, 18, {
      "We now need to know the voltage induced (Vind) in the secondary.",
      "This can be entered either as some value which you suggest, Vind in KV, or as",
      "the spark duration time, Tspark in usec (which permits us to calculate Vind),",
      "or as the Maximum usable value as determined from the oscilloscope above.",
      "",
      ShortPrompt,
  });
  // clang-format on
  EXPECT_EQ(console.cursor(), (CursorPosition{23, 44}));
}

TEST_F(DriveVoltageDialog, OffersMOnceAUsefulPeakIsKnown) {
  withUsefulPeak(123.4f, 5.25f);
  keys.thenStop();
  EXPECT_THROW(choose(), ScriptExhausted);
  EXPECT_EQ(console.rowText(23), screenRow(LongPrompt));
}

TEST_F(DriveVoltageDialog, EmptyAnswerAtStartUpTypesTheVoltage) {
  // The first Enter takes the remembered V, the second keeps the present Vbase of 420 KV.
  keys.answer("").answer("");
  EXPECT_EQ(choose(), 420.0f);
  EXPECT_EQ(driveVoltageLetter, "V");
  EXPECT_EQ(design.parameters.row(Row::Vbase).currentValue, 420.0f);
  // A typed Vind has no spark duration.
  EXPECT_EQ(design.parameters.row(Row::Tspark).currentValue, 0.0f);
  // clang-format off
  expectRows(console, 18, {
      "We now need to know the voltage induced (Vind) in the secondary.",
      "",
      "Enter the resonator coil base voltage, Vbase in KV ... ? ",
      "Present value is  420.00 KV",
      "",
      "",
      "",
  });
  // clang-format on
  EXPECT_EQ(console.rowText(6).substr(21, 10), " 420.00 KV");
  // The label fills columns 1 to 21 and the ten characters of the voltage columns 22 to 31, so the
  // cursor rests in column 32.
  EXPECT_EQ(console.cursor(), (CursorPosition{6, 32}));
}

TEST_F(DriveVoltageDialog, TypedVoltageIsCheckedAgainstItsLimits) {
  // 6000 lies above the limit of 5000 and is asked again; -250.5 lies within the limits. The
  // message about the range stays on row 22 after the good value.
  keys.answer("v").answer("6000").answer("-250.5");
  EXPECT_EQ(choose(), -250.5f);
  EXPECT_EQ(console.rowText(22),
            screenRow("Reasonable values for parameter Vbase range from-5000  to 5000 KV."));
  EXPECT_EQ(console.rowText(6).substr(21, 10), "-250.50 KV");
}

TEST_F(DriveVoltageDialog, MaximumTakesTheUsefulPeakInEveryCaseOfLetter) {
  for (const char* answer : {"M", "m", "Maximum"}) {
    // The previous pass left the letter M and the peak in Vbase. Without this reset the checks
    // would pass even if the next answer were ignored.
    design = testing_support::analysedReferenceDesign();
    timeTable = TimeTable{};
    driveVoltageLetter = "V";
    ScriptedKeys script;
    Console screen{script};
    timeTable.usefulPeak = 123.4f;
    timeTable.usefulPeakTime = 5.25f;
    script.answer(answer);
    const float vind = chooseDriveVoltage({screen, design.parameters, design.ShowPresentValue},
                                          timeTable, design.oscillator.solution,
                                          design.oscillator.figures.Mhenries, driveVoltageLetter);
    EXPECT_EQ(vind, 123.4f) << answer;
    EXPECT_EQ(driveVoltageLetter, "M") << answer;
    EXPECT_EQ(design.parameters.row(Row::Vbase).currentValue, 123.4f) << answer;
    EXPECT_EQ(design.parameters.row(Row::Tspark).currentValue, 5.25f) << answer;
    EXPECT_EQ(screen.rowText(6), screenRow("Induced Voltage, Vind   123.4        at  5.25 usec"))
        << answer;
    for (int row = 19; row <= 22; ++row) EXPECT_EQ(screen.rowText(row), screenRow("")) << row;
    // M writes row 6 as a finished line and moves on, where a typed voltage leaves the cursor on
    // row 6.
    EXPECT_EQ(screen.cursor(), (CursorPosition{7, 1})) << answer;
  }
}

TEST_F(DriveVoltageDialog, PeakTimeOfAHundredMicrosecondsOverflowsItsField) {
  // The time field is five characters wide, enough for " 5.25". 123.25 needs six, so it is printed
  // in full behind a % mark and pushes the unit to the right.
  withUsefulPeak(123.4f, 123.25f);
  keys.answer("M");
  choose();
  EXPECT_EQ(console.rowText(6), screenRow("Induced Voltage, Vind   123.4        at %123.25 usec"));
}

TEST_F(DriveVoltageDialog, MaximumWithoutAUsefulPeakAndOtherLettersAreAskedAgain) {
  // M is not offered; Q and X mean nothing here; then Enter takes the
  // remembered V.
  keys.answer("M").answer("Q").answer("x").answer("").answer("");
  // A refused answer must not replace the remembered letter: had the x been kept, the empty fourth
  // answer could not choose V.
  EXPECT_EQ(choose(), 420.0f);
  EXPECT_EQ(driveVoltageLetter, "V");
  // The question was asked on row 23 each time; the entry dialog then
  // cleared it.
  EXPECT_EQ(console.rowText(20),
            screenRow("Enter the resonator coil base voltage, Vbase in KV ... ? "));
  EXPECT_EQ(console.rowText(23), screenRow(""));
}

TEST_F(DriveVoltageDialog, RefusedAnswerIsAskedAgainOnRowTwentyThree) {
  keys.answer("M").thenStop();
  EXPECT_THROW(choose(), ScriptExhausted);
  EXPECT_EQ(console.rowText(23), screenRow(ShortPrompt));
  EXPECT_EQ(console.rowText(24), screenRow(""));
  EXPECT_EQ(console.cursor(), (CursorPosition{23, 44}));
}

TEST_F(DriveVoltageDialog, RememberedMIsRefusedOnceThePeakIsGone) {
  driveVoltageLetter = "M";
  // Enter stands for the remembered M, which is refused without a peak. T is then typed, and the
  // last Enter keeps the present spark duration.
  keys.answer("").answer("T").answer("");
  const float vind = choose();
  EXPECT_EQ(driveVoltageLetter, "T");
  EXPECT_EQ(vind, design.parameters.row(Row::Vbase).currentValue);
}

TEST_F(DriveVoltageDialog, AfterTheVTsScreenEnterTakesTheSparkDuration) {
  keys.answer("9");
  showVindAtTspark({console, design.parameters, design.ShowPresentValue},
                   design.oscillator.solution, design.oscillator.figures.Mhenries,
                   driveVoltageLetter);
  // Fatal on failure, because the empty answers below choose the spark duration only if the screen
  // left T behind.
  ASSERT_EQ(driveVoltageLetter, "T");
  const float atNine = design.parameters.row(Row::Vbase).currentValue;

  // The dialog fills in row 6 beside a label that its caller has already written, so the test
  // writes that label itself.
  console.clearScreen();
  console.moveTo(6, 1);
  console.write("Induced Voltage, Vind");
  keys.answer("").answer("");
  // Enter takes T, then the 9 usec kept in Tspark; the same duration has to give exactly the same
  // voltage.
  EXPECT_EQ(choose(), atNine);
  EXPECT_EQ(design.parameters.row(Row::Tspark).currentValue, 9.0f);
  const std::string row6 = console.rowText(6);
  EXPECT_EQ(row6.substr(0, 21), "Induced Voltage, Vind");
  EXPECT_EQ(row6.substr(35, 22), "Spark Duration, Tspark");
  EXPECT_EQ(row6.substr(59, 13), "    9.00 usec");
  EXPECT_EQ(console.cursor().row, 6);
}

}  // namespace
}  // namespace quellor
