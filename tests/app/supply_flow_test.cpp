// The supply screen inside whole runs: P at the analysis menu, Y going on to
// the master-oscillator analysis with C1, V0 and the breaks per second given,
// and a save after P loaded again in a later run.
#include <gtest/gtest.h>

#include <string>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "geometry/geometry_section.h"
#include "supply/supply_section.h"
#include "support/key_steps.h"
#include "support/memory_file_store.h"
#include "support/program_run.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"
#include "valuesfile/values_file_text.h"
#include "valuesfile/values_file_writer_dialog.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;
namespace steps = testing_support::steps;

// P, the 12 kV 60 mA neon on 60 Hz with a static gap and a bank of 0.15 uF
// 2 kV capacitors for 0.02 uF at twice V0, and the answer to the offer.
void enterNeon(ScriptedKeys& keys, const std::string& offerAnswer) {
  keys.type("P\n").answer("N").answer("12kV").answer("60mA").answer("60").answer("S");
  keys.answer("0.15uF").answer("2kV").answer("2").answer("0.02").answer(offerAnswer);
}

struct SupplyFlow : ::testing::Test, testing_support::ProgramRun {};

TEST_F(SupplyFlow, YesGoesOnToTheAnalysisWithoutAskingAnyValueAgain) {
  keys.type(steps::toTheAnalysisMenu());
  enterNeon(keys, "Y");
  // Straight to the drawing, no banner and no load question, and not one
  // value asked again: the power summary follows.
  keys.thenStop();
  EXPECT_THROW(runProgram(state, console, host), testing_support::ScriptExhausted);
  // The values given stand in their cells of the drawing: C1 = 2 × .15 / 17 uF
  // = .018 uF, V0 = √2 × 12 KV = 17.0 KV, 2 × 60 Hz = 120 breaks; the power is
  // ½ × .017647 uF × (16.97 KV)² × 120 = 305 W.
  // clang-format off
  EXPECT_EQ(console.rowText(9), screenRow(
      "corona.        17.0 KV->│ │<-                  425 uH"));
  EXPECT_EQ(console.rowText(13), screenRow(
      "      ) ││ (    (_)   .018 uF│                 )    (                     │/"));
  EXPECT_EQ(console.rowText(15), screenRow(
      "  W   ) ││ (  120 breaks/sec └─ 159 KHz─>L1    )    ( L2<-  97 Khz->C2  ─/┬──"));
  // clang-format on
  EXPECT_EQ(console.rowText(20),
            screenRow("The power delivered to the oscillator (at N =  120 BPS) is  305 W ."));
  EXPECT_EQ(console.rowText(23), screenRow("Press any key to continue ..."));
}

TEST_F(SupplyFlow, OnePassFromTheMenuToTheSecondaryScreenWithTheNewValues) {
  keys.type(steps::toTheAnalysisMenu());
  enterNeon(keys, "Y");
  // A key after the power summary, Enter declining the search, and the menu.
  keys.type(steps::skipTheSearch()).type("X\n");
  runProgram(state, console, host);
  EXPECT_TRUE(keys.isEmpty());
  // The analysis ran on the bank's C1 (2 × .15 / 17 uF), √2 × 12 KV and 120
  // breaks a second.
  const CircuitFigures& f = state.oscillator.figures;
  EXPECT_EQ(state.parameters.row(Row::C1).currentValue, static_cast<float>(0.3 / 17));
  EXPECT_NEAR(f.C1farads, 0.3 / 17 * 1e-6, 1e-15);
  EXPECT_EQ(f.V0kilovolts, static_cast<float>(16.970562748477141));
  EXPECT_EQ(f.breaksPerSecond, 120.0f);
  EXPECT_EQ(console.rowText(24).substr(0, 8), "Vind(t)/");
}

TEST_F(SupplyFlow, SaveAfterTheSupplyKeepsTheReportAndAddsTheSection) {
  keys.type(steps::toTheAnalysisMenu());
  enterNeon(keys, "N");
  keys.type("S\n").answer("").type("X\n");
  runProgram(state, console, host);
  ASSERT_TRUE(keys.isEmpty());
  const std::string& saved = files.files["TCVALUE.VAL"];

  // Up to and with the end line, the file the same design saves without P.
  const ValuesReportRecords withoutSupply{state.parameters, state.oscillator.figures,
                                          state.timeTable, state.spectrum, state.resonator};
  const std::string report = buildValuesFileText(withoutSupply, Row::V0, clock.now()).text;
  ASSERT_EQ(saved.substr(0, report.size()), report);
  EXPECT_EQ(saved.substr(report.size()), supplySectionText(state.supply));

  // A later run loads the recap and the supply back.
  ScriptedKeys next;
  Console nextConsole(next);
  DesignState nextState;
  next.answer("Y").answer("tcvalue").thenStop();
  EXPECT_THROW(runProgram(nextState, nextConsole, host), testing_support::ScriptExhausted);
  EXPECT_EQ(nextState.supply.values, state.supply.values);
  EXPECT_EQ(nextState.supply.transformerLetter, 'N');
  EXPECT_TRUE(nextState.supply.isPartOfDesign);
  bool isReloadShown = false;
  for (int row = 1; row <= 24; ++row) {
    if (nextConsole.rowText(row) == screenRow("The supply was reloaded.")) isReloadShown = true;
  }
  EXPECT_TRUE(isReloadShown);
}

TEST_F(SupplyFlow, SupplyFollowsTheGeometryAndBothReloadFromOneFile) {
  // The report of the 1899 design with both sections, the supply's after the
  // geometry's.
  keys.type(steps::toTheAnalysisMenu()).type("X\n");
  runProgram(state, console, host);
  GeometryEntries geometry = typicalSmallCoil();
  geometry.isPartOfDesign = true;
  SupplyEntries supply = typicalNeonSupply();
  supply[SupplyEntryId::f] = 50;
  supply.isPartOfDesign = true;
  const ValuesReportRecords records{state.parameters, state.oscillator.figures, state.timeTable,
                                    state.spectrum,   state.resonator,          &geometry,
                                    &supply};
  const std::string saved = buildValuesFileText(records, Row::V0, clock.now()).text;
  const std::string sections = geometrySectionText(geometry) + supplySectionText(supply);
  ASSERT_GT(saved.size(), sections.size());
  EXPECT_EQ(saved.substr(saved.size() - sections.size()), sections);

  files.files["BOTH.VAL"] = saved;
  ScriptedKeys next;
  Console nextConsole(next);
  DesignState nextState;
  next.answer("Y").answer("both").thenStop();
  EXPECT_THROW(runProgram(nextState, nextConsole, host), testing_support::ScriptExhausted);
  EXPECT_TRUE(nextState.geometry.isPartOfDesign);
  EXPECT_EQ(nextState.geometry.values, geometry.values);
  EXPECT_TRUE(nextState.supply.isPartOfDesign);
  EXPECT_EQ(nextState.supply.values, supply.values);
}

// A file whose geometry or supply is there but damaged loads the rest and
// says which section it did not reload, on the rows before the key wait.
TEST_F(SupplyFlow, ADamagedSectionIsSaidSoAndTheOtherReloads) {
  keys.type(steps::toTheAnalysisMenu()).type("X\n");
  runProgram(state, console, host);
  GeometryEntries geometry = typicalSmallCoil();
  geometry.isPartOfDesign = true;
  SupplyEntries supply = typicalNeonSupply();
  supply.isPartOfDesign = true;
  const ValuesReportRecords records{state.parameters, state.oscillator.figures, state.timeTable,
                                    state.spectrum,   state.resonator,          &geometry,
                                    &supply};
  const std::string saved = buildValuesFileText(records, Row::V0, clock.now()).text;
  const auto damaged = [&saved](const std::string& heading, const std::string& line) {
    std::string text = saved;
    const std::size_t at = text.find(line, text.find(heading));
    // The unit of the line's value, which no reader takes.
    text.replace(text.find("\r\n", at + 2) - 2, 2, "zz");
    return text;
  };
  const struct {
    std::string file;
    const char* geometryRow;
    const char* supplyRow;
    bool isGeometryReloaded, isSupplyReloaded;
  } cases[] = {
      {damaged("----[ Coil Geometry", "\r\nNp "),
       "The coil geometry in the file is damaged: it was not reloaded.", "The supply was reloaded.",
       false, true},
      {damaged("----[ Supply ]----", "\r\nVout "), "The coil geometry was reloaded.",
       "The supply in the file is damaged: it was not reloaded.", true, false},
  };
  for (const auto& c : cases) {
    files.files["DAMAGED.VAL"] = c.file;
    ScriptedKeys next;
    Console nextConsole(next);
    DesignState nextState;
    next.answer("Y").answer("damaged").thenStop();
    EXPECT_THROW(runProgram(nextState, nextConsole, host), testing_support::ScriptExhausted);
    EXPECT_EQ(nextState.geometry.isPartOfDesign, c.isGeometryReloaded) << c.geometryRow;
    EXPECT_EQ(nextState.supply.isPartOfDesign, c.isSupplyReloaded) << c.supplyRow;
    int waitRow = 0;
    for (int row = 1; row <= 24; ++row) {
      if (nextConsole.rowText(row) == screenRow("Hit any key to continue ... ")) waitRow = row;
    }
    ASSERT_GE(waitRow, 4) << c.geometryRow;
    EXPECT_EQ(nextConsole.rowText(waitRow - 3), screenRow(" 19 values reloaded."));
    EXPECT_EQ(nextConsole.rowText(waitRow - 2), screenRow(c.geometryRow));
    EXPECT_EQ(nextConsole.rowText(waitRow - 1), screenRow(c.supplyRow));
  }
}

TEST_F(SupplyFlow, SaveWithoutTheSupplyHasNoSection) {
  keys.type(steps::toTheAnalysisMenu());
  keys.type("S\n").answer("").type("X\n");
  runProgram(state, console, host);
  const std::string& saved = files.files["TCVALUE.VAL"];
  const ValuesReportRecords records{state.parameters, state.oscillator.figures, state.timeTable,
                                    state.spectrum, state.resonator};
  EXPECT_EQ(saved, buildValuesFileText(records, Row::V0, clock.now()).text);
  EXPECT_EQ(saved.substr(saved.size() - 17), "----[ EOF ]----\r\n");
  EXPECT_EQ(saved.find("Supply"), std::string::npos);
}

}  // namespace
}  // namespace quellor
