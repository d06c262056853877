// The analysis menu: the hub every display returns to.
#include "app/analysis_menu.h"

#include <cctype>
#include <string>

#include "console/console.h"

namespace quellor {

namespace {

ScreenId dispatchMenuChoice(const std::string& choice, Console& console) {
  if (choice == "T") return ScreenId::Vind;
  if (choice == "F") return ScreenId::Spectrum;
  if (choice == "R") return ScreenId::Resonator;
  if (choice == "M") return ScreenId::MasterOscillatorWithBanner;
  if (choice == "C") return ScreenId::Vc2;
  if (choice == "S") return ScreenId::SaveValues;
  if (choice == "V") return ScreenId::VindAtTspark;
  if (choice == "E") return ScreenId::ExactComparison;
  if (choice == "A") return ScreenId::ExactCircuitSwitch;
  if (choice == "G") return ScreenId::Geometry;
  if (choice == "P") return ScreenId::Supply;
  if (choice == "Q" || choice == "X") return ScreenId::Quit;
  // An unlisted letter, or Enter alone, clears the menu row and shows the menu
  // again.
  blankRow(console, 24);
  return ScreenId::AnalysisMenu;
}

}  // namespace

// The hub of the run: one letter, echoed, then Enter.
ScreenId analysisMenu(Console& console) {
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
      blankRow(console, 24);
      return ScreenId::AnalysisMenu;
    }
    if (key == " " || !choice.empty()) continue;
    choice = key;
    console.write(choice);
  }
}

}  // namespace quellor
