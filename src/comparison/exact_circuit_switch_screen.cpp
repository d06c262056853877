// The page of the exact-circuit switch.
#include "comparison/exact_circuit_switch_screen.h"

#include "console/console.h"

namespace quellor {

// Clears the screen and writes one of two pages, chosen by isExactCircuitInForce, then a closing
// part that both share. It only reports: both flags come from the caller, nothing is switched or
// computed here, and no key is awaited, so the cursor stays below the text for whatever the caller
// shows next.
void showExactCircuitSwitchScreen(Console& console, bool isExactCircuitInForce, bool isAvailable) {
  console.clearScreen();
  if (isExactCircuitInForce) {
    console.writeLine("    THE EXACT CIRCUIT IS IN FORCE");
    console.writeLine("");
    console.writeLine(
        "T, C and V, the spectrum F, the spark-duration search, the resonator's drive");
    console.writeLine(
        "from Vind (R) and the saved report (S) now use the exact solution of the same");
    console.writeLine("lumped circuit: C1, L1, R1, M, L2, C2, R2 and V0 solved exactly, with no");
    console.writeLine("approximation of its two modes. Each screen it changes says so.");
    // Asked only on the page for the exact circuit: once the model is in force there is nothing to
    // stand in for. The extra lines push the closing part down by three rows.
    if (!isAvailable) {
      console.writeLine("");
      console.writeLine("These values have no exact solution of four distinct modes: the model's");
      console.writeLine("figures stand in for them until the values change.");
    }
  } else {
    console.writeLine("    THE MODEL'S FIGURES ARE IN FORCE AGAIN");
    console.writeLine("");
    console.writeLine("T, C, V, F, the spark-duration search, the resonator's drive and the saved");
    console.writeLine("report use the model's two damped modes again, as before A was pressed.");
  }
  console.writeLine("");
  console.writeLine("Vind(t), VC2(t) and the spectrum are computed again before they are saved;");
  console.writeLine("the spark-duration search is offered again with the next analysis (M).");
  console.writeLine("A at the analysis menu switches again; E sets the model beside the exact.");
}

}  // namespace quellor
