// The geometry screen on the in-memory grid: the small coil entered with
// units, refusals of sizes and units, and both answers to the offer.
#include "geometry/geometry_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "geometry/geometry_entries.h"
#include "geometry/secondary_resonance.h"
#include "support/reference_design.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::expectRows;
using testing_support::ScriptedKeys;
using testing_support::ScriptExhausted;

struct GeometryScreen : ::testing::Test {
  testing_support::OscillatorRun design = testing_support::analysedReferenceDesign();
  GeometryEntries geometry = typicalSmallCoil();
  ScriptedKeys keys;
  Console console{keys};

  ScreenId show() {
    return showGeometryScreen(console, {design.parameters, design.ShowPresentValue, geometry});
  }
  // Stops at the next question once the script is used up.
  void showUntilStopped() {
    keys.thenStop();
    EXPECT_THROW(show(), ScriptExhausted);
  }
  // The small coil of the worked example, its secondary typed over the 1899
  // resonator rows (D in inches, the first turn in cm, the toroid in mm), the
  // rest kept from the typical small coil, and C1 kept from the design.
  ScriptedKeys& enterSmallCoil(const std::string& hb = "", const std::string& C1 = "") {
    keys.answer("4.5in").answer("0.0201").answer("1000").answer("0.018").answer(hb);
    keys.answer("8.89cm").answer("").answer("").answer("").answer("");
    return keys.answer("").answer("406.4mm").answer("4").answer(C1);
  }
};

TEST_F(GeometryScreen, SmallCoilShowsItsFiguresAndTheOffer) {
  enterSmallCoil();
  showUntilStopped();
  // L1, M, L2 and k as computed independently (coil_inductance_test); Fos
  // and the effective C2 from the distributed model (secondary_resonance_test),
  // the base an inch above the ground; Fop with C1 = .127 uF:
  // 1/(2 pi sqrt(31.696 uH x .127 uF)) = 79.33 KHz.
  // clang-format off
  expectRows(console, 1, {
      "   C O I L   G E O M E T R Y  -  -  L1, L2, C2 AND M",
      "                               Primary capacitance, C1         0.1270 uF",
      "     .--.             .--.      Topload                        Toroid",
      "    (    )===========(    )     Toroid major diameter, Dt        16.00 inches",
      "     `--'    |   |    `--'      Toroid minor diameter, dt         4.00 inches",
      "             |   |              Sphere diameter, Ds",
      "             |   |              Secondary diameter, D            0.375 feet",
      "             |   |              Pitch (centre to centre), s    0.0201 inches",
      "             |   | H  20.10 in  Number of turns, n             1000 turns",
      "             |   |              Wire diameter, dw              0.0180 inches",
      "             |___|              Base above the primary, hb        1.00 inches",
      "   o  o  o  o     o  o  o  o    Primary first turn radius, Rp     3.50 inches",
      "                                Primary turn pitch, pp           0.500 inches",
      "                                Primary conductor, dp           0.250 inches",
      "                                Primary turns, Np               10.00 turns",
      "                                Primary rise angle, ap          0 degrees",
      "L1   31.70 uH    M   96.70 uH    L2   23.013 mH    k .1132",
      "C2    8.06 pF bare    20.61 pF with topload   Fop   79.3 KHz  Fos  231.1 KHz",
      "Primary tap for Fop = Fos at   3.43 turns",
      "Put them in the design (Y as entered, T tapped for Fop = Fos, N not) [N]? ",
      "", "", "", "",
  });
  // clang-format on
}

TEST_F(GeometryScreen, NoKeepsTheDesignAndGoesBackToTheMenu) {
  const ParameterTable before = design.parameters;
  enterSmallCoil().answer("N");
  EXPECT_EQ(show(), ScreenId::AnalysisMenu);
  for (std::int16_t row = 1; row <= ParameterRowCount; ++row) {
    EXPECT_EQ(design.parameters.row(row).currentValue, before.row(row).currentValue) << row;
  }
  for (int row = 20; row <= 24; ++row) EXPECT_EQ(console.rowText(row), std::string(80, ' '));
  // The entries stay with the design, in the units shown.
  EXPECT_TRUE(geometry.isPartOfDesign);
  EXPECT_EQ(geometry[GeometryEntryId::D], 0.375);
  EXPECT_NEAR(geometry[GeometryEntryId::Rp], 3.5, 1e-12);
  EXPECT_NEAR(geometry[GeometryEntryId::Dt], 16, 1e-12);
}

TEST_F(GeometryScreen, AnotherAnswerAsksAgainOnRowTwentyAndLowerCaseNDeclines) {
  enterSmallCoil().answer("maybe");
  showUntilStopped();
  expectRows(console, 20,
             {"Put them in the design (Y as entered, T tapped for Fop = Fos, N not) [N]? ", ""});
  enterSmallCoil().answer("maybe").answer("n");
  EXPECT_EQ(show(), ScreenId::AnalysisMenu);
}

TEST_F(GeometryScreen, SizeOutsideItsLimitsAndUnknownUnitAreRefused) {
  keys.answer("0.01");
  showUntilStopped();
  // clang-format off
  expectRows(console, 20, {
      "Enter the secondary coil diameter, D in feet ... ? ",
      "Present value is   8.000 feet",
      "Reasonable values for parameter D range from .1  to 500 feet.",
      "The value for D from Vandrel's Diary (November 1899) was  8 feet",
      "Re-enter your choice for D in feet ... ",
  });
  // clang-format on
  EXPECT_EQ(console.rowText(7),
            testing_support::screenRow("             |   |              Secondary diameter, D"));

  keys.answer("3 yd");
  showUntilStopped();
  expectRows(console, 22,
             {"\"yd\" is not a unit taken here.",
              "A length: 4.5, 4.5in, 4.5\", 3' 6\", 3 ft 6 in, 3 1/2 in, 1/4in, 30cm, 0.1m.", ""});

  // An entry of the geometry's own names the small coil, not the 1899 machine.
  keys.answer("").answer("").answer("").answer("").answer("2000");
  showUntilStopped();
  expectRows(console, 22,
             {"Reasonable values for parameter hb range from-100  to 1000 inches.",
              "The value for hb of a typical small coil is  1 inches",
              "Re-enter your choice for hb in inches ... "});
}

TEST_F(GeometryScreen, ToroidTubeIsHeldToHalfItsMajorDiameter) {
  for (int i = 0; i < 10; ++i) keys.answer("");
  keys.answer("T").answer("6").answer("3.5");
  showUntilStopped();
  expectRows(console, 22,
             {"Reasonable values for parameter dt range from .1  to 3 inches.",
              "The value for dt of a typical small coil is  4 inches",
              "Re-enter your choice for dt in inches ... "});
}

TEST_F(GeometryScreen, SphereIsAskedForItsDiameterAlone) {
  keys.answer("4.5in").answer("0.0201").answer("1000").answer("0.018");
  for (int i = 0; i < 6; ++i) keys.answer("");
  keys.answer("s").answer("10").answer("");
  showUntilStopped();
  EXPECT_EQ(console.rowText(3).substr(63), testing_support::screenRow("Sphere").substr(0, 17));
  EXPECT_EQ(console.rowText(4).substr(63), std::string(17, ' '));
  EXPECT_EQ(console.rowText(6).substr(63, 14), "  10.00 inches");
  // A 10-inch sphere resting on the winding's top turn, the base an inch
  // above the ground, by a finer cut of the distributed model.
  SecondaryCoil coil{0.1143, 0.0201 * 0.0254, 1000, 0, 0, 0.0254};
  const double fine =
      secondaryResonance(coil, {ToploadKind::Sphere, 0, 0, 0.254}, {192, 96}).withToploadFarads;
  EXPECT_NEAR(fine * 1e12, 17.00, 0.01);
  EXPECT_EQ(console.rowText(18).substr(0, 44), "C2    8.06 pF bare    17.00 pF with topload ");
}

TEST_F(GeometryScreen, YesWithAValueOutsideItsRowIsRefusedAndWritesNothing) {
  const ParameterTable before = design.parameters;
  // The winding's base 1000 inches above the primary: M far below 1 uH.
  enterSmallCoil("1000").answer("y");
  showUntilStopped();
  expectRows(console, 22,
             {"M would be 8.653096E-05 microhenries: nothing was written to the design.",
              "Reasonable values for parameter M range from 1  to 4000 microhenries."});
  for (std::int16_t row = 1; row <= ParameterRowCount; ++row) {
    EXPECT_EQ(design.parameters.row(row).currentValue, before.row(row).currentValue) << row;
  }
  // Enter alone then declines, as N does.
  enterSmallCoil("1000").answer("y").answer("");
  EXPECT_EQ(show(), ScreenId::AnalysisMenu);
  EXPECT_EQ(design.parameters.row(Row::M).currentValue, before.row(Row::M).currentValue);
}

TEST_F(GeometryScreen, YesWritesTheFiguresAndSizesAndGoesOnWithTheValuesKnown) {
  enterSmallCoil().answer("Y");
  EXPECT_EQ(show(), ScreenId::MasterOscillatorWithValuesKnown);
  const ParameterTable& rows = design.parameters;
  EXPECT_NEAR(rows.row(Row::L1).currentValue, 31.70, 0.03);
  EXPECT_NEAR(rows.row(Row::M).currentValue, 96.70, 0.1);
  EXPECT_NEAR(rows.row(Row::L2).currentValue, 23.013, 0.023);
  EXPECT_NEAR(rows.row(Row::C2).currentValue, 20.61, 0.02);
  EXPECT_EQ(rows.row(Row::D).currentValue, 0.375f);
  EXPECT_EQ(rows.row(Row::s).currentValue, 0.0201f);
  EXPECT_EQ(rows.row(Row::n).currentValue, 1000.0f);
  EXPECT_EQ(rows.row(Row::dw).currentValue, 0.018f);
  EXPECT_EQ(rows.row(Row::C1).currentValue, 0.127f);
  // The resonator is driven at the secondary's frequency: 1/(2 pi sqrt(23.013
  // mH x 20.607 pF)) = 231.11 KHz.
  EXPECT_NEAR(rows.row(Row::F).currentValue, 231.11, 0.1);
}

// T writes L1 and M of the primary up to the tap, so that the primary tuned
// with C1 resonates at Fos: L1 = 1 / ((2 pi Fos)^2 C1).
TEST_F(GeometryScreen, TappedWritesThePrimaryTunedToTheSecondary) {
  enterSmallCoil("", "20nF").answer("t");
  EXPECT_EQ(show(), ScreenId::MasterOscillatorWithValuesKnown);
  const ParameterTable& rows = design.parameters;
  EXPECT_EQ(rows.row(Row::C1).currentValue, 0.02f);
  const double pi = std::acos(-1.0);
  const double FosHertz = static_cast<double>(rows.row(Row::F).currentValue) * 1e3;
  const double L1microhenries = 1e6 / (std::pow(2 * pi * FosHertz, 2) * 0.02e-6);
  EXPECT_NEAR(rows.row(Row::L1).currentValue, L1microhenries, 1e-4 * L1microhenries);
  // Fewer turns than the ten wound: less coupling than the whole primary's.
  EXPECT_LT(rows.row(Row::L1).currentValue, 31.70f);
  EXPECT_LT(rows.row(Row::M).currentValue, 96.70f);
  EXPECT_NEAR(rows.row(Row::L2).currentValue, 23.013, 0.023);
  // The entries stay as wound.
  EXPECT_EQ(geometry[GeometryEntryId::Np], 10);
  EXPECT_EQ(geometry.C1microfarads, 0.02);
}

TEST_F(GeometryScreen, TappedIsRefusedWhenNoTapComesDownToFos) {
  // Two turns of primary with C1 .001 uF cannot come down to 230 KHz.
  keys.answer("4.5in").answer("0.0201").answer("1000").answer("0.018");
  keys.answer("").answer("").answer("").answer("").answer("2").answer("");
  keys.answer("").answer("").answer("").answer(".001").answer("T");
  showUntilStopped();
  EXPECT_EQ(console.rowText(19), testing_support::screenRow(
                                     "Primary tap for Fop = Fos: beyond the primary's last turn"));
  expectRows(console, 22,
             {"No tap tunes it: the whole primary is too small to come down to Fos.", ""});
}

// The second G shows and offers the entries of the first, not the defaults or
// the resonator rows; a row changed in the design since is taken from there.
TEST_F(GeometryScreen, EntriesAreKeptForTheNextVisit) {
  enterSmallCoil("", ".05").answer("N");
  ASSERT_EQ(show(), ScreenId::AnalysisMenu);
  // Declined: the design's C1 stays; the entry is G's own.
  EXPECT_EQ(design.parameters.row(Row::C1).currentValue, 0.127f);
  design.ShowPresentValue = true;
  showUntilStopped();
  EXPECT_EQ(console.rowText(2).substr(63, 9), "0.0500 uF");
  EXPECT_EQ(console.rowText(4).substr(63, 14), "  16.00 inches");
  EXPECT_EQ(console.rowText(7).substr(63, 12), "  0.375 feet");
  EXPECT_EQ(console.rowText(12).substr(63, 14), "   3.50 inches");
  expectRows(
      console, 20,
      {"Enter the secondary coil diameter, D in feet ... ? ", "Present value is   0.375 feet"});

  // n typed in the design (as the resonator analysis asks it) wins over G's.
  design.parameters.row(Row::n).currentValue = 500;
  keys.answer("").answer("");
  showUntilStopped();
  expectRows(console, 20,
             {"Enter the secondary number of turns, n ... ? ", "Present value is  500 turns"});
  EXPECT_EQ(console.rowText(9).substr(18, 12), " H  10.05 in");
}

}  // namespace
}  // namespace quellor
