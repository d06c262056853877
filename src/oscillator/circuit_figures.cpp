// Coupled-circuit figures from the parameter rows, and the screens on which the
// components are entered and the secondary circuit is shown.
#include "oscillator/circuit_figures.h"

#include <cmath>
#include <string>

#include "app/design_state.h"
#include "console/console.h"
#include "console/number_format.h"
#include "console/numerics.h"
#include "oscillator/characteristic_roots.h"
#include "params/entry_dialog.h"

namespace quellor {

namespace {

// 1/(2 pi) scaled from Hz to KHz, as the drawing has always used it: about
// 0.03 % above the exact resonant frequency.
constexpr float frequencyFactor = 0.0001592f;
// Couplings from here up cannot be wound: the coils would have to share all flux.
constexpr float couplingLimit = 0.99f;
constexpr float picofaradsPerFarad = 1E+12f;
// Half C V^2 with V in KV, in KW: the 1/2, the 1000^2 and the 1/1000 together.
constexpr float powerFactor = 0.002f;

double rowValue(const DesignState& state, std::int16_t row) {
  return static_cast<double>(state.parameters.row(row).currentValue);
}

}  // namespace

void computePrimaryFigures(DesignState& state) {
  CircuitFigures& f = state.figures;
  f.C1farads = roundToFloat(rowValue(state, Row::C1) / 1000000.0);
  f.L1henries = roundToFloat(rowValue(state, Row::L1) / 1000000.0);
  f.R1ohms = roundToFloat(rowValue(state, Row::R1));
  const double C1 = f.C1farads;
  const double L1 = f.L1henries;
  const double R1 = f.R1ohms;
  f.QPri = roundToFloat(std::sqrt(L1 / C1) / R1);
  f.Fop = roundToFloat(static_cast<double>(frequencyFactor) / std::sqrt(L1 * C1));
}

void computeCoupling(DesignState& state) {
  CircuitFigures& f = state.figures;
  f.Mhenries = roundToFloat(rowValue(state, Row::M) / 1000000.0);
  f.L2henries = roundToFloat(rowValue(state, Row::L2) / 1000.0);
  const double L1 = f.L1henries;
  const double L2 = f.L2henries;
  f.L1L2 = roundToFloat(L1 * L2);
  // The square root of the stored product is part of k's own formula: it is
  // not stored on its own.
  const double M = f.Mhenries;
  const double L1L2 = f.L1L2;
  f.k = roundToFloat(M / std::sqrt(L1L2));
}

void computeSecondaryFrequency(DesignState& state) {
  CircuitFigures& f = state.figures;
  f.C2farads = roundToFloat(rowValue(state, Row::C2) / static_cast<double>(picofaradsPerFarad));
  const double L2 = f.L2henries;
  const double C2 = f.C2farads;
  f.L2C2 = roundToFloat(L2 * C2);
  const double L2C2 = f.L2C2;
  f.Fos = roundToFloat(static_cast<double>(frequencyFactor) / std::sqrt(L2C2));
}

void computeCriticalCoupling(DesignState& state) {
  CircuitFigures& f = state.figures;
  f.R2ohms = roundToFloat(rowValue(state, Row::R2));
  const double C1 = f.C1farads;
  const double C2 = f.C2farads;
  const double R1 = f.R1ohms;
  const double R2 = f.R2ohms;
  f.C1C2 = roundToFloat(C1 * C2);
  f.R1R2 = roundToFloat(R1 * R2);
  const double L1L2 = f.L1L2;
  const double C1C2 = f.C1C2;
  const double R1R2 = f.R1R2;
  f.kc = roundToFloat(std::sqrt(R1R2 / std::sqrt(L1L2 / C1C2)));
}

void computeSupply(DesignState& state) {
  state.figures.V0kilovolts = roundToFloat(rowValue(state, Row::V0));
}

void computePower(DesignState& state) {
  CircuitFigures& f = state.figures;
  f.breaksPerSecond = roundToFloat(rowValue(state, Row::BPS));
  const double bps = f.breaksPerSecond;
  const double C1 = f.C1farads;
  const double V0 = f.V0kilovolts;
  f.powerKW = roundToFloat(bps * C1 * V0 * V0 / static_cast<double>(powerFactor));
  const double power = f.powerKW;
  if (f.powerKW < 1.0f) {
    f.powerShown = roundToFloat(power * 1000.0);
    f.powerUnit = "W ";
  } else {
    f.powerShown = f.powerKW;
    f.powerUnit = "KW";
  }
}

void computeCircuitFigures(DesignState& state) {
  computePrimaryFigures(state);
  computeCoupling(state);
  computeSecondaryFrequency(state);
  computeCriticalCoupling(state);
  computeSupply(state);
  computePower(state);
}

bool isCouplingRealizable(const CircuitFigures& figures) { return figures.k < couplingLimit; }

// ---------------------------------------------------------------------------
// Screens

namespace {

constexpr std::int16_t top(int offset) { return static_cast<std::int16_t>(DiagramTopRow + offset); }

void clearDialogRows(Console& console) {
  console.moveTo(20, 1);
  for (int i = 0; i < 4; ++i) console.writeLine(BlankLine);
  console.moveTo(20, 1);
}

void enterPrimary(DesignState& state, Console& console) {
  enterParameter(state, console, Row::C1);
  enterParameter(state, console, Row::L1);
  enterParameter(state, console, Row::R1);
  computePrimaryFigures(state);
  console.moveTo(top(5), 32);
  writeUsing(console, "###.# QPri", {state.figures.QPri}, true);
  // Fop under the primary, with an arrow up to the label C1.
  console.moveTo(top(6), 30);
  writeUsing(console, "└─#### KHz─>", {state.figures.Fop}, false);
  console.moveTo(top(5), 30);
  console.write("│");
  console.moveTo(top(4), 30);
  console.write("│");
  console.moveTo(top(3), 27);
  console.write("<──┐");
}

// M and L2 until their coupling can be realized.
void enterCoupling(DesignState& state, Console& console) {
  for (;;) {
    enterParameter(state, console, Row::M);
    enterParameter(state, console, Row::L2);
    computeCoupling(state);
    if (isCouplingRealizable(state.figures)) return;
    console.moveTo(22, 1);
    writeUsing(console, "Coupling not physically realizable:   k = #.###", {state.figures.k}, true);
    console.readLine("Press ENTER and repeat.");
  }
}

// C2 and Fos, again for as long as the user wants another C2.
void enterSecondaryCapacitance(DesignState& state, Console& console) {
  for (;;) {
    enterParameter(state, console, Row::C2);
    console.moveTo(top(6), 57);
    computeSecondaryFrequency(state);
    writeUsing(console, "<-#### Khz->", {state.figures.Fos}, false);
    std::string answer;
    do {
      clearDialogRows(console);
      answer = firstCapital(console.readLine("Do you want to change C2 (Y/N) [N]"));
      if (answer.empty()) answer = "N";
    } while (answer != "Y" && answer != "N");
    if (answer == "N") return;
  }
}

void showPowerSummary(DesignState& state, Console& console) {
  const CircuitFigures& f = state.figures;
  console.moveTo(top(5), 1);
  writeUsing(console, "####", {f.powerShown}, false);
  console.moveTo(top(6), 3);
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

void enterCircuitComponents(DesignState& state, Console& console) {
  enterPrimary(state, console);
  enterCoupling(state, console);
  enterSecondaryCapacitance(state, console);
  enterParameter(state, console, Row::R2);
  computeCriticalCoupling(state);
  enterParameter(state, console, Row::V0);
  computeSupply(state);
  console.moveTo(top(0), 23);
  console.write("->│ │<-");
  clearDialogRows(console);
  console.writeLine("The analysis will be based on the circuit values given above.");
  console.writeLine("");
  enterParameter(state, console, Row::BPS);
  computePower(state);
  showPowerSummary(state, console);
}

void showSecondaryScreen(DesignState& state, Console& console) {
  console.clearScreen();
  // Results computed for earlier values no longer belong to this design.
  state.timeTable.usefulPeak = 0;
  state.spectrum.spectrumMax = 0;
  state.timeTable.vc2Peak = 0;

  const CircuitFigures& f = state.figures;
  const double L2 = f.L2henries;
  const double C2 = f.C2farads;
  console.writeLine("   During the energy interplay, the Secondary looks like:");
  console.writeLine("               ┌───────/\\/\\/\\/\\───────┐");
  console.writeLine("               │          R2          │");
  writeUsing(console, "              (         #### ohms     │", {f.R2ohms}, true);
  console.writeLine("              (   L2                  │");
  writeUsing(console, "              (  #### mh      C2   ───┴───", {roundToFloat(L2 * 1000.0)},
             true);
  writeUsing(console, "               │           #### pf ───┬───",
             {roundToFloat(C2 * static_cast<double>(picofaradsPerFarad))}, true);
  console.writeLine("      +        .                      │");
  console.writeLine("             .   .                    │");
  console.writeLine("     Vind   .     .                   │");
  console.writeLine("             . ~ .        I2          │");
  console.writeLine("      -        .         <───         │");
  console.writeLine("               │                      │");
  console.writeLine("               └──────────────────────┘");

  characteristicPolynomial(state);
  console.moveTo(3, 45);
  writeUsing(console, "Coefficient of coupling  k =.####", {f.k}, false);
  console.moveTo(4, 45);
  writeUsing(console, "                       (kc =.####)", {f.kc}, false);
}

}  // namespace quellor
