// Test helpers for the oscillator figures: the 1899 design, a variant with its
// roots found, and a check that a
// stored float reads as a figure given to a number of digits.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/design_state.h"
#include "oscillator/characteristic_roots.h"
#include "oscillator/circuit_figures.h"

namespace quellor::testing_support {

// A design state whose parameter rows all hold their 1899 values.
inline DesignState referenceDesign() {
  DesignState state;
  buildParameterTable(state);
  return state;
}

// The 1899 design with R1 and R2 changed, its figures computed and its
// characteristic roots found: ready for the transient solution.
inline DesignState designWithRoots(float R1ohms, float R2ohms) {
  DesignState state = referenceDesign();
  state.parameters.row(Row::R1).currentValue = R1ohms;
  state.parameters.row(Row::R2).currentValue = R2ohms;
  computeCircuitFigures(state);
  characteristicPolynomial(state);
  findCharacteristicRoots(state);
  return state;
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
