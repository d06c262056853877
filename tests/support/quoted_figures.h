// Test helpers for the oscillator figures: the 1899 design, a variant with its
// roots found, and a check that a
// stored float reads as a figure given to a number of digits.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exact/exact_circuit.h"
#include "oscillator/characteristic_roots.h"
#include "oscillator/circuit_figures.h"
#include "oscillator/oscillator_records.h"
#include "params/parameter_table.h"

namespace quellor::testing_support {

// Parameter rows that all hold their 1899 values.
inline ParameterTable referenceDesign() { return buildParameterTable(); }

// Rows of the 1899 design changed, each to a value in the row's own unit.
using RowChanges = std::vector<std::pair<std::int16_t, float>>;

inline ParameterTable designWithRows(const RowChanges& changes) {
  ParameterTable parameters = referenceDesign();
  for (const auto& [row, value] : changes) parameters.row(row).currentValue = value;
  return parameters;
}

// A coil tuned as builders wind them, where the model is furthest off the
// exact circuit: Fop = Fos = 205.5 KHz, k 0.12, QPri 6.
inline const RowChanges tunedWorstRows{{Row::C1, 0.02f}, {Row::L1, 30}, {Row::R1, 6.45f},
                                       {Row::M, 113.8f}, {Row::L2, 30}, {Row::C2, 20},
                                       {Row::R2, 200}};

// The rows' component values in SI units, converted here from the rows and
// not through the program's figures.
inline exact::LumpedCircuit circuitOfRows(const ParameterTable& parameters) {
  const auto value = [&parameters](std::int16_t row) {
    return double(parameters.row(row).currentValue);
  };
  exact::LumpedCircuit c;
  c.C1farads = value(Row::C1) / 1e6;
  c.L1henries = value(Row::L1) / 1e6;
  c.R1ohms = value(Row::R1);
  c.Mhenries = value(Row::M) / 1e6;
  c.L2henries = value(Row::L2) / 1e3;
  c.C2farads = value(Row::C2) / 1e12;
  c.R2ohms = value(Row::R2);
  c.V0kilovolts = value(Row::V0);
  return c;
}

// The 1899 design with R1 and R2 changed, its figures computed and its
// characteristic roots found: ready for the transient solution.
inline MasterOscillatorAnalysis designWithRoots(float R1ohms, float R2ohms) {
  ParameterTable parameters = referenceDesign();
  parameters.row(Row::R1).currentValue = R1ohms;
  parameters.row(Row::R2).currentValue = R2ohms;
  MasterOscillatorAnalysis design;
  design.figures = computeCircuitFigures(parameters);
  design.polynomial = characteristicPolynomial(design.figures);
  design.roots = findCharacteristicRoots(design.polynomial);
  return design;
}

// True when the value rounds to the quoted figure at the quoted figure's last
// digit ("2.648", "805405", "3.32375E-07", "-0.14309").
inline ::testing::AssertionResult readsAs(double value, std::string_view quoted) {
  const std::string text(quoted);
  const std::size_t ePos = text.find_first_of("eE");
  const std::string mantissa = text.substr(0, ePos);
  const int exponent = ePos == std::string::npos ? 0 : std::atoi(text.c_str() + ePos + 1);
  const std::size_t point = mantissa.find('.');
  const int decimals =
      point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const double unit = std::pow(10.0, exponent - decimals);
  const double target = std::strtod(text.c_str(), nullptr);
  if (std::fabs(value - target) <= 0.5 * unit * (1 + 1e-9)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << value << " does not read as " << quoted;
}

}  // namespace quellor::testing_support
