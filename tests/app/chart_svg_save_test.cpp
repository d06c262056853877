// quellor --svg inside whole runs: each save also writes the charts computed
// as NAME.SVG, and a run without the option saves and shows exactly what it
// did before.
#include <gtest/gtest.h>

#include <string>

#include "app/command_line.h"
#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "plot/chart_svg.h"
#include "support/key_steps.h"
#include "support/memory_file_store.h"
#include "support/program_run.h"
#include "support/scripted_keys.h"
#include "valuesfile/values_file_writer_dialog.h"

namespace quellor {
namespace {

namespace steps = testing_support::steps;

using testing_support::screenRow;

using SavedRun = testing_support::ProgramRun;

// The typical run with every chart: T, F and C over their default ranges,
// then S (TCVALUE.VAL) and X; optionally with the exact circuit in force.
void typicalRunWithEveryChart(SavedRun& run, const RunOptions& options) {
  run.keys.type(steps::toTheAnalysisMenu());
  run.keys.type("T\n").answer("");
  run.keys.type("F\n").answer("");
  run.keys.type("C\n").answer("");
  run.keys.type("S\n").answer("");
  run.keys.type("X\n");
  runProgram(run.state, run.console, run.host, options);
  EXPECT_TRUE(run.keys.isEmpty());
}

TEST(ChartSvgSave, SaveWritesTheChartsComputedAndOtherwiseWhatARunWithoutTheOptionDoes) {
  for (const bool isExact : {false, true}) {
    SCOPED_TRACE(isExact);
    SavedRun plain;
    typicalRunWithEveryChart(plain, {.isExactCircuitInForce = isExact});
    SavedRun withSvg;
    typicalRunWithEveryChart(withSvg, {.isExactCircuitInForce = isExact, .isChartSvgSaved = true});
    // Without the option the values file alone; with it, the same values
    // file byte for byte and the charts beside it.
    ASSERT_EQ(plain.files.files.size(), 1u);
    ASSERT_EQ(withSvg.files.files.size(), 2u);
    EXPECT_EQ(withSvg.files.files["TCVALUE.VAL"], plain.files.files["TCVALUE.VAL"]);
    const std::string& svg = withSvg.files.files["TCVALUE.SVG"];
    // Each chart exactly as the page draws it from the same tables.
    const DesignState& state = withSvg.state;
    const CircuitWaveforms waveforms = circuitWaveforms(state.oscillator, isExact);
    EXPECT_EQ(svg, computedChartsSvg(state.timeTable, state.spectrum, modeFrequencies(waveforms),
                                     isExact));
    for (const std::string& chart :
         {timeChartSvg(state.timeTable, TimeChartKind::Vind, isExact),
          spectrumSvg(state.spectrum, modeFrequencies(waveforms), isExact),
          timeChartSvg(state.timeTable, TimeChartKind::Vc2, isExact)}) {
      EXPECT_NE(svg.find(chart), std::string::npos);
    }
    EXPECT_NE(svg.find(isExact ? "the exact circuit's figures" : "the model's figures"),
              std::string::npos);
    // The save's screen: one more line, and every other row as without the option.
    // Below "Writing Tesla Coil parameter values on file TCVALUE.VAL": with
    // every table computed the save has no line of tables not saved.
    const int svgRow = 3;
    EXPECT_EQ(plain.console.rowText(2),
              screenRow("Writing Tesla Coil parameter values on file TCVALUE.VAL"));
    EXPECT_EQ(withSvg.console.rowText(svgRow),
              screenRow("Writing the charts as SVG on file TCVALUE.SVG"));
    for (std::int16_t row = 1; row <= 24; ++row) {
      if (row == svgRow) {
        EXPECT_EQ(plain.console.rowText(row), screenRow(""));
      } else {
        EXPECT_EQ(withSvg.console.rowText(row), plain.console.rowText(row)) << row;
      }
    }
  }
}

// Only the charts of the current design: after T alone the file holds the
// Vind(t) chart alone; a save before any chart writes none and says so.
TEST(ChartSvgSave, OnlyTheChartsOfTheCurrentDesign) {
  SavedRun run;
  run.keys.type(steps::toTheAnalysisMenu());
  run.keys.type("S\n").answer("NONE");
  run.keys.type("T\n").answer("");
  run.keys.type("S\n").answer("VIND");
  run.keys.type("X\n");
  runProgram(run.state, run.console, run.host, {.isChartSvgSaved = true});
  EXPECT_TRUE(run.keys.isEmpty());
  EXPECT_EQ(run.files.files.count("NONE.SVG"), 0u);
  ASSERT_EQ(run.files.files.count("VIND.SVG"), 1u);
  const std::string& svg = run.files.files["VIND.SVG"];
  EXPECT_NE(svg.find(timeChartSvg(run.state.timeTable, TimeChartKind::Vind, false)),
            std::string::npos);
  EXPECT_EQ(svg.find("data-chart=\"spectrum\""), std::string::npos);
  EXPECT_EQ(svg.find("data-chart=\"vc2\""), std::string::npos);
}

}  // namespace
}  // namespace quellor
