// The warnings beside the secondary drawing: for a design whose roots do not
// both oscillate, and for one whose Vind is more than 5 % off the exact circuit.
#include "oscillator/secondary_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "exact/exact_check.h"
#include "numbers/numerics.h"
#include "oscillator/master_oscillator.h"
#include "oscillator/transient_solution.h"
#include "oscillator/vind_evaluation.h"
#include "support/quoted_figures.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::designWithRoots;
using testing_support::screenRow;
using testing_support::ScriptedKeys;

OscillatorSolution solvedDesign(float R1ohms, float R2ohms) {
  const MasterOscillatorAnalysis design = designWithRoots(R1ohms, R2ohms);
  return transientSolution(design.figures, design.polynomial, design.roots);
}

TEST(TransientWarnings, DoubtfulOscillationIsWarnedBesideTheDrawing) {
  const OscillatorSolution solution = solvedDesign(100, 10);
  ScriptedKeys keys;
  Console console(keys);
  showTransientWarnings(console, solution);
  EXPECT_FALSE(solution.oscillatory);
  EXPECT_EQ(solution.alpha1, 735546.438f);
  const std::string warningColumn(44, ' ');
  EXPECT_EQ(console.rowText(6), screenRow(warningColumn + "--- Either the RF coupling is too"));
  EXPECT_EQ(console.rowText(7), screenRow(warningColumn + "tight, or losses are excessive,"));
  EXPECT_EQ(console.rowText(8), screenRow(warningColumn + "or Fop and Fos are too far apart."));
  EXPECT_EQ(console.rowText(14), screenRow(warningColumn + "** Oscillations are doubtful **"));
  EXPECT_EQ(console.rowText(19),
            screenRow(std::string(19, ' ') + "* Solution is only approximate *"));
  EXPECT_EQ(console.cursor(), (CursorPosition{20, 1}));
  for (int row : {1, 5, 9, 13, 15, 18, 20}) EXPECT_EQ(console.rowText(row), screenRow(""));
}

TEST(TransientWarnings, OscillatingDesignLeavesTheScreenAlone) {
  const OscillatorSolution solution = solvedDesign(8, 45);
  ScriptedKeys keys;
  Console console(keys);
  showTransientWarnings(console, solution);
  EXPECT_TRUE(solution.oscillatory);
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(console.rowText(row), screenRow(""));
}

}  // namespace
}  // namespace quellor
