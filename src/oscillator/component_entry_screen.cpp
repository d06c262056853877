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

// A row asked through the entry dialog, or, when its value is known already,
// printed in its cell as the dialog would print an accepted answer.
void takeParameter(const EntryContext& entry, std::int16_t rowNumber, bool isKnown) {
  if (!isKnown) {
    enterParameter(entry, rowNumber);
    return;
  }
  const ParameterRow& row = entry.parameters.row(rowNumber);
  entry.console.moveTo(row.screenRow, row.screenColumn);
  writeUsing(entry.console, row.mask, {row.currentValue}, false);
}

void enterPrimary(const EntryContext& entry, CircuitFigures& figures, bool areKnown) {
  Console& console = entry.console;
  ParameterTable& parameters = entry.parameters;
  takeParameter(entry, Row::C1, areKnown);
  takeParameter(entry, Row::L1, areKnown);
  takeParameter(entry, Row::R1, areKnown);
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

// M and L2 until their coupling can be realized; known values that cannot be
// are refused as typed ones are, and asked.
void enterCoupling(const EntryContext& entry, CircuitFigures& figures, bool areKnown) {
  Console& console = entry.console;
  ParameterTable& parameters = entry.parameters;
  for (bool isKnown = areKnown;; isKnown = false) {
    takeParameter(entry, Row::M, isKnown);
    takeParameter(entry, Row::L2, isKnown);
    computeCoupling(parameters, figures);
    if (isCouplingRealizable(figures)) return;
    console.moveTo(22, 1);
    writeUsing(console, "Coupling not physically realizable:   k = #.###", {figures.k}, true);
    console.readLine("Press ENTER and repeat.");
  }
}

// C2 and Fos, again for as long as the user wants another C2; a known C2 is
// not questioned.
void enterSecondaryCapacitance(const EntryContext& entry, CircuitFigures& figures, bool isKnown) {
  Console& console = entry.console;
  ParameterTable& parameters = entry.parameters;
  for (;;) {
    takeParameter(entry, Row::C2, isKnown);
    console.moveTo(diagramRow(6), 57);
    computeSecondaryFrequency(parameters, figures);
    writeUsing(console, "<-#### Khz->", {figures.Fos}, false);
    if (isKnown) return;
    YesNo answer = YesNo::Neither;
    while (answer == YesNo::Neither) {
      clearRows(console, 20, 23);
      console.moveTo(20, 1);
      answer = yesNoAnswer(console.readLine("Do you want to change C2 (Y/N) [N]"));
    }
    if (answer == YesNo::No) return;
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

void enterCircuitComponents(const EntryContext& entry, CircuitFigures& figures,
                            bool areValuesKnown) {
  Console& console = entry.console;
  ParameterTable& parameters = entry.parameters;
  const bool areKnown = areValuesKnown;
  enterPrimary(entry, figures, areKnown);
  enterCoupling(entry, figures, areKnown);
  enterSecondaryCapacitance(entry, figures, areKnown);
  takeParameter(entry, Row::R2, areKnown);
  computeCriticalCoupling(parameters, figures);
  takeParameter(entry, Row::V0, areKnown);
  computeSupply(parameters, figures);
  console.moveTo(diagramRow(0), 23);
  console.write("->│ │<-");
  clearRows(console, 20, 23);
  console.moveTo(20, 1);
  console.writeLine("The analysis will be based on the circuit values given above.");
  console.writeLine("");
  takeParameter(entry, Row::BPS, areKnown);
  computePower(parameters, figures);
  // Without the BPS dialog the line above stays; the summary stands alone.
  if (areKnown) clearRows(console, 20, 23);
  showPowerSummary(console, figures);
}

}  // namespace quellor
