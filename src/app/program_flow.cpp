// Start-up, the load question and the screen loop. Every screen returns the
// next one to show; the loop below is the only place that runs them, so a run
// of any length uses one stack frame per screen at most. Only here is the whole
// DesignState known: each screen is handed the parts it shows or changes.
#include "app/program_flow.h"

#include <string>

#include "app/analysis_menu.h"
#include "app/design_state.h"
#include "app/design_views.h"
#include "console/console.h"
#include "oscillator/introduction_screen.h"
#include "oscillator/master_oscillator_screen.h"
#include "params/parameter_table.h"
#include "resonator/resonator_menu.h"
#include "resonator/resonator_screen.h"
#include "spectrum/spectrum_screen.h"
#include "timedomain/vc2_screen.h"
#include "timedomain/vind_at_tspark.h"
#include "timedomain/vind_screen.h"

namespace quellor {

namespace {

enum class LoadChoice { Load, Skip, Quit };

LoadChoice askLoadQuestion(Console& console) {
  for (;;) {
    clearRows(console, 20, 22);
    console.moveTo(20, 1);
    const std::string choice =
        firstCapital(console.readLine("Load a previously saved data file (Y/N) [N]"));
    if (choice.empty() || choice == "N") return LoadChoice::Skip;
    if (choice == "Q" || choice == "X") return LoadChoice::Quit;
    if (choice == "Y") return LoadChoice::Load;
  }
}

// The banner (after M at the menu), the load question, the introduction
// drawing and the whole master-oscillator analysis.
ScreenId showMasterOscillatorScreen(DesignState& state, Console& console, bool showBannerFirst) {
  if (showBannerFirst) showBanner(console, state.titleLine);
  switch (askLoadQuestion(console)) {
    case LoadChoice::Quit:
      return ScreenId::Quit;
    case LoadChoice::Load:
      // Saved designs cannot be reloaded yet; the analysis goes on with the
      // values in force.
      break;
    case LoadChoice::Skip:
      break;
  }
  showIntroductionScreen(console);
  runOscillatorAnalysis(console, masterOscillatorParts(state));
  return ScreenId::AnalysisMenu;
}

// A menu letter whose screen does not exist yet shows the menu again.
ScreenId screenNotBuiltYet(Console& console) {
  console.moveTo(24, 1);
  console.write(BlankLine);
  return ScreenId::AnalysisMenu;
}

ScreenId runScreen(ScreenId screen, DesignState& state, Console& console) {
  switch (screen) {
    case ScreenId::MasterOscillator:
      return showMasterOscillatorScreen(state, console, false);
    case ScreenId::MasterOscillatorWithBanner:
      return showMasterOscillatorScreen(state, console, true);
    case ScreenId::AnalysisMenu:
      return analysisMenu(console);
    case ScreenId::VindScreen:
      return showVindScreen(console, state.figures, state.solution, state.timeTable,
                            timeAxisChoice(state), state.vindRangeLetter);
    case ScreenId::Vc2Screen:
      return showVc2Screen(console, state.figures, state.solution, state.timeTable,
                           timeAxisChoice(state), state.vc2RangeLetter);
    case ScreenId::VindAtTspark:
      return showVindAtTspark(console, state.parameters, state.showPresentValue, state.solution,
                              state.figures.Mhenries, state.driveVoltageLetter);
    case ScreenId::Spectrum:
      return showSpectrumScreen(console, state.figures, state.solution, state.spectrum,
                                state.spectrumAnswers, state.barGlyph);
    case ScreenId::Resonator:
      return analyseResonator(console, resonatorParts(state));
    case ScreenId::ResonatorMenu:
      return resonatorMenu(console);
    case ScreenId::SaveValuesWithResonator:
      // Until the values file can be written, the resonator menu is asked again.
      return ScreenId::ResonatorMenu;
    case ScreenId::SaveValues:
      return screenNotBuiltYet(console);
    case ScreenId::Quit:
      break;
  }
  return ScreenId::Quit;
}

}  // namespace

void runScreenLoop(DesignState& state, Console& console, ScreenId first) {
  ScreenId next = first;
  try {
    while (next != ScreenId::Quit) next = runScreen(next, state, console);
  } catch (const InputClosed&) {
    // The end of input, or a signal that ends the run: as Q, the screen stays.
  }
}

void runProgram(DesignState& state, Console& console) {
  console.clearScreen();
  state = DesignState{};
  showBanner(console, state.titleLine);
  state.parameters = buildParameterTable();
  state.showPresentValue = false;
  runScreenLoop(state, console, ScreenId::MasterOscillator);
}

}  // namespace quellor
