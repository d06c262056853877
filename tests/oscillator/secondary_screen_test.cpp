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

// Prints two kinds of warning on a console fed by scripted keys and compares the text rows that
// result. The transient warnings need only an OscillatorSolution, so this helper takes a design no
// further than transientSolution. The exact-circuit warnings need the exactCheck of a complete
// analysis. Their 5 % limit is tested against a second computation of the error, made on a grid of
// its own.
OscillatorSolution solvedDesign(float R1ohms, float R2ohms) {
  const MasterOscillatorAnalysis design = designWithRoots(R1ohms, R2ohms);
  return transientSolution(design.figures, design.polynomial, design.roots);
}

TEST(TransientWarnings, DoubtfulOscillationIsWarnedBesideTheDrawing) {
  // With these resistances one root pair is real, so the solution runs on the approximate modes;
  // the exact alpha1 below pins that down.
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
  // The cursor is left at the start of row 20, just below the last line written.
  EXPECT_EQ(console.cursor(), (CursorPosition{20, 1}));
  for (int row : {1, 5, 9, 13, 15, 18, 20}) EXPECT_EQ(console.rowText(row), screenRow(""));
}

TEST(TransientWarnings, OscillatingDesignLeavesTheScreenAlone) {
  // R1 8 and R2 45 are the 1899 values, whose root pairs both oscillate, so the same call must
  // write nothing.
  const OscillatorSolution solution = solvedDesign(8, 45);
  ScriptedKeys keys;
  Console console(keys);
  showTransientWarnings(console, solution);
  EXPECT_TRUE(solution.oscillatory);
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(console.rowText(row), screenRow(""));
}

// The model's figures against the exact ones, found here on their own: the
// largest |Vind| and |VC2| of each on a plain grid of 500 points to the faster
// period over the first energy transfer, their largest differences, and
// |Vind| at each side's best of the times 9, 9.1, ... 11.9 usec.
struct IndependentFigures {
  double modelVindPeak = 0, exactVindPeak = 0, vindError = 0;
  double modelVc2Peak = 0, exactVc2Peak = 0, vc2Error = 0;
  double modelBest = 0, exactBest = 0;
};

IndependentFigures independentFigures(const ParameterTable& parameters,
                                      const MasterOscillatorAnalysis& a) {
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
  const Vc2Terms terms = vc2Terms(a.solution, a.figures.C2farads);
  IndependentFigures f;
  double vindDifference = 0;
  double vc2Difference = 0;
  for (double t = 0; t <= window; t += step) {
    const float seconds = static_cast<float>(t);
    const double model = double(vindAt(a.solution, a.figures.Mhenries, seconds).vind);
    const double e = exact::exactVindAt(exact, t);
    const double modelVc2 = double(vc2At(a.solution, terms, seconds));
    const double exactVc2 = exact::exactVc2At(exact, t);
    vindDifference = std::max(vindDifference, std::fabs(model - e));
    vc2Difference = std::max(vc2Difference, std::fabs(modelVc2 - exactVc2));
    f.modelVindPeak = std::max(f.modelVindPeak, std::fabs(model));
    f.exactVindPeak = std::max(f.exactVindPeak, std::fabs(e));
    f.modelVc2Peak = std::max(f.modelVc2Peak, std::fabs(modelVc2));
    f.exactVc2Peak = std::max(f.exactVc2Peak, std::fabs(exactVc2));
  }
  f.vindError = vindDifference / f.exactVindPeak;
  f.vc2Error = vc2Difference / f.exactVc2Peak;
  for (float T = 9.0f; T < 12.0f; T = static_cast<float>(double(T) + double(0.1f))) {
    const float seconds = static_cast<float>(double(T) / 1e6);
    f.modelBest = std::max(f.modelBest,
                           std::fabs(double(vindAt(a.solution, a.figures.Mhenries, seconds).vind)));
    f.exactBest = std::max(f.exactBest, std::fabs(exact::exactVindAt(exact, double(seconds))));
  }
  return f;
}

// "N % below" or "N % above": the model's figure as a share of the exact one.
std::string offBy(double model, double exactFigure) {
  const double percent = std::fabs(model - exactFigure) / exactFigure * 100;
  return std::to_string(static_cast<long>(std::nearbyint(percent))) + " % " +
         (model < exactFigure ? "below" : "above");
}

std::vector<std::string> warningRows(const MasterOscillatorAnalysis& analysis) {
  ScriptedKeys keys;
  Console console(keys);
  showExactCheckWarning(console, analysis.exactCheck, false);
  std::vector<std::string> rows;
  for (int row = 1; row <= 24; ++row) {
    if (row < 20 || row > 22) {
      EXPECT_EQ(console.rowText(row), screenRow("")) << "row " << row;
    } else {
      rows.push_back(console.rowText(row));
    }
  }
  return rows;
}

// The three designs a builder reported, each figure's size and direction
// checked against the independent figures: what the words say is what the
// figures are, and "below" never passes 100 %.
TEST(ExactCheckWarning, NamesEachFigureWhoseItIsWhichWayAndByHowMuch) {
  struct Case {
    const char* what;
    testing_support::RowChanges changes;
    std::vector<std::string> rows;  // rows 20 to 22
  };
  // clang-format off
  const std::vector<Case> cases{
      // N, .02, 30, 7.745967, 94.86833, 30, 20, Enter, 200: the exact peak is
      // 41 % above the model's, the model's 29 % below the exact one.
      {"tuned", {{Row::C1, 0.02f}, {Row::L1, 30}, {Row::R1, 7.745967f}, {Row::M, 94.86833f},
                 {Row::L2, 30}, {Row::C2, 20}, {Row::R2, 200}}, {
       "Model vs exact circuit: Vind peak 29 % below, |Vind| at best Tspark 45 % above,",
       "VC2 peak 68 % below. A at the analysis menu shows the exact figures;",
       "E shows both."}},
      // 1899 with R1 100 and R2 10: the model's 6192.8 KV against 805.6.
      {"R1 100 R2 10", {{Row::R1, 100}, {Row::R2, 10}}, {
       "Model vs exact circuit: Vind peak 669 % above,",
       "|Vind| at best Tspark 215 % above, VC2 peak 237 % above.",
       "A at the analysis menu shows the exact figures; E shows both."}},
      // N, .02, 3.0000001, 100, 17.32051, 30, 2, Enter, 200: the model's
      // |Vind| has all but died away by 9 usec.
      {"C2 2 pF", {{Row::C1, 0.02f}, {Row::L1, 3.0000001f}, {Row::R1, 100}, {Row::M, 17.32051f},
                   {Row::L2, 30}, {Row::C2, 2}, {Row::R2, 200}}, {
       "Model vs exact circuit: Vind peak 2567 % above,",
       "|Vind| at best Tspark 100 % below, VC2 peak 491 % above.",
       "A at the analysis menu shows the exact figures; E shows both."}},
      // 1899 with R1 30 and R2 10: the model's Vind peak is the higher, its
      // |Vind| at the best Tspark 87.05 KV against the exact 142.65.
      {"R1 30 R2 10", {{Row::R1, 30}, {Row::R2, 10}}, {
       "Model vs exact circuit: Vind peak 13 % above, |Vind| at best Tspark 39 % below,",
       "VC2 peak 22 % below. A at the analysis menu shows the exact figures;",
       "E shows both."}},
      // The tuned coil detuned by L1 to Fop/Fos 0.9, k 0.3, QPri 5: its
      // largest Vind difference stays within 5 %, and went unwarned, but
      // |Vind| at the best Tspark, what the resonator is driven with, does not.
      {"Fop/Fos 0.9, k 0.3, QPri 5", {{Row::C1, 0.02f}, {Row::L1, 37.037f}, {Row::R1, 8.607f},
                                       {Row::M, 316.23f}, {Row::L2, 30}, {Row::C2, 20},
                                       {Row::R2, 200}}, {
       "Model vs exact circuit: Vind peak 4 % below, |Vind| at best Tspark 6 % below,",
       "VC2 peak 5 % below. A at the analysis menu shows the exact figures;",
       "E shows both."}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ParameterTable parameters = testing_support::designWithRows(c.changes);
    const MasterOscillatorAnalysis analysis = analyseMasterOscillator(parameters);
    const std::vector<std::string> rows = warningRows(analysis);
    for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(rows[i], screenRow(c.rows[i]));
    const IndependentFigures f = independentFigures(parameters, analysis);
    const std::string shown = rows[0] + rows[1] + rows[2];
    EXPECT_NE(shown.find("Vind peak " + offBy(f.modelVindPeak, f.exactVindPeak)),
              std::string::npos);
    EXPECT_NE(shown.find("Tspark " + offBy(f.modelBest, f.exactBest)), std::string::npos);
    EXPECT_NE(shown.find("VC2 peak " + offBy(f.modelVc2Peak, f.exactVc2Peak)), std::string::npos);
    if (std::string(c.what).starts_with("Fop/Fos")) {
      EXPECT_LT(f.vindError, 0.05);
      EXPECT_GT(std::fabs(f.modelBest - f.exactBest), 0.05 * f.exactBest);
    }
  }
  const MasterOscillatorAnalysis quiet = analyseMasterOscillator(buildParameterTable());
  EXPECT_EQ(warningRows(quiet), std::vector<std::string>(3, screenRow("")));
}

TEST(ExactCheckWarning, DoubtfulOscillationAndTheExactCircuitEachReadAsOneBlock) {
  const MasterOscillatorAnalysis analysis = testing_support::designWithRoots(100, 10);
  const MasterOscillatorAnalysis checked =
      analyseMasterOscillator(testing_support::designWithRows({{Row::R1, 100}, {Row::R2, 10}}));
  ScriptedKeys keys;
  Console console(keys);
  showExactCheckWarning(console, checked.exactCheck, false);
  showTransientWarnings(console, analysis.solution);
  const std::string warningColumn(44, ' ');
  // The doubtful warning beside the drawing, rows 6 to 8 and 14, then row
  // 19; the exact circuit's below it, rows 20 to 22; nothing between them.
  EXPECT_EQ(console.rowText(14), screenRow(warningColumn + "** Oscillations are doubtful **"));
  for (int row : {9, 10, 11, 12, 13, 15, 16, 17, 18}) {
    EXPECT_EQ(console.rowText(row), screenRow("")) << row;
  }
  EXPECT_EQ(console.rowText(19),
            screenRow(std::string(19, ' ') + "* Solution is only approximate *"));
  EXPECT_EQ(console.rowText(20), screenRow("Model vs exact circuit: Vind peak 669 % above,"));
  EXPECT_EQ(console.rowText(22),
            screenRow("A at the analysis menu shows the exact figures; E shows both."));
  // The cursor is where the doubtful warning leaves it, as it always was.
  EXPECT_EQ(console.cursor(), (CursorPosition{20, 1}));
}

TEST(ExactCheckWarning, HugeFiguresAndTheExactCircuitInForceStayInsideThreeRows) {
  exact::ExactCircuitCheck check;
  check.isMeasured = true;
  check.largestVindError = 1e9;
  check.modelPeakKilovolts = 1e9;
  check.exactPeakKilovolts = 1;
  check.modelBestVindKilovolts = 1e9;
  check.exactBestVindKilovolts = 1;
  check.modelVc2PeakKilovolts = 1e9;
  check.exactVc2PeakKilovolts = 1;
  const std::vector<std::string> lines = exact::exactCheckWarningLines(check, 79, true);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Model vs exact circuit: Vind peak over 99999 % above,");
  EXPECT_EQ(lines[1], "|Vind| at best Tspark over 99999 % above, VC2 peak over 99999 % above.");
  EXPECT_EQ(lines[2], "The exact circuit is in force (A); E shows both.");
  // Every peak close, the course of Vind far off: that is what is said.
  check.modelPeakKilovolts = 1.004;
  check.modelBestVindKilovolts = 0.97;
  check.modelVc2PeakKilovolts = 1.02;
  check.largestVindError = 0.123;
  const std::vector<std::string> course = exact::exactCheckWarningLines(check, 79, false);
  ASSERT_EQ(course.size(), 3u);
  EXPECT_EQ(course[0],
            "Model vs exact circuit: Vind peak within 1 %, |Vind| at best Tspark 3 % below,");
  EXPECT_EQ(course[1], "VC2 peak 2 % above, Vind(t) off by up to 12 % of its exact peak.");
  EXPECT_EQ(course[2], "A at the analysis menu shows the exact figures; E shows both.");
  // The course of VC2 alone, then of both: whichever is off is named.
  check.largestVindError = 0.04;
  check.largestVc2Error = 0.07;
  EXPECT_EQ(exact::exactCheckWarningLines(check, 79, false)[1],
            "VC2 peak 2 % above, VC2(t) off by up to 7 % of its exact peak.");
  check.largestVindError = 0.09;
  const std::vector<std::string> both = exact::exactCheckWarningLines(check, 79, false);
  ASSERT_EQ(both.size(), 3u);
  EXPECT_EQ(both[1],
            "VC2 peak 2 % above, Vind(t) and VC2(t) off by up to 9 % of their exact peaks.");
}

TEST(ExactCheckWarning, AppearsExactlyOnTheDesignsWithAFigureMoreThanFivePercentOff) {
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
    const IndependentFigures f = independentFigures(parameters, analysis);
    const double bestError = std::fabs(f.modelBest - f.exactBest) / f.exactBest;
    // Within a part in a thousand of the limit the two grids may differ.
    const bool isNearTheLimit = std::fabs(f.vindError - 0.05) < 5e-5 ||
                                std::fabs(f.vc2Error - 0.05) < 5e-5 ||
                                std::fabs(bestError - 0.05) < 5e-5;
    if (isNearTheLimit) continue;
    const bool isFarOff = f.vindError > 0.05 || f.vc2Error > 0.05 || bestError > 0.05;
    SCOPED_TRACE("design " + std::to_string(i));
    const std::vector<std::string> lines =
        exact::exactCheckWarningLines(analysis.exactCheck, 79, false);
    EXPECT_EQ(!lines.empty(), isFarOff);
    if (isFarOff) {
      ++warned;
      std::string shown;
      for (const std::string& line : lines) shown += line + " ";
      // Whatever is within half a per cent of a rounding edge may round
      // either way on the two grids.
      const double vindPercent = std::fabs(f.modelVindPeak - f.exactVindPeak) / f.exactVindPeak;
      if (std::fabs(std::fmod(vindPercent * 100, 1.0) - 0.5) > 0.05 && vindPercent >= 0.005) {
        EXPECT_NE(shown.find("Vind peak " + offBy(f.modelVindPeak, f.exactVindPeak)),
                  std::string::npos)
            << shown;
      }
    } else {
      ++quiet;
    }
  }
  EXPECT_GT(warned, 20);
  EXPECT_GT(quiet, 20);
}

}  // namespace
}  // namespace quellor
