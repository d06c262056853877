// Eigen-decomposition of the circuit's state matrix and the time functions and
// transform built from it. Everything is double precision; nothing is rounded
// to the program's 32-bit floats.
#include "exact/exact_circuit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numbers/numerics.h"

namespace quellor::exact {

namespace {

using Complex = std::complex<double>;
using ComplexMatrix = std::array<std::array<Complex, 4>, 4>;

#ifdef __EMSCRIPTEN__
// e^z as the WebAssembly build's standard library computes it, step for step,
// but with the sine and cosine of the imaginary part from one sincos call
// (which gives the very values of sin and cos): its std::exp calls both, and
// each reduces the angle again.
Complex exponential(const Complex& z) {
  double angle = z.imag();
  if (std::isinf(z.real())) {
    if (z.real() < 0.0) {
      if (!std::isfinite(angle)) angle = 1.0;
    } else if (angle == 0.0 || !std::isfinite(angle)) {
      if (std::isinf(angle)) angle = std::numeric_limits<double>::quiet_NaN();
      return {z.real(), angle};
    }
  } else if (std::isnan(z.real()) && z.imag() == 0.0) {
    return z;
  }
  const double magnitude = std::exp(z.real());
  double sine = 0.0, cosine = 0.0;
  sineAndCosine(angle, sine, cosine);
  return {magnitude * cosine, magnitude * sine};
}
#else
Complex exponential(const Complex& z) { return std::exp(z); }
#endif

constexpr std::size_t StateSize = 4;

// A diagonal similarity D^-1 A D by powers of two (so that the eigenvalues are
// unchanged to the last bit) that makes each row and column of comparable size.
// The circuit's matrix mixes entries near 1 (dq/dt = i) with entries near 1e11
// (di/dt from q/C); balanced, all lie near the size of the eigenvalues.
struct BalancedMatrix {
  StateMatrix B{};
  std::array<double, 4> d{1.0, 1.0, 1.0, 1.0};  // B = D^-1 A D
};

BalancedMatrix balance(const StateMatrix& A) {
  BalancedMatrix balanced;
  balanced.B = A;
  StateMatrix& B = balanced.B;
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t i = 0; i < StateSize; ++i) {
      double column = 0.0;
      double row = 0.0;
      for (std::size_t j = 0; j < StateSize; ++j) {
        if (j == i) continue;
        column += std::fabs(B[j][i]);
        row += std::fabs(B[i][j]);
      }
      if (column == 0.0 || row == 0.0) continue;
      // Scaling column i by f and row i by 1/f turns their sizes into c f and
      // r / f; f is the power of two that brings c f^2 nearest to r.
      const double sum = column + row;
      double f = 1.0;
      double scaledColumn = column;  // c f^2
      while (scaledColumn < row / 2.0) {
        scaledColumn *= 4.0;
        f *= 2.0;
      }
      while (scaledColumn > row * 2.0) {
        scaledColumn /= 4.0;
        f /= 2.0;
      }
      if ((scaledColumn + row) / f < 0.95 * sum) {
        changed = true;
        balanced.d[i] *= f;
        for (std::size_t j = 0; j < StateSize; ++j) {
          B[i][j] /= f;
          B[j][i] *= f;
        }
      }
    }
  }
  return balanced;
}

double largestEntry(const StateMatrix& B) {
  double largest = 0.0;
  for (const auto& row : B) {
    for (double entry : row) largest = std::max(largest, std::fabs(entry));
  }
  return largest > 0.0 ? largest : 1.0;
}

// Faddeev-LeVerrier: M_k = B M_(k-1) + c_(k-1) I, c_k = -trace(B M_k) / k.
MonicQuartic faddeevLeVerrier(const StateMatrix& B) {
  MonicQuartic c{};
  StateMatrix Mk{};  // M_0 = 0
  double previous = 1.0;
  for (std::size_t k = 1; k <= StateSize; ++k) {
    StateMatrix next{};
    for (std::size_t i = 0; i < StateSize; ++i) {
      for (std::size_t j = 0; j < StateSize; ++j) {
        double sum = i == j ? previous : 0.0;
        for (std::size_t m = 0; m < StateSize; ++m) sum += B[i][m] * Mk[m][j];
        next[i][j] = sum;
      }
    }
    Mk = next;
    double trace = 0.0;
    for (std::size_t i = 0; i < StateSize; ++i) {
      for (std::size_t m = 0; m < StateSize; ++m) trace += B[i][m] * Mk[m][i];
    }
    previous = -trace / static_cast<double>(k);
    c[k - 1] = previous;
  }
  return c;
}

Complex determinant3(const ComplexMatrix& m, const std::array<std::size_t, 3>& rows,
                     const std::array<std::size_t, 3>& columns) {
  const auto e = [&](std::size_t r, std::size_t c) { return m[rows[r]][columns[c]]; };
  return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) -
         e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
         e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

std::array<std::size_t, 3> allBut(std::size_t skipped) {
  std::array<std::size_t, 3> rest{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < StateSize; ++i) {
    if (i != skipped) rest[n++] = i;
  }
  return rest;
}

// adj(m)[i][j] = (-1)^(i+j) times the minor of m without row j and column i.
ComplexMatrix adjugate(const ComplexMatrix& m) {
  ComplexMatrix adj{};
  for (std::size_t i = 0; i < StateSize; ++i) {
    for (std::size_t j = 0; j < StateSize; ++j) {
      const Complex minor = determinant3(m, allBut(j), allBut(i));
      adj[i][j] = (i + j) % 2 == 0 ? minor : -minor;
    }
  }
  return adj;
}

ComplexMatrix shiftedNegative(const StateMatrix& B, Complex p) {
  ComplexMatrix m{};
  for (std::size_t i = 0; i < StateSize; ++i) {
    for (std::size_t j = 0; j < StateSize; ++j) {
      m[i][j] = (i == j ? p : Complex(0.0, 0.0)) - B[i][j];
    }
  }
  return m;
}

// Solves m y = b by Gaussian elimination with partial pivoting.
std::array<Complex, 4> solveLinear(ComplexMatrix m, std::array<Complex, 4> b) {
  for (std::size_t col = 0; col < StateSize; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < StateSize; ++r) {
      if (std::abs(m[r][col]) > std::abs(m[pivot][col])) pivot = r;
    }
    std::swap(m[col], m[pivot]);
    std::swap(b[col], b[pivot]);
    for (std::size_t r = col + 1; r < StateSize; ++r) {
      const Complex factor = m[r][col] / m[col][col];
      for (std::size_t c = col; c < StateSize; ++c) m[r][c] -= factor * m[col][c];
      b[r] -= factor * b[col];
    }
  }
  std::array<Complex, 4> y{};
  for (std::size_t back = StateSize; back-- > 0;) {
    Complex sum = b[back];
    for (std::size_t c = back + 1; c < StateSize; ++c) sum -= m[back][c] * y[c];
    y[back] = sum / m[back][back];
  }
  return y;
}

double determinantOfInductances(const LumpedCircuit& circuit) {
  return circuit.L1henries * circuit.L2henries - circuit.Mhenries * circuit.Mhenries;
}

}  // namespace

StateMatrix stateMatrix(const LumpedCircuit& circuit) {
  const double L1 = circuit.L1henries;
  const double L2 = circuit.L2henries;
  const double M = circuit.Mhenries;
  const double delta = determinantOfInductances(circuit);
  // The two loop equations solved for the current derivatives:
  //   [L1 M; M L2] (di1, di2) = (q1/C1 - R1 i1, -q2/C2 - R2 i2),
  //   whose inverse is [L2 -M; -M L1] / (L1 L2 - M^2).
  StateMatrix A{};
  A[q1Index][i1Index] = -1.0;
  A[q2Index][i2Index] = 1.0;
  A[i1Index][q1Index] = L2 / (circuit.C1farads * delta);
  A[i1Index][q2Index] = M / (circuit.C2farads * delta);
  A[i1Index][i1Index] = -L2 * circuit.R1ohms / delta;
  A[i1Index][i2Index] = M * circuit.R2ohms / delta;
  A[i2Index][q1Index] = -M / (circuit.C1farads * delta);
  A[i2Index][q2Index] = -L1 / (circuit.C2farads * delta);
  A[i2Index][i1Index] = M * circuit.R1ohms / delta;
  A[i2Index][i2Index] = -L1 * circuit.R2ohms / delta;
  return A;
}

CircuitState initialState(const LumpedCircuit& circuit) {
  CircuitState state{};
  state[q1Index] = circuit.C1farads * circuit.V0kilovolts;
  return state;
}

double vindOfState(const LumpedCircuit& circuit, const CircuitState& state) {
  const StateMatrix A = stateMatrix(circuit);
  double di1 = 0.0;
  for (std::size_t j = 0; j < StateSize; ++j) di1 += A[i1Index][j] * state[j];
  return circuit.Mhenries * di1;
}

double vc2OfState(const LumpedCircuit& circuit, const CircuitState& state) {
  return state[q2Index] / circuit.C2farads;
}

MonicQuartic characteristicQuartic(const StateMatrix& A) {
  StateMatrix B = balance(A).B;
  const double scale = largestEntry(B);
  for (auto& row : B) {
    for (double& entry : row) entry /= scale;
  }
  MonicQuartic c = faddeevLeVerrier(B);
  double power = 1.0;
  for (double& coefficient : c) {
    power *= scale;
    coefficient *= power;
  }
  return c;
}

ExactSolution solveCircuitExactly(const LumpedCircuit& circuit) {
  const StateMatrix A = stateMatrix(circuit);
  const BalancedMatrix balanced = balance(A);
  ExactSolution solution;
  solution.characteristic = characteristicQuartic(A);
  QuarticRootSet rates = findAllQuarticRoots(solution.characteristic);
  std::sort(rates.begin(), rates.end(), [](Complex a, Complex b) {
    return a.imag() != b.imag() ? a.imag() > b.imag() : a.real() > b.real();
  });

  const CircuitState x0 = initialState(circuit);
  std::array<Complex, 4> y0{};  // D^-1 x0
  for (std::size_t i = 0; i < StateSize; ++i) y0[i] = x0[i] / balanced.d[i];

  for (std::size_t k = 0; k < StateSize; ++k) {
    const Complex rate = rates[k];
    Complex derivative(1.0, 0.0);  // p'(rate), the product over the other roots
    for (std::size_t j = 0; j < StateSize; ++j) {
      if (j != k) derivative *= rate - rates[j];
    }
    const ComplexMatrix adj = adjugate(shiftedNegative(balanced.B, rate));
    ExactMode& mode = solution.modes[k];
    mode.rate = rate;
    for (std::size_t i = 0; i < StateSize; ++i) {
      Complex sum(0.0, 0.0);
      for (std::size_t j = 0; j < StateSize; ++j) sum += adj[i][j] * y0[j];
      mode.stateAmplitude[i] = balanced.d[i] * sum / derivative;
    }
    // Vind = M di1/dt, and each mode's derivative is its rate times itself.
    mode.vindAmplitude = circuit.Mhenries * rate * mode.stateAmplitude[i1Index];
    mode.vc2Amplitude = mode.stateAmplitude[q2Index] / circuit.C2farads;
  }
  return solution;
}

double exactVindAt(const ExactSolution& solution, double seconds) {
  Complex sum(0.0, 0.0);
  for (const ExactMode& mode : solution.modes) {
    sum += mode.vindAmplitude * exponential(mode.rate * seconds);
  }
  return sum.real();
}

double exactVc2At(const ExactSolution& solution, double seconds) {
  Complex sum(0.0, 0.0);
  for (const ExactMode& mode : solution.modes) {
    sum += mode.vc2Amplitude * exponential(mode.rate * seconds);
  }
  return sum.real();
}

std::complex<double> exactAnalyticVindAt(const ExactSolution& solution, double seconds) {
  Complex sum(0.0, 0.0);
  for (const ExactMode& mode : solution.modes) {
    // A real rate carries an imaginary part at the level of rounding, not an
    // oscillation; the conjugate of an oscillating mode is counted in it.
    const double tolerance = 1e-9 * std::abs(mode.rate);
    if (mode.rate.imag() < -tolerance) continue;
    const double weight = mode.rate.imag() > tolerance ? 2.0 : 1.0;
    sum += weight * mode.vindAmplitude * exponential(mode.rate * seconds);
  }
  return sum;
}

ExactVindSample exactVindSampleAt(const ExactSolution& solution, double seconds) {
  const Complex sum = exactAnalyticVindAt(solution, seconds);
  return {sum.real(), std::abs(sum)};
}

std::complex<double> exactVindTransformOfModes(const ExactSolution& solution, double hertz) {
  const double pi = std::acos(-1.0);
  const Complex s(0.0, 2.0 * pi * hertz);
  Complex sum(0.0, 0.0);
  for (const ExactMode& mode : solution.modes) sum += mode.vindAmplitude / (s - mode.rate);
  return sum;
}

std::complex<double> exactVindTransform(const LumpedCircuit& circuit, double hertz) {
  const StateMatrix A = stateMatrix(circuit);
  const BalancedMatrix balanced = balance(A);
  const double pi = std::acos(-1.0);
  const Complex s(0.0, 2.0 * pi * hertz);
  // (sI - A) X = x0 is, balanced, (sI - B) Y = D^-1 x0 with X = D Y.
  const CircuitState x0 = initialState(circuit);
  std::array<Complex, 4> y0{};
  for (std::size_t i = 0; i < StateSize; ++i) y0[i] = x0[i] / balanced.d[i];
  const std::array<Complex, 4> y = solveLinear(shiftedNegative(balanced.B, s), y0);
  Complex di1(0.0, 0.0);
  for (std::size_t j = 0; j < StateSize; ++j) di1 += A[i1Index][j] * balanced.d[j] * y[j];
  return circuit.Mhenries * di1;
}

double exactSpectrumAt(const LumpedCircuit& circuit, double kilohertz) {
  return 1e6 * std::abs(exactVindTransform(circuit, kilohertz * 1000.0));
}

}  // namespace quellor::exact
