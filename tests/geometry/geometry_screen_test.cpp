// The geometry screen on the in-memory grid: the small coil entered with
// units, refusals of sizes and units, and both answers to the offer.
#include "geometry/geometry_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "geometry/geometry_entries.h"
#include "geometry/geometry_figures.h"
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
  ScriptedKeys& enterSmallCoil(const std::string& hb = "", const std::string& hg = "",
                               const std::string& C1 = "") {
    keys.answer("4.5in").answer("0.0201").answer("1000").answer("0.018").answer(hb).answer(hg);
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
  // 1/(2 pi sqrt(33.681 uH x .127 uF)) = 76.95 KHz.
  // clang-format off
  expectRows(console, 1, {
      "   C O I L   G E O M E T R Y    Primary capacitance, C1        0.1270 uF",
      "     .--.             .--.      Topload                        Toroid",
      "    (    )===========(    )     Toroid major diameter, Dt        16.00 inches",
      "     `--'    |   |    `--'      Toroid minor diameter, dt         4.00 inches",
      "             |   |              Sphere diameter, Ds",
      "             |   |              Secondary diameter, D            0.375 feet",
      "             |   |              Pitch (centre to centre), s    0.0201 inches",
      "             |   | H  20.10 in  Number of turns, n             1000 turns",
      "             |   |              Wire diameter, dw              0.0180 inches",
      "             |___|              Base above the primary, hb        1.00 inches",
      "   o  o  o  o     o  o  o  o    Base above the ground, hg         1.00 inches",
      "  ////////////////////////////  Primary first turn radius, Rp     3.50 inches",
      "                                Primary turn pitch, pp           0.500 inches",
      "                                Primary conductor, dp           0.250 inches",
      "                                Primary turns, Np               10.00 turns",
      "                                Primary rise angle, ap          0 degrees",
      "L1   33.68 uH    M   97.64 uH    L2   23.013 mH    k .1109",
      "C2    8.06 pF bare    20.61 pF with topload   Fop   77.0 KHz  Fos  231.1 KHz",
      "Primary tap for Fop = Fos at   3.31 turns",
      "Put them in the design (Y as entered, T tapped for Fop = Fos, N not) [N]? ",
      "", "", "", "",
  });
  // clang-format on
}

TEST_F(GeometryScreen, StrapPrimaryIsEnteredAsWidthByThickness) {
  // Up to dp, the base 2 in above the ground so that a strap on edge clears it.
  const auto upToTheConductor = [&] {
    keys.answer("4.5in").answer("0.0201").answer("1000").answer("0.018").answer("").answer("2");
    keys.answer("").answer("");
  };
  upToTheConductor();
  keys.answer("1in x");
  showUntilStopped();
  expectRows(console, 22,
             {"No number was given.",
              "A tube: 0.25, 1/4\", #10; a strap on edge, width x thickness: 2in x 0.03in.", ""});
  upToTheConductor();
  keys.answer("12 x 0.05");
  showUntilStopped();
  expectRows(console, 22,
             {"Reasonable values for parameter wp range from .05  to 9 inches.",
              "The value for wp of a typical strap is  2 inches",
              "Re-enter your choice for wp in inches ... "});
  upToTheConductor();
  keys.answer("0.05 x 1in").answer("").answer("").answer("").answer("").answer("").answer("");
  showUntilStopped();
  EXPECT_EQ(
      console.rowText(14),
      testing_support::screenRow(
          "                                Primary conductor, dp           1.000 x .0500 in"));
  EXPECT_EQ(console.rowText(20).substr(0, 24), "Put them in the design (");
  EXPECT_TRUE(geometry.isStrapPrimary());
  EXPECT_EQ(geometry.strapWidthInches, 1);
  EXPECT_EQ(geometry.strapThicknessInches, 0.05);
  // The next G shows the strap and keeps it on Enter; a tube typed clears the
  // strap and its longer cell.
  upToTheConductor();
  keys.answer("");
  showUntilStopped();
  EXPECT_TRUE(geometry.isStrapPrimary());
  EXPECT_EQ(console.rowText(14).substr(63), " 1.000 x .0500 in");
  upToTheConductor();
  keys.answer("0.25");
  showUntilStopped();
  EXPECT_FALSE(geometry.isStrapPrimary());
  EXPECT_EQ(console.rowText(14),
            testing_support::screenRow(
                "                                Primary conductor, dp           0.250 inches"));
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
  EXPECT_EQ(console.rowText(6),
            testing_support::screenRow("             |   |              Secondary diameter, D"));

  keys.answer("3 yd");
  showUntilStopped();
  expectRows(console, 22,
             {"\"yd\" is not a unit taken here.",
              "A length: 4.5, 4.5in, 4.5\", 3' 6\", 3 ft 6 in, 3 1/2 in, 1/4in, 30cm, 0.1m.", ""});

  // The range's lines after that longer hint leave none of it behind.
  keys.answer("3 yd").answer("0.01");
  showUntilStopped();
  expectRows(console, 22,
             {"Reasonable values for parameter D range from .1  to 500 feet.",
              "The value for D from Vandrel's Diary (November 1899) was  8 feet",
              "Re-enter your choice for D in feet ... "});

  // An entry of the geometry's own names the small coil, not the 1899 machine.
  keys.answer("").answer("").answer("").answer("").answer("2000");
  showUntilStopped();
  expectRows(console, 22,
             {"Reasonable values for parameter hb range from-100  to 1000 inches.",
              "The value for hb of a typical small coil is  1 inches",
              "Re-enter your choice for hb in inches ... "});
}

// A figure too big for its field is shown in the unit a thousand times larger,
// so the row keeps its width: a 1.2 in winding of ten turns half an inch apart
// under a one-turn primary, on .001 uF, resonates far above 10 MHz (it ran on
// into row 19 as "Fos %137636.5 KH" and "z", and the tap's row was lost).
TEST_F(GeometryScreen, FiguresTooBigForTheirFieldsAreShownInTheLargerUnit) {
  keys.answer("0.1").answer("0.5").answer("10").answer("0.05").answer("1").answer("1");
  keys.answer("1").answer("0.5").answer("0.25").answer("1").answer("0").answer("N");
  keys.answer("0.001");
  showUntilStopped();
  // The same figures the KHz fields overflowed with, 16363.1 and 137636.5 KHz;
  // 16.36 MHz on .001 uF is an L1 of 1/((2 pi 16.3631 MHz)^2 .001 uF) = .0946 uH,
  // the 0.09 shown.
  expectRows(console, 17,
             {"L1    0.09 uH    M    0.01 uH    L2    0.001 mH    k .0482",
              "C2    2.05 pF bare     2.05 pF with topload   Fop   16.4 MHz  Fos  137.6 MHz",
              "Primary tap for Fop = Fos at   0.05 turns"});
}

TEST_F(GeometryScreen, ToroidTubeIsHeldToHalfItsMajorDiameter) {
  for (int i = 0; i < 11; ++i) keys.answer("");
  keys.answer("T").answer("6").answer("3.5");
  showUntilStopped();
  expectRows(console, 22,
             {"Reasonable values for parameter dt range from .1  to 3 inches.",
              "The value for dt of a typical small coil is  4 inches",
              "Re-enter your choice for dt in inches ... "});
}

TEST_F(GeometryScreen, SphereIsAskedForItsDiameterAlone) {
  keys.answer("4.5in").answer("0.0201").answer("1000").answer("0.018");
  for (int i = 0; i < 7; ++i) keys.answer("");
  keys.answer("s").answer("10").answer("");
  showUntilStopped();
  EXPECT_EQ(console.rowText(2).substr(63), testing_support::screenRow("Sphere").substr(0, 17));
  EXPECT_EQ(console.rowText(3).substr(63), std::string(17, ' '));
  EXPECT_EQ(console.rowText(5).substr(63, 14), "  10.00 inches");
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
  enterSmallCoil("1000", "1000").answer("y");
  showUntilStopped();
  expectRows(console, 22,
             {"M would be 9.381843E-05 microhenries: nothing was written to the design.",
              "Reasonable values for parameter M range from 1  to 4000 microhenries."});
  for (std::int16_t row = 1; row <= ParameterRowCount; ++row) {
    EXPECT_EQ(design.parameters.row(row).currentValue, before.row(row).currentValue) << row;
  }
  // Enter alone then declines, as N does.
  enterSmallCoil("1000", "1000").answer("y").answer("");
  EXPECT_EQ(show(), ScreenId::AnalysisMenu);
  EXPECT_EQ(design.parameters.row(Row::M).currentValue, before.row(Row::M).currentValue);
}

TEST_F(GeometryScreen, YesWritesTheFiguresAndSizesAndGoesOnWithTheValuesKnown) {
  enterSmallCoil().answer("Y");
  EXPECT_EQ(show(), ScreenId::MasterOscillatorWithValuesKnown);
  const ParameterTable& rows = design.parameters;
  EXPECT_NEAR(rows.row(Row::L1).currentValue, 33.68, 0.03);
  EXPECT_NEAR(rows.row(Row::M).currentValue, 97.64, 0.1);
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
  enterSmallCoil("", "", "20nF").answer("t");
  EXPECT_EQ(show(), ScreenId::MasterOscillatorWithValuesKnown);
  const ParameterTable& rows = design.parameters;
  EXPECT_EQ(rows.row(Row::C1).currentValue, 0.02f);
  const double pi = std::acos(-1.0);
  const double FosHertz = static_cast<double>(rows.row(Row::F).currentValue) * 1e3;
  const double L1microhenries = 1e6 / (std::pow(2 * pi * FosHertz, 2) * 0.02e-6);
  EXPECT_NEAR(rows.row(Row::L1).currentValue, L1microhenries, 1e-4 * L1microhenries);
  // Fewer turns than the ten wound: less coupling than the whole primary's.
  EXPECT_LT(rows.row(Row::L1).currentValue, 33.68f);
  EXPECT_LT(rows.row(Row::M).currentValue, 97.64f);
  EXPECT_NEAR(rows.row(Row::L2).currentValue, 23.013, 0.023);
  // The entries stay as wound.
  EXPECT_EQ(geometry[GeometryEntryId::Np], 10);
  EXPECT_EQ(geometry.C1microfarads, 0.02);
}

TEST_F(GeometryScreen, TappedIsRefusedWhenNoTapComesDownToFos) {
  // Two turns of primary with C1 .001 uF cannot come down to 230 KHz.
  keys.answer("4.5in").answer("0.0201").answer("1000").answer("0.018");
  keys.answer("").answer("").answer("").answer("").answer("").answer("2").answer("");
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
  enterSmallCoil("", "", ".05").answer("N");
  ASSERT_EQ(show(), ScreenId::AnalysisMenu);
  // Declined: the design's C1 stays; the entry is G's own.
  EXPECT_EQ(design.parameters.row(Row::C1).currentValue, 0.127f);
  design.ShowPresentValue = true;
  showUntilStopped();
  EXPECT_EQ(console.rowText(1).substr(63, 9), "0.0500 uF");
  EXPECT_EQ(console.rowText(3).substr(63, 14), "  16.00 inches");
  EXPECT_EQ(console.rowText(6).substr(63, 12), "  0.375 feet");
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
  EXPECT_EQ(console.rowText(8).substr(18, 12), " H  10.05 in");
}

}  // namespace
}  // namespace quellor

namespace quellor {
namespace {

// Coils that cannot be built, typed at G: each refused with what collides, in
// rows 17 to 19 where the figures would stand, and its sizes asked again.
TEST_F(GeometryScreen, CoilsThatCannotBeBuiltAreRefusedNamingWhatCollides) {
  struct Case {
    std::vector<std::string> answers;  // D s n dw hb hg Rp pp dp Np ap, topload, C1
    std::vector<std::string> rows;     // 17 to 19
  };
  const std::vector<Case> cases = {
      // A fat toroid on a winding 3 inches tall: its tube reaches down to the
      // floor, where the primary lies (it showed C2 472.90 pF).
      {{"6in", "0.03", "100", "0.02", "1", "1", "4", "0.5", "0.25", "10", "0", "T", "24", "8", ""},
       {"This coil cannot be built as entered:", "  the topload meets the primary.", ""}},
      // Ten close turns of fine wire, 0.011 inch tall, under a 16 by 4 inch
      // toroid (it showed "%24330.07 pF").
      {{"4.5in", "0.0011", "10", "0.0011", "1", "1", "3.5", "0.5", "0.25", "10", "0", "T", "16",
        "4", ""},
       {"This coil cannot be built as entered:", "  the topload reaches below the ground;",
        "  the topload meets the primary."}},
      // A 1000 by 500 inch toroid on the small coil (it showed 30,116 pF).
      {{"4.5in", "0.0201", "1000", "0.018", "1", "1", "3.5", "0.5", "0.25", "10", "0", "T", "1000",
        "500", ""},
       {"This coil cannot be built as entered:", "  the topload reaches below the ground;",
        "  the topload meets the primary."}},
      // A primary turn of 2-inch conductor at the 1-inch radius of the winding
      // (it showed k 2.0339).
      {{"2in", "0.01", "1000", "0.009", "-5", "1", "1", "0.5", "2", "1", "0", "N", ""},
       {"This coil cannot be built as entered:",
        "  the primary's first turn is narrower than its conductor;",
        "  the primary meets the winding or its former."}},
      // The gap between turns typed where the pitch is asked: the wire is
      // thicker than the pitch.
      {{"4.5in", "0.002", "1000", "0.018", "", "", "", "", "", "", "", "", "", "", ""},
       {"This coil cannot be built as entered:", "  the secondary wire is thicker than its pitch.",
        ""}},
  };
  for (const Case& c : cases) {
    geometry = typicalSmallCoil();
    for (const std::string& answer : c.answers) keys.answer(answer);
    showUntilStopped();
    expectRows(console, 17, c.rows);
    expectRows(console, 20, {"Press ENTER and change the sizes, or N to leave G? "});
  }
}

// A G over a design whose coil cannot be built (pressed by mistake, say) can
// be left at the refusal: N goes back to the menu with the design as it was.
TEST_F(GeometryScreen, RefusedCoilCanBeLeftWithN) {
  const ParameterTable before = design.parameters;
  keys.answer("4.5in").answer("0.002").answer("1000").answer("0.018");
  for (int i = 0; i < 11; ++i) keys.answer("");
  keys.answer("n");
  EXPECT_EQ(show(), ScreenId::AnalysisMenu);
  for (std::int16_t row = 1; row <= ParameterRowCount; ++row) {
    EXPECT_EQ(design.parameters.row(row).currentValue, before.row(row).currentValue) << row;
  }
  expectRows(console, 17, {"", "", "", "", "", "", ""});
}

// After a refusal the sizes are asked again from what was typed: only what
// collides need be changed.
TEST_F(GeometryScreen, RefusedCoilIsAskedAgainFromWhatWasTyped) {
  keys.answer("4.5in").answer("0.002").answer("1000").answer("0.018");
  for (int i = 0; i < 11; ++i) keys.answer("");
  keys.answer("");  // the key after the refusal
  keys.answer("");  // D kept
  showUntilStopped();
  expectRows(console, 17, {"", "", ""});
  expectRows(console, 20,
             {"Enter the secondary turn pitch (centre to centre), s in inches ... ? ",
              "Present value is 0.0020 inches"});
  keys.answer("4.5in").answer("0.002").answer("1000").answer("0.018");
  for (int i = 0; i < 11; ++i) keys.answer("");
  keys.answer("").answer("").answer("0.0201");
  for (int i = 0; i < 13; ++i) keys.answer("");
  keys.answer("N");
  EXPECT_EQ(show(), ScreenId::AnalysisMenu);
  EXPECT_EQ(console.rowText(17).substr(0, 20), "L1   33.68 uH    M  ");
  EXPECT_EQ(geometry[GeometryEntryId::s], 0.0201);
}

}  // namespace
}  // namespace quellor

namespace quellor {
namespace {

// Answers typed at random across every entry's range, in every way a length
// may be written: whatever coil the screen accepts has positive, finite
// figures, k below 1 and its topload above the ground; whatever it cannot
// build it refuses (the script's last N then leaves G at the refusal).
TEST_F(GeometryScreen, EveryCoilTheScreenAcceptsHasSoundFigures) {
  std::mt19937 random(2026);
  const auto pick = [&random](double low, double high) {
    const double u = std::uniform_real_distribution<double>(0, 1)(random);
    return low > 0 ? low * std::pow(high / low, u) : low + (high - low) * u;
  };
  const auto inches = [](double value) {
    std::ostringstream text;
    text << value << "in";
    return text.str();
  };
  int accepted = 0;
  int refused = 0;
  for (int trial = 0; trial < 300; ++trial) {
    geometry = typicalSmallCoil();
    keys.answer(inches(pick(1.5, 60)));  // D
    const double pitch = pick(0.005, 0.5);
    keys.answer(std::to_string(pitch)).answer(std::to_string(std::round(pick(10, 3000))));
    keys.answer(trial % 4 == 0 ? "#" + std::to_string(trial % 40)
                               : std::to_string(pitch * pick(0.3, 1.2)));
    const double hb = pick(-20, 40);
    keys.answer(std::to_string(hb)).answer(std::to_string(std::max(0.0, hb) + pick(0, 30)));
    keys.answer(std::to_string(pick(1, 40))).answer(std::to_string(pick(0.05, 3)));
    keys.answer(trial % 3 == 0 ? "1/4\"" : std::to_string(pick(0.01, 2)));
    keys.answer(std::to_string(pick(1, 25))).answer(std::to_string(std::round(pick(0, 90))));
    const char kind = "TSN"[trial % 3];
    keys.answer(std::string(1, kind));
    if (kind == 'T') {
      const double major = pick(3, 80);
      keys.answer(inches(major)).answer(inches(pick(0.1, 0.5 * major)));
    } else if (kind == 'S') {
      keys.answer(inches(pick(1, 60)));
    }
    keys.answer(std::to_string(pick(0.001, 0.999)));
    // N declines the figures of a coil accepted, and leaves G at a refusal.
    keys.answer("N").thenStop();
    try {
      ASSERT_EQ(show(), ScreenId::AnalysisMenu);
    } catch (const ScriptExhausted&) {
      ++refused;
      continue;
    }
    if (!geometry.isPartOfDesign) {
      ++refused;
      continue;
    }
    ++accepted;
    const CoilGeometry coil = coilGeometryOf(geometry);
    const GeometryFigures figures = computeGeometryFigures(coil, geometry.C1microfarads * 1e-6);
    for (const double value :
         {figures.L1henries, figures.L2henries, figures.Mhenries, figures.C2selfFarads,
          figures.C2farads, figures.FopHertz, figures.FosHertz}) {
      EXPECT_TRUE(std::isfinite(value) && value > 0) << trial << ": " << value;
    }
    EXPECT_LT(figures.k, 1.0) << trial;
    EXPECT_GT(figures.k, 0.0) << trial;
    if (coil.topload.kind == ToploadKind::Sphere) {
      // By hand: a sphere wider than the winding rests on its top edge, its
      // centre sqrt(r^2 - a^2) above the top; a narrower one is centred there.
      const double r = 0.5 * coil.topload.sphereDiameterMetres;
      const double a = 0.5 * coil.secondary.diameterMetres;
      const double top = coil.secondary.baseAboveGroundMetres + windingLengthMetres(coil.secondary);
      const double lift = r > a ? std::sqrt(r * r - a * a) : 0;
      EXPECT_GE(top + lift - r, -1e-12) << trial;
    }
    if (coil.topload.kind == ToploadKind::Toroid) {
      // The tube of radius t about a ring of radius R rests on the winding's
      // top edge where it reaches over it: its centre sqrt(t^2 - (R - a)^2)
      // above the top.
      const double t = 0.5 * coil.topload.minorDiameterMetres;
      const double offset =
          0.5 * coil.topload.majorDiameterMetres - t - 0.5 * coil.secondary.diameterMetres;
      const double top = coil.secondary.baseAboveGroundMetres + windingLengthMetres(coil.secondary);
      const double lift = std::fabs(offset) < t ? std::sqrt(t * t - offset * offset) : 0;
      EXPECT_GE(top + lift - t, -1e-12) << trial;
    }
  }
  EXPECT_GE(accepted, 20);
  EXPECT_GE(refused, 20);
}

}  // namespace
}  // namespace quellor
