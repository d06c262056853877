#include "resonator/resonator_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/console.h"
#include "params/parameter_table.h"
#include "resonator/resonator_line.h"
#include "resonator_run.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::expectRows;
using testing_support::screenRow;
using testing_support::ScriptedKeys;
using testing_support::ScriptExhausted;

// Each test gets its own copy of the reference run, so typed sizes and letters do not leak into
// the next test.
struct ResonatorScreen : ::testing::Test {
  testing_support::ResonatorRun run = testing_support::referenceResonatorRun();
  ScriptedKeys keys;
  // Reads from keys, which is therefore declared before it.
  Console console{keys};

  // The parts refer to the members of run, so the results of the call are read back from
  // run.resonator and the letters beside it.
  ScreenId analyse() {
    const ResonatorParts parts = run.parts();
    return analyseResonator(console, parts);
  }
  // Every coil value kept: D, s, n, dw and F.
  ScriptedKeys& keepCoil() { return keys.answer("").answer("").answer("").answer("").answer(""); }
};

TEST_F(ResonatorScreen, ReferenceCoilAsAClassicalResonatorDrivenAt420KV) {
  // Coil kept, kind from start-up (1), drive from start-up (V), Vbase kept.
  keepCoil().answer("").answer("").answer("");
  EXPECT_EQ(analyse(), ScreenId::ResonatorMenu);
  // clang-format off
  expectRows(console, 1, {
      "   R E S O N A T O R  -  -  E X T R A   C O I L",
      "",
      "Coil Diameter, D   8.0 feet        Turn-to-turn spacing, s 1.000 inches",
      "Number of turns, n  110 turns      Wire Diameter, dw 0.125 inches",
      "Resonant Frequency, Estimated  96.9 KHz      Measured   94 KHz",
      "Induced Voltage, Vind 420.00 KV",
      "Secondary Resistance, R2   45 ohms",
      "                                                Vbase   420.00",
      "Base impedance, Rbase   209 ohms",
      "Top Capacitance, CT   86.2 pF",
      "Characteristic Impedance, Zo    7001 ohms",
      "Electrical length of the resonator    70.4 degrees",
      "Velocity factor, Vf  0.0045",
      "Resonator Q = Θ/2αl    20.5     (π/4 * S     26.25)",
      "VSWR    33.4                            kc 0.1232      k 0.5934",
      "Voltage Step up    31.5",
      "                        Vtop =  13.22 MegaVolts   (Classical Resonator)",
      "Spark length (20 KV/in)    55.1 feet           (8.7 KV/in   126.6 feet)",
      "Energy limit, W = C1 V0^2/2     311.15 J:  Vtop at most √(2W/CT) =   2.69 MV",
      "At that limit (20 KV/in)   11.2 feet           (8.7 KV/in    25.7 feet)",
      "This completes the analysis on a Tesla Coil. Analysis is great, HOWEVER",
      "real insight comes from BUILDING Tesla Coils. This program can help you",
      "refine the design, but significant accomplishment comes from BUILDING!",
      "",
  });
  // clang-format on
  EXPECT_EQ(console.cursor(), (CursorPosition{24, 1}));
  EXPECT_TRUE(keys.isEmpty());

  const ResonatorFigures& r = run.resonator;
  EXPECT_EQ(r.resonatorKindText, "Classical Resonator");
  EXPECT_EQ(r.overflow, ResonatorOverflow::None);
  EXPECT_EQ(r.Rbase, 209.41644287109375f);
  EXPECT_EQ(r.Vbase, 420000.0f);
  EXPECT_EQ(r.G, 31.47542381286621f);
  EXPECT_EQ(r.Vtop, 13219678.0f);
  EXPECT_EQ(r.kce, 0.12324327230453491f);
  EXPECT_EQ(run.resonatorKindLetter, "1");
  EXPECT_EQ(run.driveVoltageLetter, "V");
  EXPECT_EQ(run.parameters.row(Row::Tspark).currentValue, 0.0f);
}

// The energy of one break, W = ½·C1·V0², bounds the top voltage at
// √(2·W/CT); each figure below is worked by hand from the design's C1 and V0
// and the CT the screen shows.
TEST_F(ResonatorScreen, TopVoltageAboveWhatTheStoredEnergyAllowsShowsTheLimit) {
  struct Case {
    const char* what;
    float C1farads;
    float V0kilovolts;
    std::vector<std::string> answers;  // D, s, n, dw, F, kind, drive, Vind
    double joules;                     // ½·C1·V0², by hand
    std::vector<std::string> rows;     // rows 17 to 24
  };
  // clang-format off
  const std::vector<Case> cases{
      // ½ × 0.127e-6 F × (70e3 V)² = 311.15 J; CT 86.23 pF: √(622.3 / 86.23e-12)
      // = 2.686 MV, 2.686e6 / 240000 = 11.2 feet and / 104400 = 25.7 feet.
      {"1899", 0.127e-6f, 70.0f, {"", "", "", "", "", "1", "V", ""}, 311.15, {
      "                        Vtop =  13.22 MegaVolts   (Classical Resonator)",
      "Spark length (20 KV/in)    55.1 feet           (8.7 KV/in   126.6 feet)",
      "Energy limit, W = C1 V0^2/2     311.15 J:  Vtop at most √(2W/CT) =   2.69 MV",
      "At that limit (20 KV/in)   11.2 feet           (8.7 KV/in    25.7 feet)",
      "This completes the analysis on a Tesla Coil. Analysis is great, HOWEVER",
      "real insight comes from BUILDING Tesla Coils. This program can help you",
      "refine the design, but significant accomplishment comes from BUILDING!",
      "",
      }},
      // ½ × 0.02e-6 F × (17e3 V)² = 2.89 J; CT 20.7 pF: √(5.78 / 20.7e-12)
      // = 528 KV, 2.2 and 5.1 feet.
      {"0.02 uF at 17 KV", 0.02e-6f, 17.0f, {"0.5", "0.04", "800", "0.03", "215", "1", "V", "50"},
       2.89, {
      "                        Vtop =   1.45 MegaVolts   (Classical Resonator)",
      "Spark length (20 KV/in)     6.1 feet           (8.7 KV/in    13.9 feet)",
      "Energy limit, W = C1 V0^2/2       2.89 J:  Vtop at most √(2W/CT) =   0.53 MV",
      "At that limit (20 KV/in)    2.2 feet           (8.7 KV/in     5.1 feet)",
      "This completes the analysis on a Tesla Coil. Analysis is great, HOWEVER",
      "real insight comes from BUILDING Tesla Coils. This program can help you",
      "refine the design, but significant accomplishment comes from BUILDING!",
      "",
      }},
      // The same coil at 10 KV: Vtop 0.29 MV is below the limit of 0.53 MV,
      // so the screen stays as it always was.
      {"0.02 uF driven below the limit", 0.02e-6f, 17.0f,
       {"0.5", "0.04", "800", "0.03", "215", "1", "V", "10"}, 2.89, {
      "                        Vtop =   0.29 MegaVolts   (Classical Resonator)",
      "Spark length (20 KV/in)     1.2 feet           (8.7 KV/in     2.8 feet)",
      "",
      "This completes the analysis on a Tesla Coil. Analysis is great, HOWEVER",
      "real insight comes from BUILDING Tesla Coils. This program can help you",
      "refine the design, but significant accomplishment comes from BUILDING!",
      "",
      "",
      }},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run = testing_support::referenceResonatorRun();
    run.oscillator.figures.C1farads = c.C1farads;
    run.oscillator.figures.V0kilovolts = c.V0kilovolts;
    for (const std::string& answer : c.answers) keys.answer(answer);
    EXPECT_EQ(analyse(), ScreenId::ResonatorMenu);
    expectRows(console, 17, c.rows);
    const double CT = double(run.resonator.CT);
    const double limitVolts = std::sqrt(2.0 * c.joules / CT);
    const TopVoltageLimit limit =
        topVoltageLimit(run.resonator, run.oscillator.figures.C1farads, c.V0kilovolts);
    EXPECT_NEAR(limit.energyJoules, c.joules, c.joules * 1e-6);
    EXPECT_NEAR(limit.limitMegavolts, limitVolts / 1e6, limitVolts / 1e6 * 1e-6);
    EXPECT_EQ(limit.isExceeded, std::fabs(double(run.resonator.Vtop)) > limitVolts);
    EXPECT_TRUE(keys.isEmpty());
  }
}

// The secondary resistance and Rbase form a divider: 420 * 209.416 / (209.416 + 40) = 352.64 KV at
// the base. The step-up belongs to the coil alone and stays 31.5, so Vtop falls in the same ratio,
// from 13.22 to 11.10 MV.
TEST_F(ResonatorScreen, ExtraCoilIsFedThroughTheSecondaryResistance) {
  // Set before the call, as the analysis reads R2 both for row 7 and for the divider.
  run.oscillator.figures.R2ohms = 40.0f;
  keepCoil().answer("2").answer("V").answer("");
  analyse();
  // clang-format off
  expectRows(console, 6, {
      "Induced Voltage, Vind 420.00 KV",
      "Secondary Resistance, R2   40 ohms",
      "                                                Vbase   352.64",
  });
  expectRows(console, 16, {
      "Voltage Step up    31.5",
      "                        Vtop =  11.10 MegaVolts   (Extra Coil)",
      "Spark length (20 KV/in)    46.2 feet           (8.7 KV/in   106.3 feet)",
  });
  // clang-format on
  EXPECT_EQ(run.resonator.resonatorKindText, "Extra Coil");
  EXPECT_EQ(run.resonator.Vtop, 11099580.0f);
  EXPECT_EQ(run.resonatorKindLetter, "2");
}

TEST_F(ResonatorScreen, ShortFatCoilIsRefusedAndAllThreeSizesAskedAgain) {
  // 16 turns at 0.5 inches make a coil 8 inches high, just under the 8.16 inches that a diameter
  // of 12 inches requires.
  keys.answer("1").answer("0.5").answer("16").thenStop();
  EXPECT_THROW(analyse(), ScriptExhausted);
  // clang-format off
  expectRows(console, 15, {
      "This value of n is too small.  The coil's H/D ratio is too small !",
      "",
      "Schelkunoff's formula for Zo doesn't work for short fat Coils.",
  });
  // The question starts over at the diameter, and the present value is the 1.0 feet just typed: a
  // refused coil keeps its sizes in the table.
  expectRows(console, 20, {
      "Enter the resonator coil diameter in feet ... ? ",
      "Present value is   1.0 feet",
  });
  // clang-format on
}

TEST_F(ResonatorScreen, CoilLongEnoughIsAcceptedAndTheMessagesCleared) {
  // The first round is refused.
  keys.answer("1").answer("0.5").answer("16");
  // The second round keeps D and s with Enter and raises n to 17, which makes the coil 8.5 inches
  // high and passes the check.
  keys.answer("").answer("").answer("17");
  // Wire, frequency, kind, drive and Vbase are asked only once the sizes have been accepted.
  keys.answer("").answer("").answer("").answer("").answer("");
  analyse();
  EXPECT_EQ(run.parameters.row(Row::n).currentValue, 17.0f);
  EXPECT_EQ(console.rowText(3),
            screenRow("Coil Diameter, D   1.0 feet        Turn-to-turn spacing, s 0.500 inches"));
  EXPECT_EQ(console.rowText(4),
            screenRow("Number of turns, n   17 turns      Wire Diameter, dw 0.125 inches"));
  // Rows 15 and 17 held the refusal, so finding results there shows that the messages are gone.
  EXPECT_EQ(console.rowText(15).substr(0, 4), "VSWR");
  EXPECT_EQ(console.rowText(17).substr(24, 6), "Vtop =");
  EXPECT_TRUE(keys.isEmpty());
}

// Only the first character decides, so "12" means 1 and "2x" means 2. Enter takes the remembered
// kind. Q and X do not leave the screen here; like 3, they are asked again.
TEST_F(ResonatorScreen, KindQuestionReadsTheFirstCharacterAndAsksAgainOtherwise) {
  struct Case {
    std::vector<std::string> answers;
    std::string rememberedKind;
    const char* kindText;
  };
  // clang-format off
  const std::vector<Case> cases{
      {{"12"}, "1", "Classical Resonator"},
      {{"2x"}, "1", "Extra Coil"},
      {{""}, "2", "Extra Coil"},
      {{"3", "Q", "X", "1"}, "2", "Classical Resonator"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Takes back the kind letter and the figures that the previous case stored.
    run = testing_support::referenceResonatorRun();
    run.resonatorKindLetter = c.rememberedKind;
    keepCoil();
    for (const std::string& answer : c.answers) keys.answer(answer);
    // Enter for the drive and for Vbase, whatever the number of answers the kind question needed.
    keys.answer("").answer("");
    analyse();
    EXPECT_EQ(run.resonator.resonatorKindText, c.kindText) << c.answers.front();
    // The letter is stored in its short form: "2x" leaves "2", which the next Enter can take.
    EXPECT_EQ(run.resonatorKindLetter, c.kindText[0] == 'C' ? "1" : "2");
    EXPECT_TRUE(keys.isEmpty());
  }
}

// The sign of the drive passes through to Vtop, while the step-up stays positive and the spark
// lengths are worked out from the size of the voltage.
TEST_F(ResonatorScreen, NegativeDriveGivesANegativeTopVoltageAndPositiveSparks) {
  keepCoil().answer("1").answer("V").answer("-420");
  analyse();
  // clang-format off
  expectRows(console, 16, {
      "Voltage Step up    31.5",
      "                        Vtop = -13.22 MegaVolts   (Classical Resonator)",
      "Spark length (20 KV/in)    55.1 feet           (8.7 KV/in   126.6 feet)",
  });
  // clang-format on
}

// The electrical length grows with the number of turns: 70.39 * 150 / 110 = 95.99 degrees. CT has
// the sign of the tangent of that length, so it is negative here, and the row must show the sign
// inside its field.
TEST_F(ResonatorScreen, ElectricalLengthPastAQuarterWaveShowsANegativeTopCapacitance) {
  keys.answer("").answer("").answer("150").answer("").answer("").answer("").answer("").answer("");
  analyse();
  EXPECT_EQ(console.rowText(10), screenRow("Top Capacitance, CT  -15.9 pF"));
  EXPECT_EQ(console.rowText(12), screenRow("Electrical length of the resonator    96.0 degrees"));
}

TEST_F(ResonatorScreen, MaximumDriveMovesTheVoltageLinesDownARow) {
  // Both fields have to be set before the analysis, or M would be refused and the script would run
  // out.
  run.timeTable.usefulPeak = 123.4f;
  run.timeTable.usefulPeakTime = 5.25f;
  // M is the last answer, because the voltage comes from the time table and is not asked for.
  keepCoil().answer("").answer("M");
  analyse();
  // The results table starts on row 9 over the Vbase line, whose figure stays
  // to the right of it.
  // clang-format off
  expectRows(console, 6, {
      "Induced Voltage, Vind   123.4        at  5.25 usec",
      "",
      "Secondary Resistance, R2   45 ohms",
      "Base impedance, Rbase   209 ohms                Vbase   123.40",
      "Top Capacitance, CT   86.2 pF",
  });
  // clang-format on
  EXPECT_EQ(run.resonator.Vbase, 123400.0f);
}

TEST_F(ResonatorScreen, OtherCoilsShowTheirFiguresRowByRow) {
  // Expected rows from an independent float32 evaluation of the line formulas:
  // a long thin coil one and a bit wavelengths long, and an extra coil past
  // three quarter waves driven at -300 KV.
  struct Case {
    std::vector<std::string> answers;  // D, s, n, dw, F, kind, drive, Vind
    std::vector<std::string> rows;     // rows 7 to 18
    // In volts, where the row shows megavolts: 2629233 appears as 2.63.
    float Vtop;
  };
  // clang-format off
  const std::vector<Case> cases{
      {{"2", "0.1", "600", "0.05", "300", "1", "V", "250"}, {
      "Secondary Resistance, R2   45 ohms",
      "                                                Vbase   250.00",
      "Base impedance, Rbase   343 ohms",
      "Top Capacitance, CT  146.9 pF",
      "Characteristic Impedance, Zo   51862 ohms",
      "Electrical length of the resonator   364.1 degrees",
      "Velocity factor, Vf  0.0015",
      "Resonator Q = Θ/2αl   480.8     (π/4 * S    118.88)",
      "VSWR   151.4                            kc 0.0494      k 0.5934",
      "Voltage Step up    10.5",
      "                        Vtop =   2.63 MegaVolts   (Classical Resonator)",
      "Spark length (20 KV/in)    11.0 feet           (8.7 KV/in    25.2 feet)",
      }, 2629233.0f},
      {{"1", "0.2", "900", "0.02", "900", "2", "V", "-300"}, {
      "Secondary Resistance, R2   45 ohms",
      "                                                Vbase  -282.06",
      "Base impedance, Rbase   708 ohms",
      "Top Capacitance, CT   -1.4 pF",
      "Characteristic Impedance, Zo   24103 ohms",
      "Electrical length of the resonator   641.0 degrees",
      "Velocity factor, Vf  0.0077",
      "Resonator Q = Θ/2αl   190.5     (π/4 * S     26.75)",
      "VSWR    34.1                            kc 0.0237      k 0.5934",
      "Voltage Step up    33.4",
      "                        Vtop =  -9.43 MegaVolts   (Extra Coil)",
      "Spark length (20 KV/in)    39.3 feet           (8.7 KV/in    90.3 feet)",
      }, -9431860.0f},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.front() + " ft, " + c.answers[2] + " turns");
    // Only the run is put back. The console still shows the first coil, so the second analysis has
    // to replace each of its rows.
    run = testing_support::referenceResonatorRun();
    for (const std::string& answer : c.answers) keys.answer(answer);
    EXPECT_EQ(analyse(), ScreenId::ResonatorMenu);
    expectRows(console, 7, c.rows);
    EXPECT_EQ(run.resonator.Vtop, c.Vtop);
    EXPECT_TRUE(keys.isEmpty());
  }
}

// e^45.2 is about 4.3e19 and its square about 1.9e39, past the largest float of 3.4e38, so no
// step-up can be stored. The line figures still print on rows 9 to 15, rows 16 to 18 stay blank
// and the explanation takes the place of the closing text. The very short electrical length makes
// CT so large that it overflows its field and gets the % mark.
TEST_F(ResonatorScreen, AttenuationTooLargeForTheTopVoltageIsExplained) {
  // D 1 ft, s 0.5 in, 17 turns of 0.009 in wire: about 45 nepers.
  keys.answer("1").answer("0.5").answer("17").answer("0.009").answer("");
  // Kind, drive and Vbase are still asked, since the overflow appears only once the step-up is
  // computed.
  keys.answer("").answer("").answer("");
  EXPECT_EQ(analyse(), ScreenId::ResonatorMenu);
  // clang-format off
  expectRows(console, 9, {
      "Base impedance, Rbase    58 ohms",
      "Top Capacitance, CT  %2901088.3 pF",
      "Characteristic Impedance, Zo      58 ohms",
      "Electrical length of the resonator     0.6 degrees",
      "Velocity factor, Vf  0.0426",
      "Resonator Q = Θ/2αl     0.0     (π/4 * S      0.02)",
      "VSWR     0.0                            kc 0.4377      k 0.5934",
      "",
      "",
      "",
      "",
      "The attenuation along this coil is too large to compute the top voltage !",
      "A thicker wire, dw, or a longer coil, more turns n, would lower it.",
      "",
      "",
      "",
  });
  // clang-format on
  EXPECT_EQ(run.resonator.overflow, ResonatorOverflow::StepUp);
  // Zero marks a figure that was not computed; overflow has to be read before G or Vtop is used.
  EXPECT_EQ(run.resonator.G, 0.0f);
  EXPECT_EQ(run.resonator.Vtop, 0.0f);
  // The kind is stored even though the voltage rows that would show it are left out.
  EXPECT_EQ(run.resonator.resonatorKindText, "Classical Resonator");
  EXPECT_TRUE(keys.isEmpty());
}

}  // namespace
}  // namespace quellor
