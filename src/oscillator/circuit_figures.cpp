// Coupled-circuit figures from the parameter rows. Pure: no I/O.
#include "oscillator/circuit_figures.h"

#include <cmath>
#include <string>

#include "numbers/numerics.h"
#include "numbers/units.h"

namespace quellor {

namespace {

// 1/(2 pi) scaled from Hz to KHz, as the drawing has always used it: about
// 0.03 % above the exact resonant frequency.
constexpr float frequencyFactor = 0.0001592f;
// Couplings from here up cannot be wound: the coils would have to share all flux.
constexpr float couplingLimit = 0.99f;
// Half C V^2 with V in KV, in KW: the 1/2, the 1000^2 and the 1/1000 together.
constexpr float powerFactor = 0.002f;

double rowValue(const ParameterTable& parameters, std::int16_t row) {
  return static_cast<double>(parameters.row(row).currentValue);
}

}  // namespace

void computePrimaryFigures(const ParameterTable& parameters, CircuitFigures& f) {
  f.C1farads = roundToFloat(rowValue(parameters, Row::C1) / 1000000.0);
  f.L1henries = roundToFloat(rowValue(parameters, Row::L1) / 1000000.0);
  f.R1ohms = roundToFloat(rowValue(parameters, Row::R1));
  const double C1 = double(f.C1farads);
  const double L1 = double(f.L1henries);
  const double R1 = double(f.R1ohms);
  f.QPri = roundToFloat(std::sqrt(L1 / C1) / R1);
  f.Fop = roundToFloat(static_cast<double>(frequencyFactor) / std::sqrt(L1 * C1));
}

void computeCoupling(const ParameterTable& parameters, CircuitFigures& f) {
  f.Mhenries = roundToFloat(rowValue(parameters, Row::M) / 1000000.0);
  f.L2henries = roundToFloat(rowValue(parameters, Row::L2) / millihenriesPerHenry);
  const double L1 = double(f.L1henries);
  const double L2 = double(f.L2henries);
  f.L1L2 = roundToFloat(L1 * L2);
  // The square root of the stored product is part of k's own formula: it is
  // not stored on its own.
  const double M = double(f.Mhenries);
  const double L1L2 = double(f.L1L2);
  f.k = roundToFloat(M / std::sqrt(L1L2));
}

void computeSecondaryFrequency(const ParameterTable& parameters, CircuitFigures& f) {
  f.C2farads =
      roundToFloat(rowValue(parameters, Row::C2) / static_cast<double>(picofaradsPerFarad));
  const double L2 = double(f.L2henries);
  const double C2 = double(f.C2farads);
  f.L2C2 = roundToFloat(L2 * C2);
  const double L2C2 = double(f.L2C2);
  f.Fos = roundToFloat(static_cast<double>(frequencyFactor) / std::sqrt(L2C2));
}

void computeCriticalCoupling(const ParameterTable& parameters, CircuitFigures& f) {
  f.R2ohms = roundToFloat(rowValue(parameters, Row::R2));
  const double C1 = double(f.C1farads);
  const double C2 = double(f.C2farads);
  const double R1 = double(f.R1ohms);
  const double R2 = double(f.R2ohms);
  f.C1C2 = roundToFloat(C1 * C2);
  f.R1R2 = roundToFloat(R1 * R2);
  const double L1L2 = double(f.L1L2);
  const double C1C2 = double(f.C1C2);
  const double R1R2 = double(f.R1R2);
  f.kc = roundToFloat(std::sqrt(R1R2 / std::sqrt(L1L2 / C1C2)));
}

void computeSupply(const ParameterTable& parameters, CircuitFigures& f) {
  f.V0kilovolts = roundToFloat(rowValue(parameters, Row::V0));
}

void computePower(const ParameterTable& parameters, CircuitFigures& f) {
  f.breaksPerSecond = roundToFloat(rowValue(parameters, Row::BPS));
  const double bps = double(f.breaksPerSecond);
  const double C1 = double(f.C1farads);
  const double V0 = double(f.V0kilovolts);
  f.powerKW = roundToFloat(bps * C1 * V0 * V0 / static_cast<double>(powerFactor));
  const double power = double(f.powerKW);
  if (f.powerKW < 1.0f) {
    f.powerShown = roundToFloat(power * 1000.0);
    f.powerUnit = "W ";
  } else {
    f.powerShown = f.powerKW;
    f.powerUnit = "KW";
  }
}

CircuitFigures computeCircuitFigures(const ParameterTable& parameters) {
  CircuitFigures figures;
  computePrimaryFigures(parameters, figures);
  computeCoupling(parameters, figures);
  computeSecondaryFrequency(parameters, figures);
  computeCriticalCoupling(parameters, figures);
  computeSupply(parameters, figures);
  computePower(parameters, figures);
  return figures;
}

bool isCouplingRealizable(const CircuitFigures& figures) { return figures.k < couplingLimit; }

exact::LumpedCircuit lumpedCircuitOf(const CircuitFigures& figures) {
  exact::LumpedCircuit c;
  c.C1farads = double(figures.C1farads);
  c.L1henries = double(figures.L1henries);
  c.R1ohms = double(figures.R1ohms);
  c.Mhenries = double(figures.Mhenries);
  c.L2henries = double(figures.L2henries);
  c.C2farads = double(figures.C2farads);
  c.R2ohms = double(figures.R2ohms);
  c.V0kilovolts = double(figures.V0kilovolts);
  return c;
}

}  // namespace quellor
