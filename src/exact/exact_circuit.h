// The exact solution of the lumped coupled circuit, in double precision: C1
// charged to V0 fires at t = 0 into L1 and R1, coupled through M to the
// secondary loop of L2, R2 and C2. Pure: no I/O, and nothing of the program's
// model is used, so that the model can be measured against it.
//
// Conventions (those of the program's screens):
//   i1  the primary current leaving the charged plate of C1, so dq1/dt = -i1;
//   i2  the secondary current, taken the same way round the coupled windings
//       as i1 (both into the dotted ends), with dq2/dt = i2;
//   L1 di1/dt + M di2/dt + R1 i1 = q1/C1      (primary loop)
//   L2 di2/dt + M di1/dt + R2 i2 = -q2/C2     (secondary loop)
//   Vind = M di1/dt, the voltage induced in the secondary, positive at the
//   firing; VC2 = q2/C2, which with these directions first swings the other
//   way, as the program's VC2 does.
// Voltages are in KV, so charges are in kilocoulombs and currents in KA.
#pragma once

#include <array>
#include <complex>
#include <cstddef>

#include "exact/quartic_roots.h"

namespace quellor::exact {

struct LumpedCircuit {
  double C1farads = 0;
  double L1henries = 0;
  double R1ohms = 0;
  double Mhenries = 0;
  double L2henries = 0;
  double C2farads = 0;
  double R2ohms = 0;
  double V0kilovolts = 0;
};

// (q1, q2, i1, i2) in kC, kC, KA, KA.
using CircuitState = std::array<double, 4>;
inline constexpr std::size_t q1Index = 0;
inline constexpr std::size_t q2Index = 1;
inline constexpr std::size_t i1Index = 2;
inline constexpr std::size_t i2Index = 3;

// d(state)/dt = A state.
using StateMatrix = std::array<std::array<double, 4>, 4>;
StateMatrix stateMatrix(const LumpedCircuit& circuit);

// C1 holds C1 V0; everything else is at rest.
CircuitState initialState(const LumpedCircuit& circuit);

// Vind = M di1/dt for a state, through the loop equations.
double vindOfState(const LumpedCircuit& circuit, const CircuitState& state);
double vc2OfState(const LumpedCircuit& circuit, const CircuitState& state);

// det(pI - A) = p^4 + c[0] p^3 + c[1] p^2 + c[2] p + c[3], formed from the
// matrix itself (Faddeev-LeVerrier on the balanced, rescaled matrix).
MonicQuartic characteristicQuartic(const StateMatrix& A);

// One natural mode: the state contributes stateAmplitude e^(rate t), and Vind
// and VC2 the corresponding amplitudes; the four modes come in conjugate pairs
// (or real ones), so their sum is real.
struct ExactMode {
  std::complex<double> rate;  // 1/s, the eigenvalue; a decaying mode has Re < 0
  std::array<std::complex<double>, 4> stateAmplitude;
  std::complex<double> vindAmplitude;  // KV
  std::complex<double> vc2Amplitude;   // KV
};

// Modes in order of decreasing imaginary part of the rate: the faster
// oscillation first, its conjugate last.
struct ExactSolution {
  MonicQuartic characteristic;
  std::array<ExactMode, 4> modes;
};

// The eigenvalues are the polished roots of the characteristic quartic; the
// amplitudes are the residues of (pI - A)^-1 applied to the initial state,
// adj(rate I - A) x0 / prod over the other rates (rate - other). This needs
// four distinct eigenvalues: a repeated one (a real pair exactly at critical
// damping, a set of component values of measure zero) has no such residues.
ExactSolution solveCircuitExactly(const LumpedCircuit& circuit);

double exactVindAt(const ExactSolution& solution, double seconds);  // KV
double exactVc2At(const ExactSolution& solution, double seconds);   // KV

// Vind as the time charts show it, with its envelope: each oscillating pair of
// modes counts as twice its mode of positive frequency (half the work of all
// four), each mode of real rate once. Vind is the real part of that sum and
// the envelope its magnitude: for two damped oscillations the beat envelope
// R(t) of the charts, for a mode that does not oscillate its |Vind|.
std::complex<double> exactAnalyticVindAt(const ExactSolution& solution, double seconds);  // KV

struct ExactVindSample {
  double vind = 0;      // KV
  double envelope = 0;  // KV
};
ExactVindSample exactVindSampleAt(const ExactSolution& solution, double seconds);

// The Laplace transform of the very Vind(t) above, from its modes:
// sum over the four of amplitude / (s - rate), at s = j 2 pi f; KV s. The
// same as exactVindTransform, reached from the residues rather than by a
// solve of the circuit's equations.
std::complex<double> exactVindTransformOfModes(const ExactSolution& solution, double hertz);

// The Laplace transform of Vind, c (sI - A)^-1 x0 with c x = Vind, at
// s = j 2 pi f, by a direct complex solve of the circuit's equations; KV s.
// Infinite only at a pole on the axis: a lossless circuit at its own frequency.
std::complex<double> exactVindTransform(const LumpedCircuit& circuit, double hertz);

// On the program's spectrum scale. The program's magnitude stands for 1e6
// times the modulus of the Fourier integral of Vind from the firing on,
// |integral of Vind(t) e^(-j 2 pi f t) dt| with Vind in KV and t in seconds
// (its screens label the number uV/sqrt(Hz)): it is 1e6 M times the
// transform of di1/dt, built mode by mode. The exact magnitude on that scale
// is 1e6 |exactVindTransform|, with f in KHz here as there.
double exactSpectrumAt(const LumpedCircuit& circuit, double kilohertz);

}  // namespace quellor::exact
