// The supply screen on the in-memory grid: the neon-sign transformer with its
// bank, the same on 50 Hz and with a rotary gap, every entry's refusals, and
// both answers to the offer.
#include "supply/supply_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "support/reference_design.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::expectRows;
using testing_support::screenRow;
using testing_support::ScriptedKeys;
using testing_support::ScriptExhausted;

struct SupplyScreen : ::testing::Test {
  testing_support::OscillatorRun design = testing_support::analysedReferenceDesign();
  SupplyEntries supply = typicalNeonSupply();
  ScriptedKeys keys;
  Console console{keys};

  ScreenId show() {
    return showSupplyScreen(console, {design.parameters, design.ShowPresentValue, supply});
  }
  // Stops at the next question once the script is used up.
  void showUntilStopped() {
    keys.thenStop();
    EXPECT_THROW(show(), ScriptExhausted);
  }
  // The 12 kV 60 mA neon-sign transformer, each value typed with its unit, a
  // static gap, and a bank of 0.15 uF 2 kV capacitors for 0.02 uF at twice V0.
  ScriptedKeys& enterNeon(const std::string& mains = "60") {
    keys.answer("n").answer("12kV").answer("60 mA").answer(mains).answer("s");
    return keys.answer("0.15uF").answer("2 kV").answer("2").answer("20nF");
  }
};

// Rows 3 to 16 of the typical neon supply, its entries and their figures.
// clang-format off
const std::vector<std::string> NeonSupplyRows{
      "Transformer                  Neon sign        Current-limited",
      "Rated rms output, Vout          12.000 KV     V0 = √2 Vout, peak     16.97 KV",
      "Rated output current, Iout      60.0 mA       Z = Vout / Iout       200.00 kohms",
      "Mains frequency, f              60 Hz         Resonant 1/(2πfZ)      13.26 nF",
      "                                              Static gap 1.5 x       19.89 nF",
      "                                              Power Vout x Iout        720 VA",
      "Spark gap                    Static           Breaks/sec, 2 f       120.00",
      "Synchronous rotary gap",
      "Rotary gap speed, rpm                         Bank, in series           17",
      "Rotary electrodes, E                          Strings in parallel        2",
      "One capacitor, Ccap              0.15000 uF   Capacitors in all         34",
      "Its rated voltage, Vcap          2.000 KV     C1 of the bank       0.01765 uF",
      "Safety margin over V0            2.00 x V0    Bank rated             34.00 KV",
      "C1 wanted, C1want                0.020000 uF  Rating over V0          2.00",
};
// clang-format on

TEST_F(SupplyScreen, NeonSignTransformerShowsItsFiguresTheBankAndTheOffer) {
  enterNeon();
  showUntilStopped();
  // Each figure as worked by hand in supply_figures_test: V0 = √2 × 12 KV =
  // 16.97 KV, Z = 12 KV / 60 mA = 200 kohms, 1 / (2π 60 Hz 200 kohms) =
  // 13.26 nF, 1.5 × that 19.89 nF, 720 VA, 120 breaks; 17 in series (2 × 16.97
  // / 2 = 16.97), 2 strings (20 / 8.824 nF = 2.27), 34 capacitors,
  // 2 × .15 / 17 = .01765 uF, 34 KV (2.00 × V0); ½ × 17.647 nF × 2.88e8 V² =
  // 2.541 J, × 120 = 304.9 W; 998.27² / 10 Mohm = .100 W, 1.5 s × ln(998.27 / 50)
  // = 4.5 s; 1.7 × √304.9 = 29.7 inches; √(2 × 2.541 / 300 pF) = 130.2 KV.
  // clang-format off
  expectRows(console, 1, {
      "   S U P P L Y  -  -  C1, V0 AND BPS FROM THE TRANSFORMER, GAP AND BANK",
      "",
  });
  expectRows(console, 3, NeonSupplyRows);
  expectRows(console, 17, {
      "Energy 1/2 C1 V0^2    2.541 J a break,    304.9 W at the break rate",
      "Bleed 10 Mohm across each capacitor:   0.100 W, to 50 V in      4.5 s",
      "Spark 1.7 √P   29.7 inches   Top limit √(2W/C2), C2  300.0 pF:    130.2 KV",
      "Put C1, V0 and BPS in the design and use these values (Y/N) [N]? ",
      "", "", "", "",
  });
  // clang-format on
}

TEST_F(SupplyScreen, FiftyHertzMainsAndASynchronousRotaryGap) {
  keys.answer("").answer("12").answer("60").answer("50").answer("R").answer("Y");
  keys.answer("3000").answer("4").answer("").answer("").answer("").answer("");
  showUntilStopped();
  // 1 / (2π 50 Hz 200 kohms) = 15.92 nF, × 1.5 = 23.87 nF; 3000 rpm × 4 / 60 =
  // 200 breaks, the 2-pole speed on 50 Hz (120 × 50 / 3000); the same bank,
  // 2.541 J × 200 = 508.2 W, 1.7 × √508.2 = 38.3 inches.
  // clang-format off
  expectRows(console, 6, {
      "Mains frequency, f              50 Hz         Resonant 1/(2πfZ)      15.92 nF",
      "                                              Static gap 1.5 x       23.87 nF",
      "                                              Power Vout x Iout        720 VA",
      "Spark gap                    Rotary           Breaks/sec rpm E/60   200.00",
      "Synchronous rotary gap       Yes              Motor poles 120f/rpm       2",
      "Rotary gap speed, rpm         3000 rpm        Bank, in series           17",
      "Rotary electrodes, E             4            Strings in parallel        2",
  });
  expectRows(console, 17, {
      "Energy 1/2 C1 V0^2    2.541 J a break,    508.2 W at the break rate",
      "Bleed 10 Mohm across each capacitor:   0.100 W, to 50 V in      4.5 s",
      "Spark 1.7 √P   38.3 inches   Top limit √(2W/C2), C2  300.0 pF:    130.2 KV",
  });
  // clang-format on
}

TEST_F(SupplyScreen, AnAsynchronousRotaryShowsNoPolesAndAStaticGapBlanksTheRotaryCells) {
  keys.answer("").answer("").answer("").answer("").answer("R").answer("N");
  keys.answer("2000").answer("7").answer("").answer("").answer("").answer("").answer("N");
  EXPECT_EQ(show(), ScreenId::AnalysisMenu);
  // 2000 × 7 / 60 = 233.33 breaks a second.
  EXPECT_EQ(
      console.rowText(9),
      screenRow("Spark gap                    Rotary           Breaks/sec rpm E/60   233.33"));
  EXPECT_EQ(console.rowText(10), screenRow("Synchronous rotary gap       No"));
  // The next visit keeps every entry; a static gap then leaves the rotary
  // cells blank and asks neither.
  keys.answer("").answer("").answer("").answer("").answer("S");
  for (int i = 0; i < 4; ++i) keys.answer("");
  showUntilStopped();
  EXPECT_EQ(supply[SupplyEntryId::rpm], 2000);
  EXPECT_EQ(
      console.rowText(9),
      screenRow("Spark gap                    Static           Breaks/sec, 2 f       120.00"));
  EXPECT_EQ(console.rowText(10), screenRow("Synchronous rotary gap"));
  EXPECT_EQ(console.rowText(11).substr(0, 46), screenRow("Rotary gap speed, rpm").substr(0, 46));
}

// Every entry's answers it cannot take: the keys that lead to the entry, the
// bad answer, and the lines it leaves on rows 22 to 24.
struct RefusalCase {
  const char* what;
  int entriesBefore;  // kept with Enter, the letters included
  const char* answer;
  std::vector<std::string> rows;
};

TEST_F(SupplyScreen, EveryEntryRefusesWhatItCannotTakeWithItsMessage) {
  const std::string voltageUnits =
      "A voltage is a number in KV, or ends in V or kV: 12, 12 kV, 12000V.";
  const std::string currentUnits =
      "A current is a number in mA, or ends in mA or A, or is a rating in VA or kVA.";
  const std::string capacitanceUnits =
      "A capacitance is a number in uF, or ends in uF, nF or pF: 0.15, 150nF.";
  const RefusalCase cases[] = {
      {"transformer voltage too high",
       1,
       "400",
       {"Reasonable values for parameter Vout range from .1  to 300 KV.",
        "The value for Vout of the typical neon supply is  12 KV",
        "Re-enter your choice for Vout in KV ... "}},
      {"transformer voltage in an unknown unit",
       1,
       "12 kW",
       {"\"kW\" is not a unit taken here.", voltageUnits, ""}},
      {"transformer voltage that is not a number",
       1,
       "twelve",
       {"\"twelve\" has no number before it.", voltageUnits, ""}},
      {"a number with more after it",
       1,
       "12k6",
       {"\"k\" is not a unit taken here.", voltageUnits, ""}},
      {"a number beyond any float",
       1,
       "1e999",
       {"Reasonable values for parameter Vout range from .1  to 300 KV.",
        "The value for Vout of the typical neon supply is  12 KV",
        "Re-enter your choice for Vout in KV ... "}},
      {"current too small",
       2,
       "0.5",
       {"Reasonable values for parameter Iout range from 1  to 10000 mA.",
        "The value for Iout of the typical neon supply is  60 mA",
        "Re-enter your choice for Iout in mA ... "}},
      {"current in an unknown unit",
       2,
       "60 uA",
       {"\"uA\" is not a unit taken here.", currentUnits, ""}},
      {"a rating that comes to too much current (16667 mA at 12 KV)",
       2,
       "200 kVA",
       {"Reasonable values for parameter Iout range from 1  to 10000 mA.",
        "The value for Iout of the typical neon supply is  60 mA",
        "Re-enter your choice for Iout in mA ... "}},
      {"mains frequency between the two", 3, "55", {"The mains frequency is 50 or 60 Hz.", "", ""}},
      {"mains frequency of an aircraft",
       3,
       "400",
       {"Reasonable values for parameter f range from 50  to 60 Hz.",
        "The value for f of the typical neon supply is  60 Hz",
        "Re-enter your choice for f in Hz ... "}},
      {"one capacitor too small",
       5,
       "10pF",
       {"Reasonable values for parameter Ccap range from .0001  to 100 uF.",
        "The value for Ccap of the typical neon supply is  .15 uF",
        "Re-enter your choice for Ccap in uF ... "}},
      {"one capacitor in farads",
       5,
       "0.15 F",
       {"\"F\" is not a unit taken here.", capacitanceUnits, ""}},
      {"its rating in an unknown unit",
       6,
       "2 kVA",
       {"\"kVA\" is not a unit taken here.", voltageUnits, ""}},
      {"its rating too high",
       6,
       "600",
       {"Reasonable values for parameter Vcap range from .1  to 500 KV.",
        "The value for Vcap of the typical neon supply is  2 KV",
        "Re-enter your choice for Vcap in KV ... "}},
      {"margin below one",
       7,
       "0.5",
       {"Reasonable values for parameter margin range from 1  to 10 times V0.",
        "The value for margin of the typical neon supply is  2 times V0",
        "Re-enter your choice for margin in times V0 ... "}},
      {"margin with a unit",
       7,
       "2 kV",
       {"\"kV\" is not a unit taken here.",
        "The margin is a number, the bank's rating over V0: 2, 2.5x.", ""}},
      {"wanted C1 beyond the C1 row's limits",
       8,
       "1.5",
       {"Reasonable values for parameter C1want range from .001  to .999 uF.",
        "The value for C1want from Vandrel's Diary (November 1899) was  .127 uF",
        "Re-enter your choice for C1want in uF ... "}},
      {"wanted C1 in an unknown unit",
       8,
       "20 mF",
       {"\"mF\" is not a unit taken here.", capacitanceUnits, ""}},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    supply = typicalNeonSupply();
    for (int i = 0; i < c.entriesBefore; ++i) keys.answer("");
    keys.answer(c.answer);
    showUntilStopped();
    expectRows(console, 22, c.rows);
    // Nothing refused is kept.
    EXPECT_EQ(supply.values, typicalNeonSupply().values);
  }
}

TEST_F(SupplyScreen, RangeLinesAfterAnUnreadAnswerLeaveNoneOfItsHintBehind) {
  // The voltage's hint is longer than the line naming the typical supply.
  keys.answer("").answer("N").answer("1e308");
  showUntilStopped();
  expectRows(console, 22,
             {"Reasonable values for parameter Vout range from .1  to 300 KV.",
              "The value for Vout of the typical neon supply is  12 KV",
              "Re-enter your choice for Vout in KV ... "});
}

TEST_F(SupplyScreen, RotaryEntriesRefuseWhatTheyCannotTake) {
  const RefusalCase cases[] = {
      {"electrodes not whole",
       0,
       "4.5",
       {"The number of electrodes is a whole number: 4, 8.", "", ""}},
      {"speed in an unknown unit",
       -1,
       "3600 rps",
       {"\"rps\" is not a unit taken here.", "A speed is a number in rpm: 3600, 1800 rpm.", ""}},
      {"electrodes with a unit",
       0,
       "4 pins",
       {"\"pins\" is not a unit taken here.", "The number of electrodes is a whole number: 4, 8.",
        ""}},
      {"speed too slow",
       -1,
       "10",
       {"Reasonable values for parameter rpm range from 60  to 30000 rpm.",
        "The value for rpm of the typical neon supply is  3600 rpm",
        "Re-enter your choice for rpm in rpm ... "}},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    keys.answer("").answer("").answer("").answer("").answer("R").answer("N");
    if (c.entriesBefore == 0) keys.answer("");
    keys.answer(c.answer);
    showUntilStopped();
    expectRows(console, 22, c.rows);
  }
  // A synchronous gap turns at a speed of its mains; a kept speed of 60 Hz is
  // refused once the mains are 50 Hz.
  keys.answer("").answer("").answer("").answer("").answer("R").answer("Y").answer("2000");
  showUntilStopped();
  expectRows(
      console, 22,
      {"A synchronous gap on 60 Hz turns at 120 f / poles: 3600, 1800, 1200, 900 rpm.", "", ""});
  keys.answer("").answer("").answer("").answer("50").answer("R").answer("Y").answer("");
  showUntilStopped();
  expectRows(
      console, 22,
      {"A synchronous gap on 50 Hz turns at 120 f / poles: 3000, 1500, 1000, 750 rpm.", "", ""});
}

TEST_F(SupplyScreen, TheBoundsTheMessagesStateAreTaken) {
  // .1 KV and .001 uF read as doubles a hair below the stored floats of the
  // limits; typed as the refusal states them, they are inside.
  keys.answer("").answer("0.1").answer("").answer("").answer("");
  keys.answer("").answer("").answer("").answer("0.001").answer("N");
  EXPECT_EQ(show(), ScreenId::AnalysisMenu);
  EXPECT_EQ(supply[SupplyEntryId::Vout], 0.1);
  EXPECT_EQ(supply[SupplyEntryId::C1want], 0.001);
}

TEST_F(SupplyScreen, LetterQuestionsTakeOnlyTheirLetters) {
  keys.answer("z").answer("m");
  showUntilStopped();
  // Z is asked again without a message; M is taken and shown with the note
  // that such a transformer needs a ballast.
  EXPECT_EQ(console.rowText(3), screenRow("Transformer                  Microwave oven   "
                                          "Not current-limited: ballast it"));
  EXPECT_EQ(supply.transformerLetter, 'M');
  EXPECT_EQ(console.rowText(20).substr(0, 57),
            "Enter the transformer's rated output, Vout in KV rms ... ");
}

// The letter questions show what Enter keeps, as the program's other
// questions do; a second visit shows the whole supply in force before it asks,
// as G shows its coil.
TEST_F(SupplyScreen, ASecondVisitShowsTheSupplyInForceAndEachLetterWhatEnterKeeps) {
  enterNeon().answer("N");
  EXPECT_EQ(show(), ScreenId::AnalysisMenu);
  showUntilStopped();
  EXPECT_EQ(
      console.rowText(20),
      screenRow("Transformer: Neon sign, Oil burner, Microwave oven or Pole (N/O/M/P) [N]? "));
  // clang-format off
  expectRows(console, 3, NeonSupplyRows);
  // clang-format on
}

// Regression: entries at the far ends of their limits made a bank of
// 1.8e13 capacitors, printed as "% 1798250E+07". Such a bank is refused at
// the C1 wanted, which is asked again.
TEST_F(SupplyScreen, ABankOfMoreCapacitorsThanAnyoneWiresIsRefused) {
  keys.answer("p").answer("300kV").answer("10000").answer("60").answer("s");
  keys.answer("0.0001").answer("0.1").answer("10").answer("0.999");
  showUntilStopped();
  // 10 × 424.3 KV / 0.1 KV = 42427 in series, past 9999 before a second string.
  EXPECT_EQ(
      console.rowText(22),
      screenRow("That bank would take over 9999 capacitors: choose larger ones or a smaller C1."));
  EXPECT_EQ(console.rowText(20).substr(0, 40), "Enter the C1 to build the bank for, C1wa");
  EXPECT_EQ(supply[SupplyEntryId::C1want], typicalNeonSupply()[SupplyEntryId::C1want]);
}

TEST_F(SupplyScreen, NoKeepsTheDesignAndGoesBackToTheMenu) {
  const ParameterTable before = design.parameters;
  enterNeon().answer("N");
  EXPECT_EQ(show(), ScreenId::AnalysisMenu);
  for (std::int16_t row = 1; row <= ParameterRowCount; ++row) {
    EXPECT_EQ(design.parameters.row(row).currentValue, before.row(row).currentValue) << row;
  }
  for (int row = 20; row <= 24; ++row) EXPECT_EQ(console.rowText(row), std::string(80, ' '));
  // The entries stay for the next visit, in the units shown.
  EXPECT_TRUE(supply.isPartOfDesign);
  EXPECT_EQ(supply[SupplyEntryId::Vout], 12);
  EXPECT_EQ(supply[SupplyEntryId::C1want], 0.02);
}

TEST_F(SupplyScreen, YesWritesC1V0AndTheBreaksAndGoesOnWithTheAnalysis) {
  enterNeon().answer("y");
  EXPECT_EQ(show(), ScreenId::MasterOscillatorWithValuesKnown);
  const ParameterTable& rows = design.parameters;
  // The bank's total, 2 × .15 / 17 uF; √2 × 12 KV; 2 × 60 Hz.
  EXPECT_EQ(rows.row(Row::C1).currentValue, static_cast<float>(0.3 / 17));
  EXPECT_EQ(rows.row(Row::V0).currentValue, static_cast<float>(16.970562748477141));
  EXPECT_EQ(rows.row(Row::BPS).currentValue, 120.0f);
  EXPECT_EQ(rows.row(Row::L1).currentValue, 57.0f);
}

TEST_F(SupplyScreen, YesWithABankOutsideTheC1RowIsRefusedAndWritesNothing) {
  const ParameterTable before = design.parameters;
  // One 2 uF capacitor of 50 KV is a bank of 2 uF, beyond C1's .999 uF.
  keys.answer("").answer("").answer("").answer("").answer("");
  keys.answer("2").answer("50").answer("").answer("").answer("Y");
  showUntilStopped();
  expectRows(console, 22,
             {"C1 would be 2 microfarads: nothing was written to the design.",
              "Reasonable values for parameter C1 range from .001  to .999 microfarads."});
  for (std::int16_t row = 1; row <= ParameterRowCount; ++row) {
    EXPECT_EQ(design.parameters.row(row).currentValue, before.row(row).currentValue) << row;
  }
}

}  // namespace
}  // namespace quellor
