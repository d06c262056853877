// Start-up, the load question, the analysis menu and the screen loop. Every
// screen returns the next one to show; the loop below is the only place that
// runs them, so a run of any length uses one stack frame per screen at most.
#include "app/program_flow.h"

#include <cctype>
#include <string>

#include "app/design_state.h"
#include "app/introduction_screen.h"
#include "console/console.h"
#include "oscillator/master_oscillator.h"
#include "params/parameter_table.h"
#include "timedomain/vc2_screen.h"
#include "timedomain/vind_at_tspark.h"
#include "timedomain/vind_screen.h"
#include "valuesfile/values_file_reader.h"
#include "valuesfile/values_file_writer.h"

namespace quellor {

namespace {

enum class LoadChoice { Load, Skip, Quit };

LoadChoice askLoadQuestion(Console& console) {
  for (;;) {
    console.moveTo(20, 1);
    for (int i = 0; i < 3; ++i) console.writeLine(BlankLine);
    console.moveTo(20, 1);
    const std::string choice =
        firstCapital(console.readLine("Load a previously saved data file (Y/N) [N]"));
    if (choice.empty() || choice == "N") return LoadChoice::Skip;
    if (choice == "Q" || choice == "X") return LoadChoice::Quit;
    if (choice == "Y") return LoadChoice::Load;
  }
}

ScreenId masterOscillatorAnalysis(DesignState& state, Console& console, ValuesFileHost& host,
                                  bool showBannerFirst) {
  if (showBannerFirst) showBanner(console, state.titleLine);
  switch (askLoadQuestion(console)) {
    case LoadChoice::Quit:
      return ScreenId::Quit;
    case LoadChoice::Load: {
      const ReloadResult reload =
          readValuesFile(console, host.files, state.parameters, state.resonatorKindLetter);
      if (reload.isRunEnded) return ScreenId::Quit;
      if (reload.reloadFound) state.showPresentValue = true;
      break;
    }
    case LoadChoice::Skip:
      break;
  }
  showIntroductionScreen(console);
  runOscillatorAnalysis(state, console);
  return ScreenId::AnalysisMenu;
}

void clearMenuRow(Console& console) {
  console.moveTo(24, 1);
  console.write(BlankLine);
}

ScreenId dispatchMenuChoice(const std::string& choice, Console& console) {
  if (choice == "T") return ScreenId::VindScreen;
  if (choice == "F") return ScreenId::Spectrum;
  if (choice == "R") return ScreenId::Resonator;
  if (choice == "M") return ScreenId::MasterOscillatorWithBanner;
  if (choice == "C") return ScreenId::Vc2Screen;
  if (choice == "S") return ScreenId::SaveValues;
  if (choice == "V") return ScreenId::VindAtTspark;
  if (choice == "Q" || choice == "X") return ScreenId::Quit;
  // An unlisted letter, or Enter alone, clears the menu row and shows the menu
  // again.
  clearMenuRow(console);
  return ScreenId::AnalysisMenu;
}

// The report saved from one of the two menus: from the analysis menu without
// the resonator section (rows up to 8), from the resonator menu with it.
void saveValues(DesignState& state, Console& console, ValuesFileHost& host,
                std::int16_t lastReportRow) {
  const ValuesReportRecords records{state.parameters, state.figures, state.timeTable,
                                    state.spectrum, state.resonator};
  writeValuesFile(console, host, records, lastReportRow, state.valuesFileName,
                  state.defaultValuesFileName);
}

// A menu letter whose screen does not exist yet shows the menu again.
ScreenId screenNotBuiltYet(Console& console) {
  clearMenuRow(console);
  return ScreenId::AnalysisMenu;
}

}  // namespace

// The hub of the run: one letter, echoed, then Enter.
ScreenId analysisMenu(DesignState&, Console& console) {
  console.moveTo(24, 1);
  console.write("Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts)");
  console.write(" (T/F/R/M/C/S/V)? ");
  std::string choice;
  for (;;) {
    std::string key = console.pollKey();
    if (key.empty()) {
      console.waitForInput();
      continue;
    }
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (key == std::string(1, EnterKey)) return dispatchMenuChoice(choice, console);
    // Every other control key, and every key without a character (code 0
    // first), throws the choice away and starts the menu again.
    if (key < " ") {
      clearMenuRow(console);
      return ScreenId::AnalysisMenu;
    }
    if (key == " " || !choice.empty()) continue;
    choice = key;
    console.write(choice);
  }
}

namespace {

ScreenId runScreen(ScreenId screen, DesignState& state, Console& console, ValuesFileHost& host) {
  switch (screen) {
    case ScreenId::MasterOscillator:
      return masterOscillatorAnalysis(state, console, host, false);
    case ScreenId::MasterOscillatorWithBanner:
      return masterOscillatorAnalysis(state, console, host, true);
    case ScreenId::AnalysisMenu:
      return analysisMenu(state, console);
    case ScreenId::VindScreen:
      return showVindScreen(state, console);
    case ScreenId::Vc2Screen:
      return showVc2Screen(state, console);
    case ScreenId::VindAtTspark:
      return showVindAtTspark(state, console);
    case ScreenId::SaveValues:
      saveValues(state, console, host, Row::V0);
      // The menu again, as after a letter it does not know.
      clearMenuRow(console);
      return ScreenId::AnalysisMenu;
    case ScreenId::SaveValuesWithResonator:
      saveValues(state, console, host, Row::Vbase);
      return ScreenId::ResonatorMenu;
    case ScreenId::Spectrum:
    case ScreenId::Resonator:
    case ScreenId::ResonatorMenu:
      return screenNotBuiltYet(console);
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
  SystemFileStore files;
  SystemReportClock clock;
  ValuesFileHost host{files, clock};
  runScreenLoop(state, console, host, first);
}

void runProgram(DesignState& state, Console& console, ValuesFileHost& host) {
  console.clearScreen();
  state = DesignState{};
  showBanner(console, state.titleLine);
  buildParameterTable(state);
  runScreenLoop(state, console, host, ScreenId::MasterOscillator);
}

void runProgram(DesignState& state, Console& console) {
  SystemFileStore files;
  SystemReportClock clock;
  ValuesFileHost host{files, clock};
  runProgram(state, console, host);
}

}  // namespace quellor
