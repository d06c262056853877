// Vind = M di1/dt and its envelope, from the phasor of Vind against the carrier
// of mode 1. Pure: no I/O.
#include "oscillator/vind_evaluation.h"

#include <cmath>

#include "app/design_state.h"
#include "console/numerics.h"

namespace quellor {

VindSample vindAt(const DesignState& state, float seconds) {
  return vindAt(state.solution, state.figures.Mhenries, seconds);
}

VindSample vindAt(const OscillatorSolution& sol, float Mhenries, float seconds) {
  const double t = seconds;
  const double omega1 = sol.omega1, omega2 = sol.omega2;
  const double alpha1 = sol.alpha1, alpha2 = sol.alpha2;
  const double A1 = sol.A1, A2 = sol.A2, phi2 = sol.phi2;
  const double inPhase = sol.mode1InPhase, quadrature = sol.mode1Quadrature;
  const double omegaDiff = sol.omegaDiff, M = Mhenries;

  const float theta = roundToFloat(omega1 * t);
  const float beta = roundToFloat(omegaDiff * t);
  const float E1 = roundToFloat(A1 * std::exp(-alpha1 * t));
  const float E2 = roundToFloat(A2 * std::exp(-alpha2 * t));
  // Mode 2 seen from mode 1's carrier turns at the beat frequency.
  const double beat = static_cast<double>(beta) - phi2;
  const float sb = roundToFloat(std::sin(beat));
  const float cb = roundToFloat(std::cos(beat));

  const double wE1 = E1, wE2 = E2, wsb = sb, wcb = cb;
  const float P = roundToFloat((wE1 * inPhase + wE2 * (omega2 * wcb + alpha2 * wsb)) * M);
  const float Q = roundToFloat((wE1 * quadrature + wE2 * (alpha2 * wcb - omega2 * wsb)) * M);
  const double wP = P, wQ = Q, wtheta = theta;
  VindSample sample;
  sample.envelope = roundToFloat(std::sqrt(wP * wP + wQ * wQ));
  sample.vind = roundToFloat(std::cos(wtheta) * wP - std::sin(wtheta) * wQ);
  return sample;
}

}  // namespace quellor
