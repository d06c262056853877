// Damping, frequency, amplitude and phase of the two modes of the primary
// current, and the warning shown when the modes had to be approximated.
#include "oscillator/transient_solution.h"

#include <cmath>

#include "app/design_state.h"
#include "console/console.h"
#include "console/numerics.h"
#include "oscillator/characteristic_roots.h"

namespace quellor {

namespace {

// Roots are found for z = p / 100000.
constexpr double rootScale = 100000.0;

double squareOf(double x) { return x * x; }

}  // namespace

OscillatorSolution solveTransient(const DesignState& state) {
  const CircuitFigures& f = state.figures;
  const CharacteristicPolynomial& p = state.polynomial;
  const QuarticRoots& z = state.roots;
  OscillatorSolution sol;

  sol.oscillatory = z.imA != 0.0f && z.imB != 0.0f;
  if (sol.oscillatory) {
    const double imA = z.imA, imB = z.imB, reA = z.reA, reB = z.reB;
    sol.omega1 = roundToFloat(imA * rootScale);
    sol.omega2 = roundToFloat(imB * rootScale);
    sol.alpha1 = roundToFloat(-reA * rootScale);
    sol.alpha2 = roundToFloat(-reB * rootScale);
  }

  // The undamped biquadratic w^4 - a2 w^2 + a0 = 0 gives the approximate modes;
  // the odd coefficients give their damping. Always computed: the phases below
  // use the approximate frequencies whichever modes are in use.
  const double a3 = p.a3, a2 = p.a2, a1 = p.a1, a0 = p.a0;
  const float sq = roundToFloat(std::sqrt(a2 * a2 - 4.0 * a0));
  {
    const double wsq = sq;
    sol.omega1a = roundToFloat(std::sqrt((a2 + wsq) * 0.5));
    sol.omega2a = roundToFloat(std::sqrt(0.5 * (a2 - wsq)));
  }
  const double omega1a = sol.omega1a, omega2a = sol.omega2a;
  const float w1s = roundToFloat(omega1a * omega1a);
  const float w2s = roundToFloat(omega2a * omega2a);
  const double ww1 = w1s, ww2 = w2s;
  const float alpha1a = roundToFloat((a3 * ww1 - a1) / ((ww1 - ww2) * 2.0));
  const float alpha2a = roundToFloat((a3 * ww2 - a1) / ((ww2 - ww1) * 2.0));
  if (!sol.oscillatory) {
    sol.omega1 = sol.omega1a;
    sol.omega2 = sol.omega2a;
    sol.alpha1 = alpha1a;
    sol.alpha2 = alpha2a;
  }

  const double omega1 = sol.omega1, omega2 = sol.omega2;
  const double alpha1 = sol.alpha1, alpha2 = sol.alpha2;
  const float as1 = roundToFloat(alpha1 * alpha1);
  const float as2 = roundToFloat(alpha2 * alpha2);
  const float ws1 = roundToFloat(omega1 * omega1);
  const float ws2 = roundToFloat(omega2 * omega2);
  const double twoPiValue = twoPi;
  sol.f1 = roundToFloat(omega1 / twoPiValue);
  sol.f2 = roundToFloat(omega2 / twoPiValue);

  // The difference of the frequencies is that of the approximate modes, the
  // sum that of the modes in use; the model has always been built this way.
  const float dAlpha = roundToFloat(alpha2 - alpha1);
  const double wdAlpha = dAlpha;
  const float dAlpha2 = roundToFloat(wdAlpha * wdAlpha);
  const float dOmegaA = roundToFloat(omega1a - omega2a);
  const float sOmega = roundToFloat(omega2 + omega1);
  const double wsOmega = sOmega;
  const float sOmega2 = roundToFloat(wsOmega * wsOmega);

  const double M = f.Mhenries, C1 = f.C1farads, C2 = f.C2farads, V0 = f.V0kilovolts;
  const double L2 = f.L2henries, R2 = f.R2ohms;
  const float gNumerator = roundToFloat(-M * C1 * C2 * V0);
  const double wdOmegaA = dOmegaA, wdAlpha2 = dAlpha2, wsOmega2 = sOmega2;
  const float gRoot =
      roundToFloat(std::sqrt((wdOmegaA * wdOmegaA + wdAlpha2) * (wdAlpha2 + wsOmega2)));
  const float G = roundToFloat(static_cast<double>(gNumerator) / static_cast<double>(gRoot));

  const double was1 = as1, was2 = as2, wws1 = ws1, wws2 = ws2, wG = G;
  sol.K1 = roundToFloat(squareOf(was1 + wws1) * (was2 + wws2) * wG / omega1);
  sol.K2 = roundToFloat(squareOf(was2 + wws2) * (was1 + wws1) * wG / omega2);

  const float C2s = roundToFloat(C2 * C2);
  const float L2C2 = roundToFloat(L2 * C2);
  const float R2C2 = roundToFloat(R2 * C2);
  const float e1 = roundToFloat(R2 - 2.0 * alpha1 * L2);
  const float e2 = roundToFloat(R2 - 2.0 * alpha2 * L2);
  const double we1 = e1, we2 = e2;
  const float e1s = roundToFloat(we1 * we1);
  const float e2s = roundToFloat(we2 * we2);

  const double wC2s = C2s, wL2C2 = L2C2, wR2C2 = R2C2, we1s = e1s, we2s = e2s;
  const double wK1 = sol.K1, wK2 = sol.K2;
  const float sec1 = roundToFloat((was1 - wws1) * wL2C2 - alpha1 * wR2C2 + 1.0);
  const double wsec1 = sec1;
  const float a1Numerator = roundToFloat(-wK1 * std::sqrt(wsec1 * wsec1 + wws1 * wC2s * we1s));
  const float a1Denominator = roundToFloat((was1 + wws1) * M * C2);
  sol.A1 = roundToFloat(static_cast<double>(a1Numerator) / static_cast<double>(a1Denominator));
  const float sec2 = roundToFloat((was2 - wws2) * wL2C2 - alpha2 * wR2C2 + 1.0);
  const double wsec2 = sec2;
  const float a2Numerator = roundToFloat(-wK2 * std::sqrt(wsec2 * wsec2 + wws2 * wC2s * we2s));
  const float a2Denominator = roundToFloat((was2 + wws2) * M * C2);
  sol.A2 = roundToFloat(static_cast<double>(a2Numerator) / static_cast<double>(a2Denominator));

  // In psi1 and psi2 the squared frequencies are the approximate ones (w1s,
  // w2s), while sec1 and sec2 above use the modes in use.
  sol.phiD = vectorAngle(dOmegaA, dAlpha);
  sol.phiS = vectorAngle(sOmega, dAlpha);
  const float psi1 = vectorAngle(roundToFloat(omega1 * C2 * we1),
                                 roundToFloat(1.0 - alpha1 * wR2C2 + (was1 - ww1) * wL2C2));
  const float psi2 = vectorAngle(roundToFloat(omega2 * C2 * we2),
                                 roundToFloat(1.0 - alpha2 * wR2C2 + (was2 - ww2) * wL2C2));
  const double wphiD = sol.phiD, wphiS = sol.phiS;
  sol.phi1 = roundToFloat(static_cast<double>(psi1) - wphiD - wphiS);
  sol.phi2 = roundToFloat(static_cast<double>(psi2) - wphiD + wphiS);

  const double phi1 = sol.phi1, phi2 = sol.phi2;
  sol.sinPhi1 = roundToFloat(std::sin(phi1));
  sol.sinPhi2 = roundToFloat(std::sin(phi2));
  sol.cosPhi1 = roundToFloat(std::cos(phi1));
  sol.cosPhi2 = roundToFloat(std::cos(phi2));
  const double sin1 = sol.sinPhi1, cos1 = sol.cosPhi1;
  sol.mode1InPhase = roundToFloat(omega1 * cos1 - alpha1 * sin1);
  sol.mode1Quadrature = roundToFloat(omega1 * sin1 + alpha1 * cos1);
  sol.omegaDiff = roundToFloat(omega1 - omega2);
  return sol;
}

void transientSolution(DesignState& state, Console& console) {
  state.solution = solveTransient(state);
  if (!state.solution.oscillatory) {
    // Beside the secondary drawing, which ends at column 42.
    console.moveTo(6, 45);
    console.writeLine("--- Either the RF coupling is too");
    console.moveTo(7, 45);
    console.writeLine("tight, or losses are excessive,");
    console.moveTo(8, 45);
    console.writeLine("or Fop and Fos are too far apart.");
    console.moveTo(14, 45);
    console.write("** Oscillations are doubtful **");
    console.moveTo(19, 20);
    console.writeLine("* Solution is only approximate *");
  }
  state.showPresentValue = true;
}

}  // namespace quellor
