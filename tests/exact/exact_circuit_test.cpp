// The exact solution of the lumped circuit against what is known about that
// circuit without it: closed forms, energy, an independent integrator, and the
// roots the program's own root finder gives.
#include "exact/exact_circuit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "support/quoted_figures.h"

namespace quellor::exact {
namespace {

using Complex = std::complex<double>;

// The state (q1, i1, i2, q2) at a time: the sum of the modes' state
// amplitudes, which the solution gives and the program itself never sums.
CircuitState stateAt(const ExactSolution& solution, double seconds) {
  CircuitState state{};
  for (const ExactMode& mode : solution.modes) {
    const Complex growth = std::exp(mode.rate * seconds);
    for (std::size_t i = 0; i < state.size(); ++i) {
      state[i] += (mode.stateAmplitude[i] * growth).real();
    }
  }
  return state;
}

const double pi = std::acos(-1.0);

// The 1899 design in SI units, written out here rather than read from the
// program's parameter table.
LumpedCircuit design1899() {
  LumpedCircuit c;
  c.C1farads = 0.127e-6;
  c.L1henries = 57e-6;
  c.R1ohms = 8;
  c.Mhenries = 425e-6;
  c.L2henries = 9e-3;
  c.C2farads = 300e-12;
  c.R2ohms = 45;
  c.V0kilovolts = 70;
  return c;
}

LumpedCircuit withResistances(double R1, double R2) {
  LumpedCircuit c = design1899();
  c.R1ohms = R1;
  c.R2ohms = R2;
  return c;
}

LumpedCircuit withCoupling(double k) {
  LumpedCircuit c = design1899();
  c.Mhenries = k * std::sqrt(c.L1henries * c.L2henries);
  return c;
}

struct NamedCircuit {
  std::string name;
  LumpedCircuit circuit;
};

// Oscillating, lossy with swapped factors, over-damped primary, lossless,
// loose and tight coupling.
std::vector<NamedCircuit> designs() {
  return {{"1899", design1899()},
          {"R1 30 R2 10", withResistances(30, 10)},
          {"R1 100 R2 10", withResistances(100, 10)},
          {"lossless", withResistances(0, 0)},
          {"k 0.05", withCoupling(0.05)},
          {"k 0.9", withCoupling(0.9)}};
}

double largestVind(const ExactSolution& solution, double untilSeconds) {
  double largest = 0;
  for (double t = 0; t <= untilSeconds; t += 1e-8) {
    largest = std::max(largest, std::fabs(exactVindAt(solution, t)));
  }
  return largest;
}

// The loop equations solved for the current derivatives by Cramer's rule,
// written from the circuit here and not taken from the reference code:
//   L1 di1 + M di2 = q1/C1 - R1 i1,   M di1 + L2 di2 = -q2/C2 - R2 i2.
struct Derivative {
  CircuitState rate;
  double di1 = 0;
};

Derivative circuitDerivative(const LumpedCircuit& c, const CircuitState& x) {
  const double e1 = x[q1Index] / c.C1farads - c.R1ohms * x[i1Index];
  const double e2 = -x[q2Index] / c.C2farads - c.R2ohms * x[i2Index];
  const double det = c.L1henries * c.L2henries - c.Mhenries * c.Mhenries;
  Derivative d;
  d.di1 = (e1 * c.L2henries - c.Mhenries * e2) / det;
  const double di2 = (c.L1henries * e2 - c.Mhenries * e1) / det;
  d.rate[q1Index] = -x[i1Index];
  d.rate[q2Index] = x[i2Index];
  d.rate[i1Index] = d.di1;
  d.rate[i2Index] = di2;
  return d;
}

CircuitState rk4Step(const LumpedCircuit& c, const CircuitState& x, double h) {
  const auto shifted = [](const CircuitState& base, const CircuitState& slope, double by) {
    CircuitState out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = base[i] + by * slope[i];
    return out;
  };
  const CircuitState k1 = circuitDerivative(c, x).rate;
  const CircuitState k2 = circuitDerivative(c, shifted(x, k1, h / 2)).rate;
  const CircuitState k3 = circuitDerivative(c, shifted(x, k2, h / 2)).rate;
  const CircuitState k4 = circuitDerivative(c, shifted(x, k3, h)).rate;
  CircuitState next;
  for (std::size_t i = 0; i < next.size(); ++i) {
    next[i] = x[i] + h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
  }
  return next;
}

TEST(ExactCircuit, VindJumpsAtTheFiringToV0ML2OverTheInductanceDeterminant) {
  for (const NamedCircuit& d : designs()) {
    SCOPED_TRACE(d.name);
    const LumpedCircuit& c = d.circuit;
    const ExactSolution solution = solveCircuitExactly(c);
    const double expected = c.V0kilovolts * c.Mhenries * c.L2henries /
                            (c.L1henries * c.L2henries - c.Mhenries * c.Mhenries);
    EXPECT_NEAR(exactVindAt(solution, 0), expected, 1e-10 * expected);
    // The sum of the modes at t = 0 is the charged C1 and nothing else.
    const CircuitState x0 = stateAt(solution, 0);
    const double q0 = c.C1farads * c.V0kilovolts;
    EXPECT_NEAR(x0[q1Index], q0, 1e-10 * q0);
    EXPECT_NEAR(x0[q2Index], 0, 1e-10 * q0);
    EXPECT_NEAR(x0[i1Index], 0, 1e-10 * q0 * 1e6);
    EXPECT_NEAR(x0[i2Index], 0, 1e-10 * q0 * 1e6);
    EXPECT_NEAR(exactVc2At(solution, 0), 0, 1e-10 * c.V0kilovolts);
    // C2 starts charging the other way round: d2q2/dt2 = di2/dt = -M V0 / (L1 L2 - M^2).
    const double t = 1e-9;
    const double start = -expected / c.L2henries / c.C2farads * t * t / 2;
    EXPECT_NEAR(exactVc2At(solution, t), start, 1e-2 * std::fabs(start));
  }
  // The 1899 design: 70 KV x 425 uH x 9 mH / 3.32375e-7 H^2.
  EXPECT_NEAR(exactVindAt(solveCircuitExactly(design1899()), 0), 805.566, 0.001);
}

TEST(ExactCircuit, CharacteristicQuarticOfTheMatrixIsTheLoopDeterminant) {
  // det [L1 p^2 + R1 p + 1/C1, -M p^2; -M p^2, L2 p^2 + R2 p + 1/C2] / (L1 L2 - M^2).
  for (const NamedCircuit& d : designs()) {
    SCOPED_TRACE(d.name);
    const LumpedCircuit& c = d.circuit;
    const double delta = c.L1henries * c.L2henries - c.Mhenries * c.Mhenries;
    const MonicQuartic expected{
        (c.R1ohms * c.L2henries + c.R2ohms * c.L1henries) / delta,
        (c.L1henries / c.C2farads + c.L2henries / c.C1farads + c.R1ohms * c.R2ohms) / delta,
        (c.R1ohms / c.C2farads + c.R2ohms / c.C1farads) / delta,
        1 / (delta * c.C1farads * c.C2farads)};
    const MonicQuartic found = characteristicQuartic(stateMatrix(c));
    // Each coefficient against the size of the whole term it belongs to at
    // the scale of the roots, so that a lossless design's zero odd terms count.
    const double scale = std::pow(expected[3], 0.25);
    for (std::size_t i = 0; i < 4; ++i) {
      const double termScale = std::pow(scale, static_cast<double>(i + 1));
      EXPECT_NEAR(found[i] / termScale, expected[i] / termScale, 1e-12) << i;
    }
  }
}

TEST(ExactCircuit, WithoutCouplingThePrimaryRingsAsASingleDampedRlc) {
  LumpedCircuit c = design1899();
  c.Mhenries = 1e-12;  // k about 1.4e-9
  const ExactSolution solution = solveCircuitExactly(c);
  const double alpha = c.R1ohms / (2 * c.L1henries);
  const double omega = std::sqrt(1 / (c.L1henries * c.C1farads) - alpha * alpha);
  // i1 = V0 / (L1 omega) e^(-alpha t) sin(omega t), so Vind / M is its derivative.
  const double scale = c.V0kilovolts / c.L1henries;
  for (double t = 0; t <= 28e-6; t += 0.05e-6) {
    const double expected = c.V0kilovolts / (c.L1henries * omega) * std::exp(-alpha * t) *
                            (omega * std::cos(omega * t) - alpha * std::sin(omega * t));
    ASSERT_NEAR(exactVindAt(solution, t) / c.Mhenries, expected, 1e-9 * scale) << t;
  }
  // The rates are those of the two loops on their own.
  const double alpha2 = c.R2ohms / (2 * c.L2henries);
  const double omega2 = std::sqrt(1 / (c.L2henries * c.C2farads) - alpha2 * alpha2);
  const std::vector<Complex> loops{Complex(-alpha, omega), Complex(-alpha2, omega2)};
  for (const Complex& expected : loops) {
    double nearest = 1e300;
    for (const ExactMode& mode : solution.modes) {
      nearest = std::min(nearest, std::abs(mode.rate - expected));
    }
    EXPECT_LE(nearest, 1e-9 * std::abs(expected)) << expected;
  }
}

TEST(ExactCircuit, LosslessDesignKeepsItsEnergy) {
  for (double k : {0.05, 0.5934, 0.9}) {
    SCOPED_TRACE(k);
    LumpedCircuit c = withCoupling(k);
    c.R1ohms = 0;
    c.R2ohms = 0;
    const ExactSolution solution = solveCircuitExactly(c);
    // Energy in kilojoules: charges in kC, currents in KA.
    const double initial = c.C1farads * c.V0kilovolts * c.V0kilovolts / 2;
    for (double t = 0; t <= 200e-6; t += 0.37e-6) {
      const CircuitState x = stateAt(solution, t);
      const double energy =
          x[q1Index] * x[q1Index] / (2 * c.C1farads) + x[q2Index] * x[q2Index] / (2 * c.C2farads) +
          c.L1henries * x[i1Index] * x[i1Index] / 2 + c.L2henries * x[i2Index] * x[i2Index] / 2 +
          c.Mhenries * x[i1Index] * x[i2Index];
      ASSERT_NEAR(energy, initial, 1e-9 * initial) << t;
    }
  }
}

TEST(ExactCircuit, FineRungeKuttaIntegrationAgreesWithTheModes) {
  const double h = 1e-9;
  for (const NamedCircuit& d : designs()) {
    SCOPED_TRACE(d.name);
    const LumpedCircuit& c = d.circuit;
    const ExactSolution solution = solveCircuitExactly(c);
    const double peak = largestVind(solution, 28e-6);
    double vc2Peak = 0;
    for (double t = 0; t <= 28e-6; t += 1e-8) {
      vc2Peak = std::max(vc2Peak, std::fabs(exactVc2At(solution, t)));
    }
    CircuitState x = initialState(c);
    double worstVind = 0;
    double worstVc2 = 0;
    for (int step = 0; step <= 28000; ++step) {
      if (step % 100 == 0) {
        const double t = step * h;
        const double vind = c.Mhenries * circuitDerivative(c, x).di1;
        worstVind = std::max(worstVind, std::fabs(vind - exactVindAt(solution, t)));
        worstVc2 = std::max(worstVc2, std::fabs(x[q2Index] / c.C2farads - exactVc2At(solution, t)));
      }
      x = rk4Step(c, x, h);
    }
    EXPECT_LE(worstVind, 1e-6 * peak);
    EXPECT_LE(worstVc2, 1e-6 * vc2Peak);
  }
}

TEST(ExactCircuit, SpectrumIsTheFourierIntegralOfVind) {
  // Vind(s) = V0 M s (L2 s^2 + R2 s + 1/C2) / det of the loop impedances times s^2,
  // from the Laplace transform of the loop equations with C1 charged.
  for (const NamedCircuit& d : designs()) {
    if (d.name == "lossless") continue;  // its transform has poles on the axis
    SCOPED_TRACE(d.name);
    const LumpedCircuit& c = d.circuit;
    for (double kilohertz : {5.0, 54.774, 95.0, 128.18, 355.0, 2000.0}) {
      const Complex s(0, 2 * pi * kilohertz * 1000);
      const Complex primary = c.L1henries * s * s + c.R1ohms * s + 1 / c.C1farads;
      const Complex secondary = c.L2henries * s * s + c.R2ohms * s + 1 / c.C2farads;
      const Complex loops = primary * secondary - c.Mhenries * c.Mhenries * s * s * s * s;
      const Complex closedForm = c.V0kilovolts * c.Mhenries * s * secondary / loops;
      const Complex found = exactVindTransform(c, kilohertz * 1000);
      EXPECT_NEAR(std::abs(found - closedForm), 0, 1e-10 * std::abs(closedForm)) << kilohertz;
      EXPECT_DOUBLE_EQ(exactSpectrumAt(c, kilohertz), 1e6 * std::abs(found));
    }
  }
  // The integral itself, by Simpson's rule over a Runge-Kutta run of the 1899
  // design until it has died away (e^-30 of its slower mode).
  const LumpedCircuit c = design1899();
  const std::vector<double> kilohertz{5.0, 55.0, 130.0, 355.0};
  std::vector<Complex> integral(kilohertz.size());
  const double h = 2e-9;
  const int steps = 300000;  // 600 usec, an even number of intervals
  CircuitState x = initialState(c);
  for (int step = 0; step <= steps; ++step) {
    const double t = step * h;
    const double vind = c.Mhenries * circuitDerivative(c, x).di1;
    const double weight = step == 0 || step == steps ? 1 : (step % 2 == 1 ? 4 : 2);
    for (std::size_t i = 0; i < kilohertz.size(); ++i) {
      const double w = 2 * pi * kilohertz[i] * 1000;
      integral[i] += weight * h / 3 * vind * Complex(std::cos(w * t), -std::sin(w * t));
    }
    x = rk4Step(c, x, h);
  }
  for (std::size_t i = 0; i < kilohertz.size(); ++i) {
    const Complex found = exactVindTransform(c, kilohertz[i] * 1000);
    EXPECT_NEAR(std::abs(found - integral[i]), 0, 1e-6 * std::abs(found)) << kilohertz[i];
  }
}

TEST(ExactCircuit, EigenvaluesAreTheProgramsCharacteristicRoots) {
  // The program's roots are the one exact part of its model: Bairstow's method
  // on the quartic in z = p / 100000 with 32-bit coefficients, stopped when a
  // step or the remainder is below 1e-4 in z.
  struct Case {
    float R1, R2;
  };
  for (const Case& r : {Case{8, 45}, Case{30, 10}}) {
    SCOPED_TRACE(r.R1);
    const MasterOscillatorAnalysis design = testing_support::designWithRoots(r.R1, r.R2);
    const QuarticRoots& roots = design.roots;
    const ExactSolution solution = solveCircuitExactly(withResistances(double(r.R1), double(r.R2)));
    // Modes come faster oscillation first: the program's pair A, then pair B.
    const std::vector<Complex> program{Complex(double(roots.reA), double(roots.imA)),
                                       Complex(double(roots.reB), double(roots.imB))};
    for (std::size_t i = 0; i < program.size(); ++i) {
      const Complex exact = solution.modes[i].rate / 1e5;
      SCOPED_TRACE(exact);
      // Bairstow converges quadratically, so its last step leaves an error far
      // below the 1e-4 it stops at; what remains is the rounding of the 32-bit
      // coefficients and work values, a few parts in 1e7 of each root.
      EXPECT_LE(std::abs(exact - program[i]), 1e-6 * std::abs(exact));
      // Conjugates complete the set.
      EXPECT_NEAR(std::abs(solution.modes[3 - i].rate - std::conj(solution.modes[i].rate)), 0,
                  1e-9 * std::abs(solution.modes[i].rate));
    }
  }
}

}  // namespace
}  // namespace quellor::exact
