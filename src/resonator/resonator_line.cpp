// The helix as a transmission line. The constants are the coil builder's
// working figures, taken as given (0.01745 for the degree, not pi / 180), so
// that the digits on the screen are those of the design notes. Each is a
// 32-bit constant, widened to double where a formula uses it; every figure is
// evaluated in double and rounded once when stored. Pure: no I/O.
#include "resonator/resonator_line.h"

#include <cmath>

#include "numbers/numerics.h"
#include "numbers/units.h"
#include "oscillator/circuit_figures.h"
#include "resonator/energy_limit.h"

namespace quellor {

namespace {

// n must exceed this times D / s: 12 inches per foot times 0.68, a quarter of
// the 2.72 that 4 H / D must pass for Schelkunoff's formula.
constexpr float heightDiameterFactor = 8.16f;
// The velocity factor of the helix: 9970 stands for 20 x 12^2.5 (D in feet,
// s in inches) and 984300096 for the speed of light in feet per second.
constexpr float helixVelocityFactor = 9970.0f;
constexpr float lightFeetPerSecond = 984300096.0f;
// 360 / (12 x 984300096): degrees of electrical length per hertz and inch of
// winding, at the speed of light in inches per second.
constexpr float degreesPerHertzInch = 0.000000030479f;
constexpr float radiansPerDegree = 0.01745f;
// The attenuation of a copper helix with F in MHz and its length-to-diameter
// ratio to the power 0.2, as the design notes give it.
constexpr float attenuationFactor = 7.8125f;
constexpr float lengthRatioExponent = 0.2f;
// About 16 / pi^2: the loss Zo aL of a quarter-wave line as the series
// resistance of the lumped resonator it stands for.
constexpr float seriesResistanceFactor = 1.621f;
// 1 / (2 pi): the critical coupling is sqrt(R1 R2e / (L1 L2)) / (2 pi F).
constexpr float inverseTwoPi = 0.1592f;
// pi / 4, for the selectivity pi/4 * S = 0.7854 / aL.
constexpr float quarterPi = 0.7854f;
// 20 KV and 8.7 KV per inch of spark, in volts per foot.
constexpr double voltsPerSparkFootAt20 = 240000.0;
constexpr double voltsPerSparkFootAt8_7 = 104400.0;

// Rounds a figure to its stored 32-bit value. One beyond the float range, or
// not a number, cannot be shown or saved: it is stored as 0 and reported.
float storeChecked(double value, bool& isOutOfRange) {
  const float stored = roundToFloat(value);
  if (std::isfinite(stored)) return stored;
  isOutOfRange = true;
  return 0;
}

// A readout that cannot be computed (the figures of a line beyond the float
// range hold 0) is shown and saved as 0, never as an overflowed number.
float readoutOrZero(double value) {
  bool isOutOfRange = false;
  return storeChecked(value, isOutOfRange);
}

struct ResonatorCoupling {
  float R2e = 0;
  float kce = 0;
  bool isOutOfRange = false;
};

// R2e from the line's loss, then kce with the primary, each stored in turn.
ResonatorCoupling resonatorCoupling(const ResonatorFigures& r, float R1ohms, float L1L2) {
  ResonatorCoupling coupling;
  const double Zo = double(r.Zo);
  const double alphaL = double(r.alphaL);
  const double F = double(r.F);
  const double R1 = double(R1ohms);
  const double L1L2squared = double(L1L2);
  const double seriesFactor = double(seriesResistanceFactor);
  const double inverseCircle = double(inverseTwoPi);
  coupling.R2e = storeChecked(Zo * seriesFactor * alphaL, coupling.isOutOfRange);
  const double R2e = double(coupling.R2e);
  coupling.kce =
      storeChecked(std::sqrt(R1 * R2e / L1L2squared) * inverseCircle / F, coupling.isOutOfRange);
  return coupling;
}

}  // namespace

bool passesHeightDiameterCheck(float Dfeet, float sInches, float turns) {
  const double D = double(Dfeet);
  const double s = double(sInches);
  const double n = double(turns);
  const double factor = double(heightDiameterFactor);
  return n > factor * D / s;
}

float estimatedFrequencyHertz(float L2C2) {
  const double product = double(L2C2);
  const double circle = double(twoPi);
  return roundToFloat(1.0 / (std::sqrt(product) * circle));
}

ResonatorFigures lineFigures(const ResonatorCoil& coil) {
  ResonatorFigures r;
  bool isOutOfRange = false;
  const double D = double(coil.Dfeet);  // feet
  const double s = double(coil.sInches);
  const double n = double(coil.turns);
  const double dw = double(coil.dwInches);
  const double Fkilohertz = double(coil.Fkilohertz);
  r.H = storeChecked(n * s, isOutOfRange);
  r.F = storeChecked(1000.0 * Fkilohertz, isOutOfRange);
  const double H = double(r.H);  // inches
  const double F = double(r.F);  // Hz

  const double velocityFactor = double(helixVelocityFactor);
  const double light = double(lightFeetPerSecond);
  r.Vf = storeChecked(
      1.0 / std::sqrt(1.0 + velocityFactor * std::pow(D / s, 2.5) * std::sqrt(D * F / light)),
      isOutOfRange);
  const double Vf = double(r.Vf);
  // H / (3 D) is 4 H / D with both in inches.
  r.Zo = storeChecked((60.0 * std::log(H / (3.0 * D)) - 60.0) / Vf, isOutOfRange);
  const double Zo = double(r.Zo);
  const double circle = double(twoPi);
  const float omega = storeChecked(circle * F, isOutOfRange);
  const double degreesFactor = double(degreesPerHertzInch);
  r.theta = storeChecked(degreesFactor * F * H / Vf, isOutOfRange);
  const double theta = double(r.theta);
  const double degree = double(radiansPerDegree);
  r.thetaRadians = storeChecked(theta * degree, isOutOfRange);
  const double thetaR = double(r.thetaRadians);
  const double lossFactor = double(attenuationFactor);
  const double exponent = double(lengthRatioExponent);
  r.alphaL = storeChecked(
      lossFactor * std::pow(H / (12.0 * D), exponent) / (std::sqrt(F / 1000000.0) * Zo * dw),
      isOutOfRange);
  const double alphaL = double(r.alphaL);
  const double decay = std::exp(-2.0 * alphaL);
  r.Rbase = storeChecked(Zo * (1.0 - decay) / (1.0 + decay), isOutOfRange);
  r.X = storeChecked(-Zo * std::tan(thetaR), isOutOfRange);
  const double X = double(r.X);
  const double w = double(omega);
  r.CT = storeChecked(-1.0 / (X * w), isOutOfRange);

  // The reflection of an open line end seen through the top's reactance.
  const float storedZ2 = storeChecked(Zo * Zo + X * X, isOutOfRange);
  const double Z2 = double(storedZ2);
  const float storedGammaR = storeChecked((X * X - Zo * Zo) / Z2, isOutOfRange);
  const float storedGammaI = storeChecked(-2.0 * X * Zo / Z2, isOutOfRange);
  const double gammaR = double(storedGammaR);
  const double gammaI = double(storedGammaI);
  r.gammaMagnitude = storeChecked(std::sqrt(gammaR * gammaR + gammaI * gammaI), isOutOfRange);
  const double pi = double(piValue);
  r.psi = storeChecked(2.0 * thetaR - pi, isOutOfRange);

  if (isOutOfRange) r.overflow = ResonatorOverflow::LineFigures;
  return r;
}

float baseVoltageKilovolts(ResonatorKind kind, float VindKilovolts, float Rbase, float R2ohms) {
  if (kind == ResonatorKind::Classical) return VindKilovolts;
  const double Vind = double(VindKilovolts);
  const double base = double(Rbase);
  const double R2 = double(R2ohms);
  return roundToFloat(Vind / (base + R2) * base);
}

void computeStepUp(ResonatorFigures& r, float VbaseKilovolts) {
  const double VbaseKV = double(VbaseKilovolts);
  r.Vbase = roundToFloat(1000.0 * VbaseKV);
  r.G = 0;
  r.Vtop = 0;
  if (r.overflow != ResonatorOverflow::None) return;

  // G = |1 + Gamma| / |e^(aL + j thetaR) + Gamma e^-(aL + j thetaR)|: the
  // standing wave at the top over that at the base of a line of complex
  // length aL + j thetaR.
  bool isOutOfRange = false;
  const double gamma = double(r.gammaMagnitude);
  const double psi = double(r.psi);
  const double thetaR = double(r.thetaRadians);
  const double alphaL = double(r.alphaL);
  const double grow = std::exp(alphaL);
  const double decay = std::exp(-alphaL);
  const double reN = gamma * std::cos(psi) + 1.0;
  const double imN = gamma * std::sin(psi);
  const float storedNt = storeChecked(std::sqrt(reN * reN + imN * imN), isOutOfRange);
  const double reD = grow * std::cos(thetaR) + decay * std::cos(psi - thetaR) * gamma;
  const double imD = grow * std::sin(thetaR) + decay * std::sin(psi - thetaR) * gamma;
  // The squared terms are the first to leave the float range, once the
  // attenuation passes about 44 nepers (e^88 is near the largest float).
  const float storedDr = storeChecked(reD * reD, isOutOfRange);
  const float storedDi = storeChecked(imD * imD, isOutOfRange);
  const double Dr = double(storedDr);
  const double Di = double(storedDi);
  const float storedDt = storeChecked(std::sqrt(Dr + Di), isOutOfRange);
  const double Nt = double(storedNt);
  const double Dt = double(storedDt);
  const float G = storeChecked(Nt / Dt, isOutOfRange);
  const double Vbase = double(r.Vbase);
  const double stepUp = double(G);
  const float Vtop = storeChecked(Vbase * stepUp, isOutOfRange);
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
  const ResonatorCoupling coupling = resonatorCoupling(r, R1ohms, L1L2);
  if (coupling.isOutOfRange) {
    r.overflow = ResonatorOverflow::LineFigures;
    return;
  }
  r.R2e = coupling.R2e;
  r.kce = coupling.kce;
}

ResonatorReadouts resonatorReadouts(const ResonatorFigures& r, float R1ohms, float L1L2) {
  ResonatorReadouts shown;
  const double alphaL = double(r.alphaL);
  const double thetaR = double(r.thetaRadians);
  const double CT = double(r.CT);
  const double Vtop = double(r.Vtop);
  const double picofarads = double(picofaradsPerFarad);
  const double quarterCircle = double(quarterPi);
  shown.Q = readoutOrZero(thetaR / (2.0 * alphaL));
  shown.quarterPiS = readoutOrZero(quarterCircle / alphaL);
  shown.VSWR = readoutOrZero(1.0 / alphaL);
  shown.CTpicofarads = readoutOrZero(CT * picofarads);
  // R2e beyond the float range counts as 0, and kce with it.
  const ResonatorCoupling coupling = resonatorCoupling(r, R1ohms, L1L2);
  shown.kce = coupling.isOutOfRange ? 0.0f : coupling.kce;
  shown.VtopMegavolts = readoutOrZero(Vtop / 1000000.0);
  shown.sparkFeetAt20 = readoutOrZero(std::fabs(Vtop) / voltsPerSparkFootAt20);
  shown.sparkFeetAt8_7 = readoutOrZero(std::fabs(Vtop) / voltsPerSparkFootAt8_7);
  return shown;
}

TopVoltageLimit topVoltageLimit(const ResonatorFigures& r, float C1farads, float V0kilovolts) {
  TopVoltageLimit limit;
  if (r.overflow != ResonatorOverflow::None) return limit;
  const double W = storedEnergyJoules(double(C1farads), double(V0kilovolts) * 1000.0);
  const double volts = energyLimitedVoltage(W, double(r.CT));
  if (!(volts > 0)) return limit;
  limit.isExceeded = std::fabs(double(r.Vtop)) > volts;
  limit.energyJoules = readoutOrZero(W);
  limit.limitMegavolts = readoutOrZero(volts / 1000000.0);
  limit.sparkFeetAt20 = readoutOrZero(volts / voltsPerSparkFootAt20);
  limit.sparkFeetAt8_7 = readoutOrZero(volts / voltsPerSparkFootAt8_7);
  return limit;
}

}  // namespace quellor
