// Test helpers for the oscillator figures: the 1899 design, a variant with its
// roots found, and a check that a
// stored float reads as a figure given to a number of digits.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "oscillator/characteristic_roots.h"
#include "oscillator/circuit_figures.h"
#include "oscillator/oscillator_records.h"
#include "params/parameter_table.h"

namespace quellor::testing_support {

// Parameter rows that all hold their 1899 values.
inline ParameterTable referenceDesign() { return buildParameterTable(); }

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
