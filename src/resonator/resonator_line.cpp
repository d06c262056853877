// The helix as a transmission line. The constants are the coil builder's
// working figures, taken as given (0.01745 for the degree, not pi / 180), so
// that the digits on the screen are those of the design notes.
#include "resonator/resonator_line.h"

#include <cmath>

#include "numbers/numerics.h"

namespace quellor {

namespace {

// Rounds a figure to its stored 32-bit value. One beyond the float range, or
// not a number, cannot be shown or saved: it is stored as 0 and reported.
float storeChecked(double value, bool& isOutOfRange) {
  const float stored = roundToFloat(value);
  if (std::isfinite(stored)) return stored;
  isOutOfRange = true;
  return 0;
}

}  // namespace

bool passesHeightDiameterCheck(float Dfeet, float sInches, float turns) {
  // 8.16 = 12 inches per foot times 0.68, a quarter of Schelkunoff's 2.72.
  const double D = Dfeet;
  const double s = sInches;
  return double(turns) > double(8.16f) * D / s;
}

float estimatedFrequencyHertz(float L2C2) {
  return roundToFloat(1.0 / (std::sqrt(double(L2C2)) * double(twoPi)));
}

ResonatorFigures lineFigures(const ResonatorCoil& coil) {
  ResonatorFigures r;
  bool isOutOfRange = false;
  const double D = coil.Dfeet;  // feet
  const double s = coil.sInches;
  const double dw = coil.dwInches;
  r.H = storeChecked(double(coil.turns) * s, isOutOfRange);
  r.F = storeChecked(1000.0 * double(coil.Fkilohertz), isOutOfRange);
  const double H = r.H;  // inches
  const double F = r.F;  // Hz

  // 9970 stands for 20 x 12^2.5 and 984300096 for the speed of light in feet
  // per second.
  r.Vf = storeChecked(1.0 / std::sqrt(1.0 + double(9970.0f) * std::pow(D / s, 2.5) *
                                                std::sqrt(D * F / double(984300096.0f))),
                      isOutOfRange);
  const double Vf = r.Vf;
  // H / (3 D) is 4 H / D with both in inches.
  r.Zo = storeChecked((60.0 * std::log(H / (3.0 * D)) - 60.0) / Vf, isOutOfRange);
  const double Zo = r.Zo;
  const float omega = storeChecked(double(twoPi) * F, isOutOfRange);
  r.theta = storeChecked(double(0.000000030479f) * F * H / Vf, isOutOfRange);
  r.thetaRadians = storeChecked(double(r.theta) * double(0.01745f), isOutOfRange);
  const double thetaR = r.thetaRadians;
  r.alphaL = storeChecked(double(7.8125f) * std::pow(H / (12.0 * D), double(0.2f)) /
                              (std::sqrt(F / 1000000.0) * Zo * dw),
                          isOutOfRange);
  const double alphaL = r.alphaL;
  const double decay = std::exp(-2.0 * alphaL);
  r.Rbase = storeChecked(Zo * (1.0 - decay) / (1.0 + decay), isOutOfRange);
  r.X = storeChecked(-Zo * std::tan(thetaR), isOutOfRange);
  const double X = r.X;
  r.CT = storeChecked(-1.0 / (X * double(omega)), isOutOfRange);

  // The reflection of an open line end seen through the top's reactance.
  const float Z2 = storeChecked(Zo * Zo + X * X, isOutOfRange);
  const float gammaR = storeChecked((X * X - Zo * Zo) / double(Z2), isOutOfRange);
  const float gammaI = storeChecked(-2.0 * X * Zo / double(Z2), isOutOfRange);
  r.gammaMagnitude = storeChecked(
      std::sqrt(double(gammaR) * double(gammaR) + double(gammaI) * double(gammaI)), isOutOfRange);
  r.psi = storeChecked(2.0 * thetaR - double(piValue), isOutOfRange);

  if (isOutOfRange) r.overflow = ResonatorOverflow::LineFigures;
  return r;
}

float baseVoltageKilovolts(ResonatorKind kind, float VindKilovolts, float Rbase, float R2ohms) {
  if (kind == ResonatorKind::Classical) return VindKilovolts;
  const double Vind = VindKilovolts;
  const double base = Rbase;
  return roundToFloat(Vind / (base + double(R2ohms)) * base);
}

void computeStepUp(ResonatorFigures& r, float VbaseKilovolts) {
  r.Vbase = roundToFloat(1000.0 * double(VbaseKilovolts));
  r.G = 0;
  r.Vtop = 0;
  if (r.overflow != ResonatorOverflow::None) return;

  // G = |1 + Gamma| / |e^(aL + j thetaR) + Gamma e^-(aL + j thetaR)|: the
  // standing wave at the top over that at the base of a line of complex
  // length aL + j thetaR.
  bool isOutOfRange = false;
  const double gamma = r.gammaMagnitude;
  const double psi = r.psi;
  const double thetaR = r.thetaRadians;
  const double grow = std::exp(double(r.alphaL));
  const double decay = std::exp(-double(r.alphaL));
  const double reN = gamma * std::cos(psi) + 1.0;
  const double imN = gamma * std::sin(psi);
  const float Nt = storeChecked(std::sqrt(reN * reN + imN * imN), isOutOfRange);
  const double reD = grow * std::cos(thetaR) + decay * std::cos(psi - thetaR) * gamma;
  const double imD = grow * std::sin(thetaR) + decay * std::sin(psi - thetaR) * gamma;
  // The squared terms are the first to leave the float range, once the
  // attenuation passes about 44 nepers (e^88 is near the largest float).
  const float Dr = storeChecked(reD * reD, isOutOfRange);
  const float Di = storeChecked(imD * imD, isOutOfRange);
  const float Dt = storeChecked(std::sqrt(double(Dr) + double(Di)), isOutOfRange);
  const float G = storeChecked(double(Nt) / double(Dt), isOutOfRange);
  const float Vtop = storeChecked(double(r.Vbase) * double(G), isOutOfRange);
  if (isOutOfRange) {
    r.overflow = ResonatorOverflow::StepUp;
    return;
  }
  r.G = G;
  r.Vtop = Vtop;
}

void computeResonatorCoupling(ResonatorFigures& r, float R1ohms, float L1L2) {
  r.R2e = 0;
  r.kce = 0;
  if (r.overflow == ResonatorOverflow::LineFigures) return;
  bool isOutOfRange = false;
  const float R2e = storeChecked(double(r.Zo) * double(1.621f) * double(r.alphaL), isOutOfRange);
  const float kce = storeChecked(
      std::sqrt(double(R1ohms) * double(R2e) / double(L1L2)) * double(0.1592f) / double(r.F),
      isOutOfRange);
  if (isOutOfRange) {
    r.overflow = ResonatorOverflow::LineFigures;
    return;
  }
  r.R2e = R2e;
  r.kce = kce;
}

}  // namespace quellor
