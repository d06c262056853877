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

void enterPrimary(const EntryContext& entry, CircuitFigures& figures, const GivenRows& given) {
  Console& console = entry.console;
  ParameterTable& parameters = entry.parameters;
  enterParameterUnlessGiven(entry, given, Row::C1);
  enterParameterUnlessGiven(entry, given, Row::L1);
  enterParameterUnlessGiven(entry, given, Row::R1);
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
void enterCoupling(const EntryContext& entry, CircuitFigures& figures, GivenRows& given) {
  Console& console = entry.console;
  ParameterTable& parameters = entry.parameters;
  for (;;) {
    enterParameterUnlessGiven(entry, given, Row::M);
    enterParameterUnlessGiven(entry, given, Row::L2);
    computeCoupling(parameters, figures);
    if (isCouplingRealizable(figures)) return;
    // Given values that cannot be built are asked for, or the loop would
    // never end.
    given.reset(static_cast<std::size_t>(Row::M));
    given.reset(static_cast<std::size_t>(Row::L2));
    console.moveTo(22, 1);
    writeUsing(console, "Coupling not physically realizable:   k = #.###", {figures.k}, true);
    console.readLine("Press ENTER and repeat.");
  }
}

// C2 and Fos, again for as long as the user wants another C2.
void enterSecondaryCapacitance(const EntryContext& entry, CircuitFigures& figures,
                               const GivenRows& given) {
  Console& console = entry.console;
  ParameterTable& parameters = entry.parameters;
  for (;;) {
    enterParameterUnlessGiven(entry, given, Row::C2);
    console.moveTo(diagramRow(6), 57);
    computeSecondaryFrequency(parameters, figures);
    writeUsing(console, "<-#### Khz->", {figures.Fos}, false);
    if (given.test(static_cast<std::size_t>(Row::C2))) return;
    std::string answer;
    do {
      clearRows(console, 20, 23);
      console.moveTo(20, 1);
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

void enterCircuitComponents(const EntryContext& entry, CircuitFigures& figures, GivenRows given) {
  Console& console = entry.console;
  ParameterTable& parameters = entry.parameters;
  enterPrimary(entry, figures, given);
  enterCoupling(entry, figures, given);
  enterSecondaryCapacitance(entry, figures, given);
  enterParameterUnlessGiven(entry, given, Row::R2);
  computeCriticalCoupling(parameters, figures);
  enterParameterUnlessGiven(entry, given, Row::V0);
  computeSupply(parameters, figures);
  console.moveTo(diagramRow(0), 23);
  console.write("->│ │<-");
  clearRows(console, 20, 23);
  console.moveTo(20, 1);
  console.writeLine("The analysis will be based on the circuit values given above.");
  console.writeLine("");
  enterParameterUnlessGiven(entry, given, Row::BPS);
  computePower(parameters, figures);
  showPowerSummary(console, figures);
}

}  // namespace quellor
