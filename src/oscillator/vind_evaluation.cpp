// Vind = M di1/dt and its envelope, from the phasor of Vind against the carrier
// of mode 1, and VC2 directly from the two damped modes. Pure: no I/O.
#include "oscillator/vind_evaluation.h"

#include <cmath>

#include "numbers/numerics.h"
#include "oscillator/characteristic_roots.h"

namespace quellor {

VindSample vindAt(const OscillatorSolution& sol, float Mhenries, float seconds) {
  const double t = double(seconds);
  const double omega1 = double(sol.omega1), omega2 = double(sol.omega2);
  const double alpha1 = double(sol.alpha1), alpha2 = double(sol.alpha2);
  const double A1 = double(sol.A1), A2 = double(sol.A2), phi2 = double(sol.phi2);
  const double inPhase = double(sol.mode1InPhase), quadrature = double(sol.mode1Quadrature);
  const double omegaDiff = double(sol.omegaDiff), M = double(Mhenries);

  const float theta = roundToFloat(omega1 * t);
  const float beta = roundToFloat(omegaDiff * t);
  const float E1 = roundToFloat(A1 * std::exp(-alpha1 * t));
  const float E2 = roundToFloat(A2 * std::exp(-alpha2 * t));
  // Mode 2 seen from mode 1's carrier turns at the beat frequency.
  const double beat = static_cast<double>(beta) - phi2;
  double sineOfBeat = 0.0, cosineOfBeat = 0.0;
  sineAndCosine(beat, sineOfBeat, cosineOfBeat);
  const float sb = roundToFloat(sineOfBeat);
  const float cb = roundToFloat(cosineOfBeat);

  const double wE1 = double(E1), wE2 = double(E2), wsb = double(sb), wcb = double(cb);
  const float P = roundToFloat((wE1 * inPhase + wE2 * (omega2 * wcb + alpha2 * wsb)) * M);
  const float Q = roundToFloat((wE1 * quadrature + wE2 * (alpha2 * wcb - omega2 * wsb)) * M);
  const double wP = double(P), wQ = double(Q), wtheta = double(theta);
  VindSample sample;
  sample.envelope = roundToFloat(std::sqrt(wP * wP + wQ * wQ));
  double sineOfTheta = 0.0, cosineOfTheta = 0.0;
  sineAndCosine(wtheta, sineOfTheta, cosineOfTheta);
  sample.vind = roundToFloat(cosineOfTheta * wP - sineOfTheta * wQ);
  return sample;
}

// VC2 is the charge of C2 over C2, the integral of the secondary current:
// integrating a damped mode divides its amplitude by |-alpha + i omega|, and the
// angle psi carries its phase over from a sine to the cosine above.
Vc2Terms vc2Terms(const OscillatorSolution& solution, float C2farads) {
  const double K1 = double(solution.K1);
  const double K2 = double(solution.K2);
  const double alpha1 = double(solution.alpha1);
  const double alpha2 = double(solution.alpha2);
  const double omega1 = double(solution.omega1);
  const double omega2 = double(solution.omega2);
  const double C2 = double(C2farads);
  const double phiD = double(solution.phiD);
  const double phiS = double(solution.phiS);
  Vc2Terms terms;
  terms.A1kilovolts = roundToFloat(-K1 / (std::sqrt(alpha1 * alpha1 + omega1 * omega1) * C2));
  terms.A2kilovolts = roundToFloat(-K2 / (std::sqrt(alpha2 * alpha2 + omega2 * omega2) * C2));
  const double theta1 = double(vectorAngle(solution.omega1, solution.alpha1));
  const double phi1 = double(roundToFloat(-2.0 * theta1 - phiD - phiS));
  const double theta2 = double(vectorAngle(solution.omega2, solution.alpha2));
  const double phi2 = double(roundToFloat(-2.0 * theta2 - phiD + phiS));
  const double psi1 = double(vectorAngle(-solution.alpha1, solution.omega1));
  terms.Phi1 = roundToFloat(phi1 + psi1);
  const double psi2 = double(vectorAngle(-solution.alpha2, solution.omega2));
  terms.Phi2 = roundToFloat(phi2 + psi2);
  return terms;
}

float vc2At(const OscillatorSolution& solution, const Vc2Terms& terms, float seconds) {
  const double s = double(seconds);
  const double A1 = double(terms.A1kilovolts);
  const double A2 = double(terms.A2kilovolts);
  const double Phi1 = double(terms.Phi1);
  const double Phi2 = double(terms.Phi2);
  const double alpha1 = double(solution.alpha1);
  const double alpha2 = double(solution.alpha2);
  const double omega1 = double(solution.omega1);
  const double omega2 = double(solution.omega2);
  const float first = roundToFloat(A1 * std::exp(-alpha1 * s) * std::cos(omega1 * s + Phi1));
  const double firstTerm = double(first);
  return roundToFloat(firstTerm + A2 * std::exp(-alpha2 * s) * std::cos(omega2 * s + Phi2));
}

float vc2At(const OscillatorSolution& solution, float C2farads, float seconds) {
  return vc2At(solution, vc2Terms(solution, C2farads), seconds);
}

}  // namespace quellor
