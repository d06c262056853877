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

struct WarnedDesign {
  std::string name;
  testing_support::RowChanges changes;
  std::string sizeLine;  // empty: no warning
};

TEST(ExactCheckWarning, ShowsTheErrorInWholePercentAndWhichSideIsHigher) {
  const std::vector<WarnedDesign> designs{
      {"1899, 2.2 % off", {}, ""},
      // The model's Vind(0) is 910 KV against 806: the exact circuit is lower.
      {"R1 30 R2 10", {{Row::R1, 30}, {Row::R2, 10}}, "Exact circuit: Vind 19 % lower;"},
      // Fop = Fos = 205.5 KHz, k 0.12, QPri 6: 219.2 KV against 269.4 exact.
      {"tuned", testing_support::tunedWorstRows, "Exact circuit: Vind 19 % higher;"},
  };
  const std::string warningColumn(44, ' ');
  for (const WarnedDesign& design : designs) {
    SCOPED_TRACE(design.name);
    const MasterOscillatorAnalysis analysis =
        analyseMasterOscillator(testing_support::designWithRows(design.changes));
    ScriptedKeys keys;
    Console console(keys);
    showExactCheckWarning(console, analysis.exactCheck);
    if (design.sizeLine.empty()) {
      for (int row = 1; row <= 24; ++row) EXPECT_EQ(console.rowText(row), screenRow(""));
      continue;
    }
    EXPECT_EQ(console.rowText(13), screenRow(warningColumn + design.sizeLine));
    EXPECT_EQ(console.rowText(15), screenRow(warningColumn + "E at the analysis menu shows both."));
    for (int row = 1; row <= 24; ++row) {
      if (row != 13 && row != 15) {
        EXPECT_EQ(console.rowText(row), screenRow(""));
      }
    }
  }
}

TEST(ExactCheckWarning, HugeErrorStaysInsideColumnEighty) {
  exact::ExactCircuitCheck check;
  check.isMeasured = true;
  check.largestVindError = 1e9;
  check.modelPeakKilovolts = 1e6;
  check.exactPeakKilovolts = 1;
  const ExactCheckWarningText text = exactCheckWarningText(check);
  EXPECT_EQ(text.sizeLine, "Exact circuit: Vind 99999 % lower;");
  EXPECT_LE(text.sizeLine.size(), 36u);
}

// The largest |model - exact| of Vind over the first energy transfer, as a
// share of the exact peak, found here from the exact modes directly and on
// a plain grid of 500 points to the faster period, without refinement.
double independentError(const ParameterTable& parameters, const MasterOscillatorAnalysis& a) {
  const exact::ExactSolution exact =
      exact::solveCircuitExactly(testing_support::circuitOfRows(parameters));
  std::vector<double> omegas;
  for (const exact::ExactMode& mode : exact.modes) {
    if (mode.rate.imag() > 1e-6 * std::abs(mode.rate)) omegas.push_back(mode.rate.imag());
  }
  std::sort(omegas.rbegin(), omegas.rend());
  const double pi = std::acos(-1.0);
  const double window = omegas.size() == 2 ? pi / (omegas[0] - omegas[1]) : 28e-6;
  const double step = omegas.empty() ? window / 20000 : 2 * pi / omegas[0] / 500;
  double largestDifference = 0;
  double exactPeak = 0;
  for (double t = 0; t <= window; t += step) {
    const double model = double(vindAt(a.solution, a.figures.Mhenries, static_cast<float>(t)).vind);
    const double e = exact::exactVindAt(exact, t);
    largestDifference = std::max(largestDifference, std::fabs(model - e));
    exactPeak = std::max(exactPeak, std::fabs(e));
  }
  return largestDifference / exactPeak;
}

TEST(ExactCheckWarning, AppearsExactlyOnTheDesignsMoreThanFivePercentOff) {
  // Coils near tune, drawn with a fixed seed, loosely coupled and lossy
  // enough that about half of them are more than 5 % off.
  std::mt19937_64 engine(17);
  const auto draw = [&engine](double low, double high) {
    return low + (high - low) * double(engine() >> 11) * 0x1.0p-53;
  };
  int warned = 0;
  int quiet = 0;
  for (int i = 0; i < 200; ++i) {
    const double C1 = draw(5e-9, 60e-9);
    const double L2 = draw(10e-3, 60e-3);
    const double C2 = draw(10e-12, 40e-12);
    const double tuning = draw(0.85, 1.15);
    const double k = draw(0.05, 0.3);
    const double QPri = draw(2, 15);
    const double L1 = L2 * C2 / (C1 * tuning * tuning);
    const ParameterTable parameters =
        testing_support::designWithRows({{Row::C1, roundToFloat(C1 * 1e6)},
                                         {Row::L1, roundToFloat(L1 * 1e6)},
                                         {Row::R1, roundToFloat(std::sqrt(L1 / C1) / QPri)},
                                         {Row::M, roundToFloat(k * std::sqrt(L1 * L2) * 1e6)},
                                         {Row::L2, roundToFloat(L2 * 1e3)},
                                         {Row::C2, roundToFloat(C2 * 1e12)},
                                         {Row::R2, roundToFloat(draw(50, 400))}});
    const MasterOscillatorAnalysis analysis = analyseMasterOscillator(parameters);
    if (!isAnalysisFinite(analysis)) continue;
    const double error = independentError(parameters, analysis);
    // Within a part in a thousand of the limit the two grids may differ.
    if (std::fabs(error - 0.05) < 5e-5) continue;
    ScriptedKeys keys;
    Console console(keys);
    showExactCheckWarning(console, analysis.exactCheck);
    const bool isWarned = console.rowText(13) != screenRow("");
    SCOPED_TRACE("design " + std::to_string(i) + ", error " + std::to_string(error));
    EXPECT_EQ(isWarned, error > 0.05);
    if (isWarned) {
      ++warned;
      // The size shown is the error in whole percent.
      const std::string row = console.rowText(13);
      const double shown = std::stod(row.substr(64));
      EXPECT_LE(std::fabs(shown - 100 * error), 0.51);
    } else {
      ++quiet;
    }
  }
  EXPECT_GT(warned, 20);
  EXPECT_GT(quiet, 20);
}

}  // namespace
}  // namespace quellor
