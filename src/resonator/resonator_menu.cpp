// The resonator menu: end, master oscillator, save, analysis menu or again.
#include "resonator/resonator_menu.h"

#include <string>

#include "console/console.h"

namespace quellor {

// Maps one typed answer to the next screen without looping: an unlisted letter returns this menu's
// own id, leaving the repeat to the caller.
ScreenId resonatorMenu(Console& console) {
  blankRow(console, 24);
  console.moveTo(24, 1);
  const std::string answer =
      console.readLine("Exit / Master Osc / Resonator / Save Values / RePeat (X/M/R/S/P) [R]");
  // Enter alone becomes R here, so firstCapital is never given an empty string.
  const std::string letter = answer.empty() ? std::string("R") : firstCapital(answer);
  // Q also quits, though the prompt offers only X.
  if (letter == "X" || letter == "Q") return ScreenId::Quit;
  if (letter == "M") return ScreenId::MasterOscillatorWithBanner;
  if (letter == "S") return ScreenId::SaveValuesWithResonator;
  if (letter == "P") return ScreenId::AnalysisMenu;
  if (letter == "R") return ScreenId::Resonator;
  return ScreenId::ResonatorMenu;
}

}  // namespace quellor
