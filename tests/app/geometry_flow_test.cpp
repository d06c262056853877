// The geometry screen inside whole runs: G at the analysis menu, Y running the
// master-oscillator analysis with the new values, and a save after G loaded
// again in a later run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "geometry/geometry_section.h"
#include "support/key_steps.h"
#include "support/memory_file_store.h"
#include "support/program_run.h"
#include "support/scripted_keys.h"
#include "valuesfile/values_file_text.h"
#include "valuesfile/values_file_writer_dialog.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;
namespace steps = testing_support::steps;

// G, the small coil (secondary typed over the 1899 resonator rows, the rest
// kept from the typical small coil, C1 from the design), and the answer to
// the offer.
void enterSmallCoil(ScriptedKeys& keys, const std::string& offerAnswer) {
  keys.type("G\n").answer("4.5in").answer("0.0201").answer("1000").answer("0.018");
  for (int i = 0; i < 11; ++i) keys.answer("");
  keys.answer(offerAnswer);
}

// G with a coil of a builder's own, typed as builders write sizes: a 6-inch
// former wound with #24 wire at 0.021 inch pitch, 1000 turns, its base an inch
// above a flat primary of 12 turns of 1/4" tube from 4 inches at half-inch
// pitch, the primary 2 feet above the floor, a 20 by 5 inch toroid, on 20 nF;
// then the answer to the offer.
void enterNewCoil(ScriptedKeys& keys, const std::string& offerAnswer) {
  keys.type("G\n").answer("6\"").answer("0.021").answer("1000").answer("#24").answer("1");
  keys.answer("2 ft 1 in");
  keys.answer("4in").answer("1/2").answer("1/4\"").answer("12").answer("0");
  keys.answer("T").answer("20in").answer("5in").answer("20nF").answer(offerAnswer);
}

struct GeometryFlow : ::testing::Test, testing_support::ProgramRun {};

TEST_F(GeometryFlow, YesRunsTheAnalysisWithTheCoilsFigures) {
  keys.type(steps::toTheAnalysisMenu());
  enterSmallCoil(keys, "Y");
  // Nothing of the analysis is asked again: a key after the power summary,
  // the search declined, and the menu.
  keys.type(steps::skipTheSearch());
  keys.type("X\n");
  runProgram(state, console, host);
  EXPECT_TRUE(keys.isEmpty());
  // The analysis ran again with L1, M and L2 of the coil:
  // k = 97.64 / sqrt(33.68 x 23013) = .1109, and Fos from 23.013 mH and
  // 20.61 pF, 231 KHz, as the geometry screen gave them.
  EXPECT_NEAR(state.oscillator.figures.k, 0.1109f, 2e-4f);
  EXPECT_NEAR(state.oscillator.figures.Fos, 231.2f, 0.3f);
  EXPECT_EQ(console.rowText(24).substr(0, 8), "Vind(t)/");
}

// One pass to a tuned coil: from the analysis menu, G with a new coil and T
// reach the secondary screen with the primary tuned to the secondary, with no
// question of the master oscillator asked again.
TEST_F(GeometryFlow, TappedReachesTheSecondaryScreenTunedInOnePass) {
  keys.type(steps::toTheAnalysisMenu());
  enterNewCoil(keys, "T");
  // The key after the power summary; the run stops at the search question.
  keys.type(" ").thenStop();
  EXPECT_THROW(runProgram(state, console, host), testing_support::ScriptExhausted);
  EXPECT_EQ(console.rowText(1),
            screenRow("   During the energy interplay, the Secondary looks like:"));
  const CircuitFigures& figures = state.oscillator.figures;
  // Fop from L1 and C1, Fos from L2 and C2, each 0.0001592 / sqrt(L C) KHz.
  const double L1 = static_cast<double>(state.parameters.row(Row::L1).currentValue) * 1e-6;
  const double L2 = static_cast<double>(state.parameters.row(Row::L2).currentValue) * 1e-3;
  const double C2 = static_cast<double>(state.parameters.row(Row::C2).currentValue) * 1e-12;
  EXPECT_EQ(state.parameters.row(Row::C1).currentValue, 0.02f);
  const double Fop = 0.0001592 / std::sqrt(L1 * 0.02e-6);
  const double Fos = 0.0001592 / std::sqrt(L2 * C2);
  EXPECT_NEAR(Fop / Fos, 1, 1e-4);
  EXPECT_NEAR(static_cast<double>(figures.Fop), Fos, 1e-4 * Fos);
  EXPECT_NEAR(static_cast<double>(figures.Fos), Fos, 1e-4 * Fos);
  // The resonator's F is the secondary's frequency (the exact 1/2 pi, not the
  // model's 0.0001592).
  EXPECT_NEAR(static_cast<double>(state.parameters.row(Row::F).currentValue),
              Fos * 0.00015915494 / 0.0001592, 1e-4 * Fos);
  // The geometry's sizes, typed with marks, fractions and a gauge.
  EXPECT_EQ(state.parameters.row(Row::D).currentValue, 0.5f);
  EXPECT_NEAR(state.parameters.row(Row::dw).currentValue, 0.5106 / 25.4, 2e-4 * 0.0201);
}

// A second G shows the entries of the first, whichever answer ended it.
TEST_F(GeometryFlow, SecondVisitShowsTheEntriesOfTheFirst) {
  keys.type(steps::toTheAnalysisMenu());
  enterNewCoil(keys, "T");
  keys.type(steps::skipTheSearch());
  keys.type("G\n").thenStop();
  EXPECT_THROW(runProgram(state, console, host), testing_support::ScriptExhausted);
  EXPECT_EQ(console.rowText(1).substr(32),
            screenRow("Primary capacitance, C1        0.0200 uF").substr(0, 48));
  EXPECT_EQ(console.rowText(3).substr(63, 14), "  20.00 inches");
  EXPECT_EQ(console.rowText(4).substr(63, 14), "   5.00 inches");
  EXPECT_EQ(console.rowText(6).substr(63, 12), "  0.500 feet");
  EXPECT_EQ(console.rowText(7).substr(63, 13), "0.0210 inches");
  EXPECT_EQ(console.rowText(8).substr(18, 12), " H  21.00 in");
  EXPECT_EQ(console.rowText(9).substr(63, 13), "0.0201 inches");
  EXPECT_EQ(console.rowText(11).substr(63, 14), "  25.00 inches");
  EXPECT_EQ(console.rowText(12).substr(63, 14), "   4.00 inches");
  EXPECT_EQ(console.rowText(15).substr(63, 12), " 12.00 turns");
  EXPECT_EQ(console.rowText(21), screenRow("Present value is   0.500 feet"));
}

TEST_F(GeometryFlow, SaveAfterGeometryKeepsTheReportAndAddsTheSection) {
  keys.type(steps::toTheAnalysisMenu());
  enterSmallCoil(keys, "N");
  keys.type("S\n").answer("").type("X\n");
  runProgram(state, console, host);
  ASSERT_TRUE(keys.isEmpty());
  const std::string& saved = files.files["TCVALUE.VAL"];

  // Up to and with the end line, the file the same design saves without G.
  const ValuesReportRecords withoutGeometry{state.parameters, state.oscillator.figures,
                                            state.timeTable, state.spectrum, state.resonator};
  const std::string report = buildValuesFileText(withoutGeometry, Row::V0, clock.now()).text;
  ASSERT_EQ(saved.substr(0, report.size()), report);
  EXPECT_EQ(report.substr(report.size() - 17), "----[ EOF ]----\r\n");
  EXPECT_EQ(saved.substr(report.size()), geometrySectionText(state.geometry));

  // A later run loads the recap and the geometry back.
  ScriptedKeys next;
  Console nextConsole(next);
  DesignState nextState;
  // Stopped at the key wait after the closing lines.
  next.answer("Y").answer("tcvalue").thenStop();
  EXPECT_THROW(runProgram(nextState, nextConsole, host), testing_support::ScriptExhausted);
  EXPECT_EQ(nextState.geometry.values, state.geometry.values);
  EXPECT_EQ(nextState.geometry.toploadLetter, state.geometry.toploadLetter);
  EXPECT_TRUE(nextState.geometry.isPartOfDesign);
  bool isReloadShown = false;
  for (int row = 1; row <= 24; ++row) {
    if (nextConsole.rowText(row) == screenRow("The coil geometry was reloaded.")) {
      isReloadShown = true;
    }
  }
  EXPECT_TRUE(isReloadShown);
}

TEST_F(GeometryFlow, SaveWithoutGeometryHasNoSection) {
  keys.type(steps::toTheAnalysisMenu());
  keys.type("S\n").answer("").type("X\n");
  runProgram(state, console, host);
  const std::string& saved = files.files["TCVALUE.VAL"];
  EXPECT_EQ(saved.substr(saved.size() - 17), "----[ EOF ]----\r\n");
  EXPECT_EQ(saved.find("Coil Geometry"), std::string::npos);
}

}  // namespace
}  // namespace quellor
