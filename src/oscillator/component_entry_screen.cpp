// The component entries over the introduction drawing: each group of circuit
// figures drawn as soon as its rows are known, the coupling refusal, the C2
// question and the power summary.
#include "oscillator/component_entry_screen.h"

#include <string>

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/number_output.h"
#include "oscillator/circuit_figures.h"
#include "params/entry_dialog.h"

namespace quellor {

namespace {

void clearDialogRows(Console& console) {
  clearRows(console, 20, 23);
  console.moveTo(20, 1);
}

void enterPrimary(Console& console, ParameterTable& parameters, bool ShowPresentValue,
                  CircuitFigures& figures) {
  enterParameter(console, parameters, ShowPresentValue, Row::C1);
  enterParameter(console, parameters, ShowPresentValue, Row::L1);
  enterParameter(console, parameters, ShowPresentValue, Row::R1);
  computePrimaryFigures(parameters, figures);
  console.moveTo(diagramRow(5), 32);
  writeUsing(console, "###.# QPri", {figures.QPri}, true);
  // Fop under the primary, with an arrow up to the label C1.
  console.moveTo(diagramRow(6), 30);
  writeUsing(console, "└─#### KHz─>", {figures.Fop}, false);
  console.moveTo(diagramRow(5), 30);
  console.write("│");
  console.moveTo(diagramRow(4), 30);
  console.write("│");
  console.moveTo(diagramRow(3), 27);
  console.write("<──┐");
}

// M and L2 until their coupling can be realized.
void enterCoupling(Console& console, ParameterTable& parameters, bool ShowPresentValue,
                   CircuitFigures& figures) {
  for (;;) {
    enterParameter(console, parameters, ShowPresentValue, Row::M);
    enterParameter(console, parameters, ShowPresentValue, Row::L2);
    computeCoupling(parameters, figures);
    if (isCouplingRealizable(figures)) return;
    console.moveTo(22, 1);
    writeUsing(console, "Coupling not physically realizable:   k = #.###", {figures.k}, true);
    console.readLine("Press ENTER and repeat.");
  }
}

// C2 and Fos, again for as long as the user wants another C2.
void enterSecondaryCapacitance(Console& console, ParameterTable& parameters, bool ShowPresentValue,
                               CircuitFigures& figures) {
  for (;;) {
    enterParameter(console, parameters, ShowPresentValue, Row::C2);
    console.moveTo(diagramRow(6), 57);
    computeSecondaryFrequency(parameters, figures);
    writeUsing(console, "<-#### Khz->", {figures.Fos}, false);
    std::string answer;
    do {
      clearDialogRows(console);
      answer = firstCapital(console.readLine("Do you want to change C2 (Y/N) [N]"));
      if (answer.empty()) rememberLetter(answer, 'N');
    } while (answer != "Y" && answer != "N");
    if (answer == "N") return;
  }
}

void showPowerSummary(Console& console, const CircuitFigures& figures) {
  const CircuitFigures& f = figures;
  console.moveTo(diagramRow(5), 1);
  writeUsing(console, "####", {f.powerShown}, false);
  console.moveTo(diagramRow(6), 3);
  console.write(f.powerUnit);

  console.moveTo(20, 1);
  console.write("The power delivered to the oscillator");
  writeUsing(console, " (at N =##### BPS) is #### \\\\.",
             {f.breaksPerSecond, f.powerShown, f.powerUnit}, true);
  console.writeLine("This is the desired KVA rating for the power transformer.");
  console.write("(This assumes resonant charging, so that the spark gap arc");
  console.writeLine(" is not a factor.)");
  console.writeLine("Press any key to continue ...");
  console.waitAnyKey();
}

}  // namespace

void enterCircuitComponents(Console& console, ParameterTable& parameters, bool ShowPresentValue,
                            CircuitFigures& figures) {
  enterPrimary(console, parameters, ShowPresentValue, figures);
  enterCoupling(console, parameters, ShowPresentValue, figures);
  enterSecondaryCapacitance(console, parameters, ShowPresentValue, figures);
  enterParameter(console, parameters, ShowPresentValue, Row::R2);
  computeCriticalCoupling(parameters, figures);
  enterParameter(console, parameters, ShowPresentValue, Row::V0);
  computeSupply(parameters, figures);
  console.moveTo(diagramRow(0), 23);
  console.write("->│ │<-");
  clearDialogRows(console);
  console.writeLine("The analysis will be based on the circuit values given above.");
  console.writeLine("");
  enterParameter(console, parameters, ShowPresentValue, Row::BPS);
  computePower(parameters, figures);
  showPowerSummary(console, figures);
}

}  // namespace quellor
