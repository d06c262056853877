// The exact circuit in force (A at the analysis menu, or --exact): every
// figure the run shows, held to an exact solution found here on its own, by
// integrating the circuit's loop equations step by step (Runge-Kutta) and by
// solving them in the frequency domain.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "exact/exact_circuit.h"
#include "support/quoted_figures.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;

// The circuit in SI units and KV, as the rows hold it.
struct Circuit {
  double C1, L1, R1, M, L2, C2, R2, V0;
};

Circuit circuitOf(const ParameterTable& rows) {
  const auto v = [&rows](std::int16_t row) { return double(rows.row(row).currentValue); };
  return {v(Row::C1) / 1e6, v(Row::L1) / 1e6,  v(Row::R1), v(Row::M) / 1e6,
          v(Row::L2) / 1e3, v(Row::C2) / 1e12, v(Row::R2), v(Row::V0)};
}

// q1, q2 (kC), i1, i2 (KA). The primary loop L1 i1' + M i2' + R1 i1 = q1/C1
// with q1' = -i1; the secondary loop L2 i2' + M i1' + R2 i2 = -q2/C2 with
// q2' = i2. Vind = M i1', VC2 = q2/C2.
using State = std::array<double, 4>;

struct Derivatives {
  double di1 = 0, di2 = 0;
};

Derivatives currentsRate(const Circuit& c, const State& x) {
  const double a = x[0] / c.C1 - c.R1 * x[2];
  const double b = -x[1] / c.C2 - c.R2 * x[3];
  const double det = c.L1 * c.L2 - c.M * c.M;
  return {(c.L2 * a - c.M * b) / det, (c.L1 * b - c.M * a) / det};
}

State rate(const Circuit& c, const State& x) {
  const Derivatives d = currentsRate(c, x);
  return {-x[2], x[3], d.di1, d.di2};
}

// Integrates from t = 0 forwards through times given in increasing order,
// in steps of at most a nanosecond (a thousandth of the fastest period).
class Integration {
 public:
  explicit Integration(const Circuit& c) : c_(c), x_{c.C1 * c.V0, 0, 0, 0} {}

  const State& at(double seconds) {
    while (t_ < seconds) {
      const double h = std::min(1e-9, seconds - t_);
      step(h);
      t_ = std::min(seconds, t_ + h);
    }
    return x_;
  }
  double vindAt(double seconds) { return c_.M * currentsRate(c_, at(seconds)).di1; }
  double vc2At(double seconds) { return at(seconds)[1] / c_.C2; }

 private:
  void step(double h) {
    const auto add = [](const State& a, const State& b, double f) {
      return State{a[0] + f * b[0], a[1] + f * b[1], a[2] + f * b[2], a[3] + f * b[3]};
    };
    const State k1 = rate(c_, x_);
    const State k2 = rate(c_, add(x_, k1, h / 2));
    const State k3 = rate(c_, add(x_, k2, h / 2));
    const State k4 = rate(c_, add(x_, k3, h));
    for (std::size_t i = 0; i < 4; ++i) x_[i] += h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
  }

  Circuit c_;
  State x_;
  double t_ = 0;
};

// The Laplace transform of Vind at s = j 2 pi f from the loop equations:
// (L1 s + R1 + 1/(C1 s)) I1 + M s I2 = V0 / s and
// (L2 s + R2 + 1/(C2 s)) I2 + M s I1 = 0, Vind = M s I1; times 10^6, the
// spectrum's scale.
double spectrumAt(const Circuit& c, double kilohertz) {
  const std::complex<double> s(0, 2 * std::acos(-1.0) * kilohertz * 1000);
  const std::complex<double> Z1 = c.L1 * s + c.R1 + 1.0 / (c.C1 * s);
  const std::complex<double> Z2 = c.L2 * s + c.R2 + 1.0 / (c.C2 * s);
  const std::complex<double> I1 = (c.V0 / s) / (Z1 - c.M * c.M * s * s / Z2);
  return 1e6 * std::abs(c.M * s * I1);
}

// The envelope from the exact module's residues: twice the sum of the modes
// of positive frequency, whose real part is Vind, with a mode of real rate
// (one that does not oscillate) counted once, so that its envelope is its
// |Vind|.
double envelopeAt(const exact::ExactSolution& solution, double seconds) {
  std::complex<double> sum = 0;
  for (const exact::ExactMode& mode : solution.modes) {
    const bool isReal = std::fabs(mode.rate.imag()) <= 1e-9 * std::abs(mode.rate);
    const double weight = isReal ? 1.0 : mode.rate.imag() > 0 ? 2.0 : 0.0;
    sum += weight * mode.vindAmplitude * std::exp(mode.rate * seconds);
  }
  return std::abs(sum);
}

// The times of a run, accumulated in 32-bit floats as the screens do, in usec.
std::vector<float> accumulatedTimes(float start, float step, std::size_t count, float end = 1e9f) {
  std::vector<float> times;
  for (float t = start; times.size() < count && t < end; t = float(double(t) + double(step))) {
    times.push_back(t);
  }
  return times;
}

double secondsOf(float microseconds) { return double(float(double(microseconds) / 1e6)); }

struct Design {
  const char* what;
  std::string components;  // the answers from C1 to BPS, with the C2 question
  testing_support::RowChanges rows;
};

// The 1899 design, and the tuned coil of the first key sequence: C1
// .02 uF, L1 30 uH, R1 7.745967, M 94.86833 uH, L2 30 mH, C2 20 pF, R2 200.
const std::vector<Design> designs{
    {"1899", "\n\n\n\n\n\n\n\n\n\n", {}},
    // R1 100 and R2 10: the model's roots do not both oscillate, and the
    // exact circuit is summed from its modes as they are.
    {"doubtful", "\n\n100\n\n\n\n\n10\n\n\n", {{Row::R1, 100}, {Row::R2, 10}}},
    {"tuned",
     ".02\n30\n7.745967\n94.86833\n30\n20\n\n200\n\n\n",
     {{Row::C1, 0.02f},
      {Row::L1, 30},
      {Row::R1, 7.745967f},
      {Row::M, 94.86833f},
      {Row::L2, 30},
      {Row::C2, 20},
      {Row::R2, 200}}},
};

TEST(ExactCircuitFlow, EveryChartTheSearchAndVTsAgreeWithAnIndependentSolution) {
  for (const Design& design : designs) {
    SCOPED_TRACE(design.what);
    ScriptedKeys keys;
    // --exact; the design; a key after the power summary; the search over the
    // offered range; T and C over range B, V at the best Tspark, F over range
    // A; Q.
    keys.type("N\n").type(design.components).type(" ").type("Y\n\n\n\n");
    keys.type("T\n\n").type("C\n\n").type("V\n\n").type("F\n\n").type("Q\n");
    Console console(keys);
    DesignState state;
    runProgram(state, console, true);
    EXPECT_TRUE(keys.isEmpty());
    ASSERT_TRUE(state.isExactCircuitInForce);

    const ParameterTable expectedRows = testing_support::designWithRows(design.rows);
    const Circuit circuit = circuitOf(expectedRows);
    for (std::int16_t row = Row::C1; row <= Row::R2; ++row) {
      ASSERT_EQ(state.parameters.row(row).currentValue, expectedRows.row(row).currentValue);
    }

    // T and C, range B: 0 to 28 usec by 0.4.
    const std::vector<float> times = accumulatedTimes(0, 0.4f, TimeTablePoints);
    Integration vindRun(circuit);
    std::vector<double> vind, vc2;
    for (const float t : times) {
      vind.push_back(vindRun.vindAt(secondsOf(t)));
      vc2.push_back(vindRun.vc2At(secondsOf(t)));
    }
    const auto peakOf = [](const std::vector<double>& values) {
      double peak = 0;
      for (const double v : values) peak = std::max(peak, std::fabs(v));
      return peak;
    };
    const double vindPeak = peakOf(vind);
    const double vc2Peak = peakOf(vc2);
    const exact::ExactSolution modes =
        exact::solveCircuitExactly({circuit.C1, circuit.L1, circuit.R1, circuit.M, circuit.L2,
                                    circuit.C2, circuit.R2, circuit.V0});
    for (std::size_t i = 0; i < times.size(); ++i) {
      SCOPED_TRACE("point " + std::to_string(i));
      EXPECT_NEAR(state.timeTable.vind[i], vind[i], 1e-3 * vindPeak);
      EXPECT_NEAR(state.timeTable.vc2[i], vc2[i], 1e-3 * vc2Peak);
      EXPECT_NEAR(state.timeTable.envelope[i], envelopeAt(modes, secondsOf(times[i])),
                  1e-3 * vindPeak);
    }

    // The search, 9 to 12 usec by 0.1: the best Tspark, and V(Ts) there.
    const std::vector<float> searched = accumulatedTimes(9, 0.1f, 1000, 12);
    Integration searchRun(circuit);
    float bestTime = 0;
    double best = 0;
    double searchPeak = 0;
    for (const float t : searched) {
      const double v = std::fabs(searchRun.vindAt(secondsOf(t)));
      searchPeak = std::max(searchPeak, v);
      if (v > best) {
        best = v;
        bestTime = t;
      }
    }
    const float tspark = state.parameters.row(Row::Tspark).currentValue;
    Integration atTspark(circuit);
    const double vindAtTspark = std::fabs(atTspark.vindAt(secondsOf(tspark)));
    // The search's choice holds the largest |Vind| to 0.1 % of the peak (two
    // times of equal |Vind| may be chosen either way).
    EXPECT_NEAR(vindAtTspark, best, 1e-3 * searchPeak) << "best at " << bestTime;
    EXPECT_NEAR(state.parameters.row(Row::Vbase).currentValue, vindAtTspark, 1e-3 * vindPeak);

    // F, range A: 5 to 355 KHz by 5.
    double spectrumPeak = 0;
    for (std::size_t i = 0; i < SpectrumPoints; ++i) {
      spectrumPeak = std::max(
          spectrumPeak, spectrumAt(circuit, static_cast<double>(state.spectrum.frequency[i])));
    }
    for (std::size_t i = 0; i < SpectrumPoints; ++i) {
      SCOPED_TRACE("frequency " + std::to_string(state.spectrum.frequency[i]));
      EXPECT_NEAR(state.spectrum.magnitude[i],
                  spectrumAt(circuit, static_cast<double>(state.spectrum.frequency[i])),
                  1e-3 * spectrumPeak);
    }
  }
}

// The spectrum formula of the model is not the transform of its own Vind(t):
// at 5 KHz on the 1899 design it gives 244.5 where the circuit's transform is
// 119.5. The exact circuit's F shows the transform.
TEST(ExactCircuitFlow, SpectrumIsTheTransformOfTheExactVind) {
  ScriptedKeys keys;
  keys.type("N\n").type(designs[0].components).type(" ").type("N\n").type("F\n\n").type("Q\n");
  Console console(keys);
  DesignState state;
  runProgram(state, console, true);
  const Circuit circuit = circuitOf(buildParameterTable());
  EXPECT_EQ(state.spectrum.frequency[0], 5.0f);
  EXPECT_NEAR(state.spectrum.magnitude[0], spectrumAt(circuit, 5), 0.01);
  EXPECT_NEAR(state.spectrum.magnitude[0], 119.5, 0.05);
  // The chart says whose it is, in its title.
  EXPECT_EQ(console.rowText(23).rfind("FOURIER SPECTRUM OF Vind, EXACT CIRCUIT (A)", 0), 0u);
}

// Regression: the caption stood at row 8 over the bars, so on the tuned
// design it cut the top off the high-frequency peak's bars. It is now in the
// title line, where no bar reaches, and row 8 is the bars' own.
TEST(ExactCircuitFlow, SpectrumSaysWhoseItIsInItsTitleAndHidesNoBar) {
  ScriptedKeys keys;
  keys.type("N\n").type(designs[2].components).type(" ").type("N\n").type("F\n\n").type("Q\n");
  Console console(keys);
  DesignState state;
  runProgram(state, console, true);
  EXPECT_EQ(console.rowText(23),
            screenRow("FOURIER SPECTRUM OF Vind, EXACT CIRCUIT (A)  Max =    836 µV√Hz at  "
                      "195.0 KHz"));
  // The high-frequency peak's bars reach row 8 at columns 41 to 44.
  EXPECT_EQ(console.rowText(8), screenRow("      │                                   ▄███  ███▄"));
}

// A at the menu, twice: the model's figures again, exactly as a run that
// never asked for the exact circuit shows them.
TEST(ExactCircuitFlow, SwitchingBackRestoresTheModelsFigures) {
  const auto runWith = [](const std::string& menuKeys) {
    ScriptedKeys keys;
    keys.type("N\n").type(designs[0].components).type(" ").type("N\n");
    keys.type(menuKeys).type("T\n\n").type("Q\n");
    Console console(keys);
    DesignState state;
    runProgram(state, console);
    EXPECT_TRUE(keys.isEmpty());
    std::vector<std::string> rows;
    for (int row = 1; row <= 24; ++row) rows.push_back(console.rowText(row));
    return std::make_pair(state.timeTable, rows);
  };
  const auto [modelTable, modelRows] = runWith("");
  const auto [exactTable, exactRows] = runWith("A\n");
  const auto [backTable, backRows] = runWith("A\nA\n");
  EXPECT_EQ(backTable.vind, modelTable.vind);
  EXPECT_EQ(backTable.envelope, modelTable.envelope);
  EXPECT_EQ(backRows, modelRows);
  EXPECT_NE(exactTable.vind, modelTable.vind);
  // The exact chart says so on row 23, which the model's leaves empty.
  EXPECT_EQ(modelRows[22], screenRow(""));
  EXPECT_EQ(
      exactRows[22],
      screenRow("Exact circuit in force (A at the analysis menu): the circuit solved exactly"));
}

// The page A shows, and the tables it forgets: a report saved after the
// switch holds none computed under the other figures.
TEST(ExactCircuitFlow, SwitchForgetsTheTablesOfTheOtherFigures) {
  ScriptedKeys keys;
  keys.type("N\n").type(designs[0].components).type(" ").type("N\n").type("T\n\n").type("A\n");
  keys.type("Q\n");
  Console console(keys);
  DesignState state;
  runProgram(state, console);
  EXPECT_TRUE(state.isExactCircuitInForce);
  EXPECT_EQ(state.timeTable.usefulPeak, 0.0f);
  EXPECT_EQ(console.rowText(1), screenRow("    THE EXACT CIRCUIT IS IN FORCE"));
  EXPECT_EQ(console.rowText(24).substr(0, 20), "Vind(t)/Vind(f)/Reso");
}

// Each screen the switch changes says so, where its own rows leave room.
TEST(ExactCircuitFlow, EachScreenItChangesSaysSo) {
  const std::string caption =
      "Exact circuit in force (A at the analysis menu): the circuit solved exactly";
  struct Case {
    const char* what;
    std::string keys;  // after the analysis, up to Q
    std::vector<std::pair<int, std::string>> rows;
  };
  const std::string analysis = "N\n" + designs[0].components + " ";
  const std::vector<Case> cases{
      {"the search",
       "Y\n\n\n\n",
       {{9, "             .   .                    │     Over the exact circuit (A):"}}},
      {"T, range menu", "N\nT\nQ\n", {{2, caption}}},
      {"C, chart", "N\nC\n\n", {{23, caption}}},
      {"C, range menu", "N\nC\nQ\n", {{2, caption}}},
      {"V", "N\nV\n\n", {{4, caption}}},
      {"F, range menu", "N\nF\nQ\n", {{2, caption}}},
      // T: the drive from a spark duration, with the coil kept; the answer
      // at the resonator menu moves the screen up a row.
      {"R driven from Tspark", "N\nR\n\n\n\n\n\n\nT\n\n", {{1, caption}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedKeys keys;
    keys.type(analysis).type(c.keys).type("Q\n");
    Console console(keys);
    DesignState state;
    runProgram(state, console, true);
    for (const auto& [row, text] : c.rows) EXPECT_EQ(console.rowText(row), screenRow(text));
  }
}

}  // namespace
}  // namespace quellor
