// The geometry screen inside whole runs: G at the analysis menu, Y running the
// master-oscillator analysis with the new values, and a save after G loaded
// again in a later run.
#include <gtest/gtest.h>

#include <string>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "geometry/geometry_section.h"
#include "support/key_steps.h"
#include "support/memory_file_store.h"
#include "support/scripted_keys.h"
#include "valuesfile/values_file_text.h"
#include "valuesfile/values_file_writer_dialog.h"

namespace quellor {
namespace {

using testing_support::FixedClock;
using testing_support::MemoryFileStore;
using testing_support::screenRow;
using testing_support::ScriptedKeys;
namespace steps = testing_support::steps;

// G, the small coil (secondary typed over the 1899 resonator rows, the rest
// kept from the typical small coil), and the answer to the offer.
void enterSmallCoil(ScriptedKeys& keys, const std::string& offerAnswer) {
  keys.type("G\n").answer("4.5in").answer("0.0201").answer("1000").answer("0.018");
  for (int i = 0; i < 9; ++i) keys.answer("");
  keys.answer(offerAnswer);
}

struct GeometryFlow : ::testing::Test {
  ScriptedKeys keys;
  Console console{keys};
  DesignState state;
  MemoryFileStore files;
  FixedClock clock;
  ValuesFileHost host{files, clock};
};

TEST_F(GeometryFlow, YesRunsTheAnalysisWithTheCoilsFigures) {
  keys.type(steps::toTheAnalysisMenu());
  enterSmallCoil(keys, "Y");
  keys.type(steps::toTheAnalysisMenu());
  keys.type("X\n");
  runProgram(state, console, host);
  EXPECT_TRUE(keys.isEmpty());
  // The analysis ran again from the banner with L1, M and L2 of the coil:
  // k = 96.70 / sqrt(31.70 x 23013) = .1132, and Fos from 23.013 mH and
  // 20.61 pF, 231 KHz, as the geometry screen gave them.
  EXPECT_NEAR(state.oscillator.figures.k, 0.1132f, 2e-4f);
  EXPECT_NEAR(state.oscillator.figures.Fos, 231.2f, 0.3f);
  EXPECT_EQ(console.rowText(24).substr(0, 8), "Vind(t)/");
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
