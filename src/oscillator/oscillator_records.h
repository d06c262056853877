// The records of the master-oscillator analysis: the coupled-circuit figures,
// the characteristic polynomial, its roots and the transient solution. Every
// quantity is a 32-bit float, rounded once when it is stored.
#pragma once

#include <string>

#include "exact/exact_check.h"

namespace quellor {

// Component values in SI units and the first derived figures of the drawing.
struct CircuitFigures {
  float C1farads = 0;
  float L1henries = 0;
  float R1ohms = 0;
  float QPri = 0;
  float Fop = 0;  // KHz
  float Mhenries = 0;
  float L2henries = 0;
  float L1L2 = 0;  // H^2
  float k = 0;
  float C2farads = 0;
  float L2C2 = 0;  // s^2
  float Fos = 0;   // KHz
  float R2ohms = 0;
  float C1C2 = 0;  // F^2
  float R1R2 = 0;  // ohm^2
  float kc = 0;
  float V0kilovolts = 0;
  float breaksPerSecond = 0;
  float powerKW = 0;
  float powerShown = 0;   // KW, or W when below 1 KW
  std::string powerUnit;  // "KW" or "W "
};

// p^4 + a3 p^3 + a2 p^2 + a1 p + a0, p in 1/s.
struct CharacteristicPolynomial {
  float delta = 0;  // L1 L2 - M^2, H^2
  float a3 = 0;
  float a2 = 0;
  float a1 = 0;
  float a0 = 0;
};

// Two root pairs in the scaled variable z = p / 100000; the pair with the
// larger imaginary part first. A real pair holds -r/2 of its factor.
struct QuarticRoots {
  float reA = 0;
  float imA = 0;
  float reB = 0;
  float imB = 0;
};

// Constants of the primary-current transient
//   i1(t) = A1 e^(-alpha1 t) sin(omega1 t + phi1) + A2 e^(-alpha2 t) sin(omega2 t + phi2)  (KA)
// Mode 1 is the mode of the higher frequency.
struct OscillatorSolution {
  bool oscillatory = false;
  float omega1 = 0, omega2 = 0;    // rad/s
  float alpha1 = 0, alpha2 = 0;    // 1/s
  float omega1a = 0, omega2a = 0;  // rad/s, undamped approximation
  float f1 = 0, f2 = 0;            // Hz
  float K1 = 0, K2 = 0;            // KA
  float A1 = 0, A2 = 0;            // KA
  float phiD = 0, phiS = 0;        // rad
  float phi1 = 0, phi2 = 0;        // rad
  float sinPhi1 = 0, cosPhi1 = 0, sinPhi2 = 0, cosPhi2 = 0;
  float mode1InPhase = 0;     // 1/s
  float mode1Quadrature = 0;  // 1/s
  float omegaDiff = 0;        // rad/s
};

// The whole chain for one design, from its figures to its transient solution,
// and the model measured against the exact circuit.
struct MasterOscillatorAnalysis {
  CircuitFigures figures;
  CharacteristicPolynomial polynomial;
  QuarticRoots roots;
  OscillatorSolution solution;
  // The exact solution of the same circuit, in double precision: what the
  // screens show with the exact circuit in force, and what the model is
  // checked against.
  exact::ExactSolution exactSolution;
  exact::ExactCircuitCheck exactCheck;
};

}  // namespace quellor
