// The secondary circuit as the energy interplay sees it, with k and kc, and the
// warning beside it when the oscillation is doubtful.
#include "oscillator/secondary_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/number_output.h"
#include "exact/exact_check.h"
#include "numbers/number_mask.h"
#include "numbers/numerics.h"
#include "numbers/units.h"
#include "oscillator/circuit_figures.h"

namespace quellor {

// Clears everything, so it has to run before the two warnings, which are written around the
// drawing it leaves.
void showSecondaryScreen(Console& console, const CircuitFigures& f) {
  console.clearScreen();
  // Widened to double so that each conversion below is rounded to a float only once, for display:
  // an L2 of 0.025 H is shown as 25 mh.
  const double L2 = double(f.L2henries);
  const double C2 = double(f.C2farads);
  console.writeLine("   During the energy interplay, the Secondary looks like:");
  console.writeLine("               ┌───────/\\/\\/\\/\\───────┐");
  console.writeLine("               │          R2          │");
  writeUsing(console, "              (         #### ohms     │", {f.R2ohms}, true);
  console.writeLine("              (   L2                  │");
  writeUsing(console, "              (  #### mh      C2   ───┴───",
             {roundToFloat(L2 * millihenriesPerHenry)}, true);
  writeUsing(console, "               │           #### pf ───┬───",
             {roundToFloat(C2 * static_cast<double>(picofaradsPerFarad))}, true);
  console.writeLine("      +        .                      │");
  console.writeLine("             .   .                    │");
  console.writeLine("     Vind   .     .                   │");
  console.writeLine("             . ~ .        I2          │");
  console.writeLine("      -        .         <───         │");
  console.writeLine("               │                      │");
  console.writeLine("               └──────────────────────┘");

  console.moveTo(3, 45);
  writeUsing(console, "Coefficient of coupling  k =.####", {f.k}, false);
  console.moveTo(4, 45);
  writeUsing(console, "                       (kc =.####)", {f.kc}, false);
}

void showExactCheckWarning(Console& console, const exact::ExactCircuitCheck& check,
                           bool isExactCircuitInForce) {
  // The check decides whether there is anything to say. An empty list returns before the cursor is
  // touched.
  const std::vector<std::string> lines =
      exact::exactCheckWarningLines(check, ExactWarningWidth, isExactCircuitInForce);
  if (lines.empty()) return;
  const CursorPosition resume = console.cursor();
  // Lines go on rows 20, 21 and 22. A fourth would fall on row 23, where the search question is
  // asked, so it is dropped.
  std::int16_t row = 20;
  for (const std::string& line : lines) {
    if (row > 22) break;
    console.moveTo(row, 1);
    console.write(line);
    ++row;
  }
  // The column is capped at 80, so a cursor resting past the last column, say at 81, goes back to
  // 80.
  console.moveTo(static_cast<std::int16_t>(resume.row),
                 static_cast<std::int16_t>(std::min(resume.column, 80)));
}

// chooseModes clears oscillatory when either root pair has a zero imaginary part, and then takes
// frequencies and damping from the approximate modes.
void showTransientWarnings(Console& console, const OscillatorSolution& solution) {
  if (solution.oscillatory) return;
  // Beside the secondary drawing, which ends at column 42.
  console.moveTo(6, 45);
  console.writeLine("--- Either the RF coupling is too");
  console.moveTo(7, 45);
  console.writeLine("tight, or losses are excessive,");
  console.moveTo(8, 45);
  console.writeLine("or Fop and Fos are too far apart.");
  // Rows 9 to 12 are left free because the search writes its heading and range entries there, from
  // the same column.
  console.moveTo(14, 45);
  console.write("** Oscillations are doubtful **");
  // Row 19 lies between the closing remarks on rows 16 to 18 and the exact-check warning from row
  // 20.
  console.moveTo(19, 20);
  console.writeLine("* Solution is only approximate *");
}

}  // namespace quellor
