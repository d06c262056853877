// Start-up, the load question and the screen loop. Every screen returns the
// next one to show; the loop below is the only place that runs them, so a run
// of any length uses one stack frame per screen at most. Only here is the whole
// DesignState known: each screen is handed the parts it shows or changes.
#include "app/program_flow.h"

#include <string>

#include "app/analysis_menu.h"
#include "app/design_state.h"
#include "app/design_views.h"
#include "comparison/exact_circuit_switch_screen.h"
#include "comparison/exact_comparison_screen.h"
#include "console/console.h"
#include "console/letter_answer.h"
#include "host/system_file_store.h"
#include "host/system_report_clock.h"
#include "oscillator/introduction_screen.h"
#include "oscillator/master_oscillator_screen.h"
#include "params/parameter_table.h"
#include "plot/chart_svg.h"
#include "resonator/resonator_menu.h"
#include "resonator/resonator_screen.h"
#include "spectrum/spectrum_screen.h"
#include "timedomain/vc2_screen.h"
#include "timedomain/vind_at_tspark_screen.h"
#include "timedomain/vind_screen.h"
#include "valuesfile/values_file_reader_dialog.h"
#include "valuesfile/values_file_writer_dialog.h"

namespace quellor {

namespace {

// The real file system and clock; a long save or load shows its frames as
// they fall due.
struct SystemValuesFileHost {
  explicit SystemValuesFileHost(Console& console)
      : files([&console] { console.showFrameIfDue(); }) {}
  SystemFileStore files;
  SystemReportClock clock;
  ValuesFileHost host{files, clock};
};

enum class LoadChoice { Load, Skip, Quit };

// The markers of the Vind(t), VC2(t) and spectrum tables to 0: the tables no
// longer belong to the figures in force and are not saved until computed again.
void forgetComputedTables(DesignState& state) {
  state.timeTable.usefulPeak = 0;
  state.timeTable.vc2Peak = 0;
  state.spectrum.spectrumMax = 0;
}

// A at the analysis menu: the exact circuit in force, or the model again. The
// tables computed under the other figures are forgotten, so that a saved
// report never mixes the two.
ScreenId switchExactCircuit(DesignState& state, Console& console) {
  state.isExactCircuitInForce = !state.isExactCircuitInForce;
  forgetComputedTables(state);
  showExactCircuitSwitchScreen(console, state.isExactCircuitInForce,
                               exactCircuitInForce(state) != nullptr);
  return ScreenId::AnalysisMenu;
}

LoadChoice askLoadQuestion(Console& console) {
  for (;;) {
    clearRows(console, 20, 22);
    console.moveTo(20, 1);
    const std::string answer = console.readLine("Load a previously saved data file (Y/N) [N]");
    // Q and X end the run here; any other letter asks again.
    if (isQuitLetter(answerLetter(answer, "N"))) return LoadChoice::Quit;
    switch (yesNoAnswer(answer)) {
      case YesNo::Yes:
        return LoadChoice::Load;
      case YesNo::No:
        return LoadChoice::Skip;
      case YesNo::Neither:
        break;
    }
  }
}

// Results of earlier values no longer belong to the design about to be
// analysed: their markers say the tables were not computed. Then the
// introduction drawing and the whole master-oscillator analysis.
void analyseFromTheIntroduction(DesignState& state, Console& console, bool areValuesKnown) {
  forgetComputedTables(state);
  showIntroductionScreen(console);
  runOscillatorAnalysis(console, masterOscillatorParts(state), areValuesKnown);
}

// The banner (after M at the menu), the load question, the introduction
// drawing and the whole master-oscillator analysis.
ScreenId showMasterOscillatorScreen(DesignState& state, Console& console, ValuesFileHost& host,
                                    bool showBannerFirst) {
  if (showBannerFirst) showBanner(console, state.titleLine);
  switch (askLoadQuestion(console)) {
    case LoadChoice::Quit:
      return ScreenId::Quit;
    case LoadChoice::Load: {
      // A load that finds no recap goes on with the values in force.
      const ReloadResult reload =
          readValuesFile(console, host.files, state.parameters, state.resonatorKindLetter,
                         &state.geometry, &state.supply);
      if (reload.isRunEnded) return ScreenId::Quit;
      if (reload.reloadFound) state.ShowPresentValue = true;
      break;
    }
    case LoadChoice::Skip:
      break;
  }
  analyseFromTheIntroduction(state, console, false);
  return ScreenId::AnalysisMenu;
}

// The report saved from one of the two menus: from the analysis menu without
// the resonator section (rows up to 8), from the resonator menu with it.
void saveValues(DesignState& state, Console& console, ValuesFileHost& host,
                std::int16_t lastReportRow) {
  // The geometry goes after the end line once it is part of the design.
  const GeometryEntries* geometry = state.geometry.isPartOfDesign ? &state.geometry : nullptr;
  const SupplyEntries* supply = state.supply.isPartOfDesign ? &state.supply : nullptr;
  const ValuesReportRecords records{state.parameters,
                                    state.oscillator.figures,
                                    state.timeTable,
                                    state.spectrum,
                                    state.resonator,
                                    geometry,
                                    supply,
                                    &state.oscillator.exactCheck,
                                    exactCircuitInForce(state) != nullptr};
  // The charts are drawn only when asked for: without --svg the save is the
  // values file alone, its screen and its bytes as ever.
  std::string chartsSvg;
  if (state.isChartSvgSaved) {
    const CircuitWaveforms waveforms =
        circuitWaveforms(state.oscillator, state.isExactCircuitInForce);
    chartsSvg = computedChartsSvg(state.timeTable, state.spectrum, modeFrequencies(waveforms),
                                  waveforms.exact != nullptr);
  }
  writeValuesFile(console, host, records, lastReportRow, state.valuesFileName,
                  state.defaultValuesFileName, state.isChartSvgSaved ? &chartsSvg : nullptr);
}

ScreenId runScreen(ScreenId screen, DesignState& state, Console& console, ValuesFileHost& host) {
  switch (screen) {
    case ScreenId::MasterOscillator:
      return showMasterOscillatorScreen(state, console, host, false);
    case ScreenId::MasterOscillatorWithBanner:
      return showMasterOscillatorScreen(state, console, host, true);
    case ScreenId::MasterOscillatorWithValuesKnown:
      // Neither the banner nor the load question: the values just written are
      // the design, and a load would replace them.
      analyseFromTheIntroduction(state, console, true);
      return ScreenId::AnalysisMenu;
    case ScreenId::AnalysisMenu:
      return analysisMenu(console);
    case ScreenId::Vind:
      return showVindScreen(console, state.oscillator.figures, state.oscillator.solution,
                            state.timeTable, timeAxisChoice(state), state.vindRangeLetter,
                            exactCircuitInForce(state));
    case ScreenId::Vc2:
      return showVc2Screen(console, state.oscillator.figures, state.oscillator.solution,
                           state.timeTable, timeAxisChoice(state), state.vc2RangeLetter,
                           exactCircuitInForce(state));
    case ScreenId::VindAtTspark:
      return showVindAtTspark({console, state.parameters, state.ShowPresentValue},
                              state.oscillator.solution, state.oscillator.figures.Mhenries,
                              state.driveVoltageLetter, exactCircuitInForce(state));
    case ScreenId::SaveValues:
      saveValues(state, console, host, Row::V0);
      // The menu again below the save's lines, as after a letter it does not know.
      blankRow(console, 24);
      return ScreenId::AnalysisMenu;
    case ScreenId::SaveValuesWithResonator:
      saveValues(state, console, host, Row::Vbase);
      return ScreenId::ResonatorMenu;
    case ScreenId::Spectrum:
      return showSpectrumScreen(console, state.oscillator.figures, state.oscillator.solution,
                                state.spectrum, state.spectrumAnswers, state.barGlyph,
                                exactCircuitInForce(state));
    case ScreenId::Resonator:
      return analyseResonator(console, resonatorParts(state));
    case ScreenId::ResonatorMenu:
      return resonatorMenu(console);
    case ScreenId::ExactComparison:
      return showExactComparisonScreen(console, state.parameters, state.oscillator,
                                       lastTimeDisplayRange(state), lastVindDisplayRange(state),
                                       exactCircuitInForce(state) != nullptr);
    case ScreenId::ExactCircuitSwitch:
      return switchExactCircuit(state, console);
    case ScreenId::Geometry:
      return showGeometryScreen(console, geometryParts(state));
    case ScreenId::Supply:
      return showSupplyScreen(console, supplyParts(state));
    case ScreenId::Quit:
      break;
  }
  return ScreenId::Quit;
}

}  // namespace

void runScreenLoop(DesignState& state, Console& console, ValuesFileHost& host, ScreenId first) {
  ScreenId next = first;
  try {
    while (next != ScreenId::Quit) next = runScreen(next, state, console, host);
  } catch (const InputClosed&) {
    // The end of input, or a signal that ends the run: as Q, the screen stays.
  }
}

void runScreenLoop(DesignState& state, Console& console, ScreenId first) {
  SystemValuesFileHost system(console);
  runScreenLoop(state, console, system.host, first);
}

void runProgram(DesignState& state, Console& console, ValuesFileHost& host,
                bool isExactCircuitInForce) {
  runProgram(state, console, host, RunOptions{.isExactCircuitInForce = isExactCircuitInForce});
}

void runProgram(DesignState& state, Console& console, bool isExactCircuitInForce) {
  runProgram(state, console, RunOptions{.isExactCircuitInForce = isExactCircuitInForce});
}

void runProgram(DesignState& state, Console& console, ValuesFileHost& host,
                const RunOptions& options) {
  console.clearScreen();
  state = DesignState{};
  state.isExactCircuitInForce = options.isExactCircuitInForce;
  state.isChartSvgSaved = options.isChartSvgSaved;
  showBanner(console, state.titleLine);
  state.parameters = buildParameterTable();
  state.ShowPresentValue = false;
  runScreenLoop(state, console, host, ScreenId::MasterOscillator);
}

void runProgram(DesignState& state, Console& console, const RunOptions& options) {
  SystemValuesFileHost system(console);
  runProgram(state, console, system.host, options);
}

}  // namespace quellor
