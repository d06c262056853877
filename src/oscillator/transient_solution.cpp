// Damping, frequency, amplitude and phase of the two modes of the primary
// current, from the characteristic roots. Pure: no I/O.
//
// The quantities of the solution, each stored as a float:
//   omega1, omega2        frequencies of the modes in use, rad/s
//   alpha1, alpha2        their damping, 1/s
//   omega1a, omega2a      the undamped approximation from a2 and a0, rad/s
//   alpha1a, alpha2a      the damping of the approximate modes, 1/s
//   ...Squared            the square of that quantity, stored on its own
//   alphaDiff             alpha2 - alpha1
//   omegaApproxDiff       omega1a - omega2a
//   omegaSum              omega1 + omega2
//   G                     the factor both residues share, -M C1 C2 V0 over a root
//   K1, K2                residues of the modes, KA
//   e1, e2                R2 - 2 alpha L2 at each mode, ohms
//   secondaryReal1, 2     the real part of the secondary's response at each mode
//   psi1, psi2            the angle of that response, rad
#include "oscillator/transient_solution.h"

#include <cmath>

#include "numbers/numerics.h"
#include "oscillator/characteristic_roots.h"

namespace quellor {

namespace {

// Roots are found for z = p / 100000.
constexpr double rootScale = 100000.0;

double squareOf(double x) { return x * x; }

// The undamped biquadratic w^4 - a2 w^2 + a0 = 0 gives the approximate modes;
// the odd coefficients give their damping.
struct ApproximateModes {
  float omega1a = 0, omega2a = 0;
  float omega1aSquared = 0, omega2aSquared = 0;
  float alpha1a = 0, alpha2a = 0;
};

ApproximateModes approximateModes(const CharacteristicPolynomial& p) {
  const double a3 = double(p.a3), a2 = double(p.a2), a1 = double(p.a1), a0 = double(p.a0);
  ApproximateModes modes;
  const float discriminantRoot = roundToFloat(std::sqrt(a2 * a2 - 4.0 * a0));
  const double root = double(discriminantRoot);
  modes.omega1a = roundToFloat(std::sqrt((a2 + root) * 0.5));
  modes.omega2a = roundToFloat(std::sqrt(0.5 * (a2 - root)));
  const double omega1a = double(modes.omega1a), omega2a = double(modes.omega2a);
  modes.omega1aSquared = roundToFloat(omega1a * omega1a);
  modes.omega2aSquared = roundToFloat(omega2a * omega2a);
  const double w1s = double(modes.omega1aSquared), w2s = double(modes.omega2aSquared);
  modes.alpha1a = roundToFloat((a3 * w1s - a1) / ((w1s - w2s) * 2.0));
  modes.alpha2a = roundToFloat((a3 * w2s - a1) / ((w2s - w1s) * 2.0));
  return modes;
}

// The frequencies and damping of the modes in use: from the root pairs when
// both oscillate, otherwise the approximate modes.
void chooseModes(const QuarticRoots& z, const ApproximateModes& approximate,
                 OscillatorSolution& sol) {
  sol.oscillatory = z.imA != 0.0f && z.imB != 0.0f;
  sol.omega1a = approximate.omega1a;
  sol.omega2a = approximate.omega2a;
  if (sol.oscillatory) {
    const double imA = double(z.imA), imB = double(z.imB), reA = double(z.reA), reB = double(z.reB);
    sol.omega1 = roundToFloat(imA * rootScale);
    sol.omega2 = roundToFloat(imB * rootScale);
    sol.alpha1 = roundToFloat(-reA * rootScale);
    sol.alpha2 = roundToFloat(-reB * rootScale);
  } else {
    sol.omega1 = approximate.omega1a;
    sol.omega2 = approximate.omega2a;
    sol.alpha1 = approximate.alpha1a;
    sol.alpha2 = approximate.alpha2a;
  }
  const double twoPiValue = double(twoPi);
  const double omega1 = double(sol.omega1), omega2 = double(sol.omega2);
  sol.f1 = roundToFloat(omega1 / twoPiValue);
  sol.f2 = roundToFloat(omega2 / twoPiValue);
}

struct ModeSquares {
  float alpha1Squared = 0, alpha2Squared = 0;
  float omega1Squared = 0, omega2Squared = 0;
};

ModeSquares modeSquares(const OscillatorSolution& sol) {
  const double omega1 = double(sol.omega1), omega2 = double(sol.omega2);
  const double alpha1 = double(sol.alpha1), alpha2 = double(sol.alpha2);
  return {roundToFloat(alpha1 * alpha1), roundToFloat(alpha2 * alpha2),
          roundToFloat(omega1 * omega1), roundToFloat(omega2 * omega2)};
}

// The difference of the frequencies is that of the approximate modes, the sum
// that of the modes in use; the model has always been built this way.
struct ModeSpread {
  float alphaDiff = 0, alphaDiffSquared = 0;
  float omegaApproxDiff = 0;
  float omegaSum = 0, omegaSumSquared = 0;
};

ModeSpread modeSpread(const OscillatorSolution& sol) {
  const double alpha1 = double(sol.alpha1), alpha2 = double(sol.alpha2);
  const double omega1 = double(sol.omega1), omega2 = double(sol.omega2);
  const double omega1a = double(sol.omega1a), omega2a = double(sol.omega2a);
  ModeSpread spread;
  spread.alphaDiff = roundToFloat(alpha2 - alpha1);
  const double alphaDiff = double(spread.alphaDiff);
  spread.alphaDiffSquared = roundToFloat(alphaDiff * alphaDiff);
  spread.omegaApproxDiff = roundToFloat(omega1a - omega2a);
  spread.omegaSum = roundToFloat(omega2 + omega1);
  const double omegaSum = double(spread.omegaSum);
  spread.omegaSumSquared = roundToFloat(omegaSum * omegaSum);
  return spread;
}

// K1 and K2, the residues of the two modes in the primary current.
void computeResidues(const CircuitFigures& f, const ModeSquares& sq, const ModeSpread& spread,
                     OscillatorSolution& sol) {
  const double M = double(f.Mhenries), C1 = double(f.C1farads), C2 = double(f.C2farads),
               V0 = double(f.V0kilovolts);
  const float gNumerator = roundToFloat(-M * C1 * C2 * V0);
  const double diff = double(spread.omegaApproxDiff), diff2 = double(spread.alphaDiffSquared);
  const double sum2 = double(spread.omegaSumSquared);
  const float gRoot = roundToFloat(std::sqrt((diff * diff + diff2) * (diff2 + sum2)));
  const float G = roundToFloat(static_cast<double>(gNumerator) / static_cast<double>(gRoot));
  const double as1 = double(sq.alpha1Squared), as2 = double(sq.alpha2Squared);
  const double ws1 = double(sq.omega1Squared), ws2 = double(sq.omega2Squared), wG = double(G);
  const double omega1 = double(sol.omega1), omega2 = double(sol.omega2);
  sol.K1 = roundToFloat(squareOf(as1 + ws1) * (as2 + ws2) * wG / omega1);
  sol.K2 = roundToFloat(squareOf(as2 + ws2) * (as1 + ws1) * wG / omega2);
}

// Products of the secondary circuit that both modes use.
struct SecondaryProducts {
  float C2squared = 0, L2C2 = 0, R2C2 = 0;
};

SecondaryProducts secondaryProducts(const CircuitFigures& f) {
  const double L2 = double(f.L2henries), R2 = double(f.R2ohms), C2 = double(f.C2farads);
  return {roundToFloat(C2 * C2), roundToFloat(L2 * C2), roundToFloat(R2 * C2)};
}

// The amplitude of one mode (KA) and the angle psi of the secondary's
// response to it. The real part of that response in the amplitude uses the
// square of the mode in use, the one in psi that of the approximate mode.
//
// The short names below, each a double copy of a stored float:
//   w    omega, the frequency of the mode in use, rad/s
//   a    alpha, its damping, 1/s
//   as   alpha squared, 1/s^2
//   ws   omega squared of the mode in use, rad^2/s^2
//   wa   omega squared of the approximate mode, rad^2/s^2 (in the root finder
//        a leading w means "widened" instead: there wa is the widened a)
//   wK   the mode's residue K, KA
//   we   e = R2 - 2 alpha L2, ohms
//   wes  e squared, ohms^2
struct ModeShape {
  float amplitude = 0;
  float psi = 0;
};

ModeShape modeShape(const CircuitFigures& f, const SecondaryProducts& products, float omega,
                    float alpha, float alphaSquared, float omegaSquared, float omegaApproxSquared,
                    float K) {
  const double M = double(f.Mhenries), C2 = double(f.C2farads), L2 = double(f.L2henries),
               R2 = double(f.R2ohms);
  const double w = double(omega), a = double(alpha), as = double(alphaSquared),
               ws = double(omegaSquared);
  const double wa = double(omegaApproxSquared), wK = double(K);
  const double C2s = double(products.C2squared), L2C2 = double(products.L2C2),
               R2C2 = double(products.R2C2);
  const float e = roundToFloat(R2 - 2.0 * a * L2);
  const double we = double(e);
  const float eSquared = roundToFloat(we * we);
  const double wes = double(eSquared);
  const float secondaryReal = roundToFloat((as - ws) * L2C2 - a * R2C2 + 1.0);
  const double real = double(secondaryReal);
  const float numerator = roundToFloat(-wK * std::sqrt(real * real + ws * C2s * wes));
  const float denominator = roundToFloat((as + ws) * M * C2);
  ModeShape shape;
  shape.amplitude = roundToFloat(static_cast<double>(numerator) / static_cast<double>(denominator));
  shape.psi =
      vectorAngle(roundToFloat(w * C2 * we), roundToFloat(1.0 - a * R2C2 + (as - wa) * L2C2));
  return shape;
}

// The carrier terms vindAt turns with mode 1: sine and cosine of the phases,
// mode 1's derivative phasor and the beat frequency.
void computeCarrierTerms(OscillatorSolution& sol) {
  const double phi1 = double(sol.phi1), phi2 = double(sol.phi2);
  sol.sinPhi1 = roundToFloat(std::sin(phi1));
  sol.sinPhi2 = roundToFloat(std::sin(phi2));
  sol.cosPhi1 = roundToFloat(std::cos(phi1));
  sol.cosPhi2 = roundToFloat(std::cos(phi2));
  const double omega1 = double(sol.omega1), omega2 = double(sol.omega2),
               alpha1 = double(sol.alpha1);
  const double sin1 = double(sol.sinPhi1), cos1 = double(sol.cosPhi1);
  sol.mode1InPhase = roundToFloat(omega1 * cos1 - alpha1 * sin1);
  sol.mode1Quadrature = roundToFloat(omega1 * sin1 + alpha1 * cos1);
  sol.omegaDiff = roundToFloat(omega1 - omega2);
}

}  // namespace

OscillatorSolution transientSolution(const CircuitFigures& figures,
                                     const CharacteristicPolynomial& polynomial,
                                     const QuarticRoots& roots) {
  OscillatorSolution sol;
  // Always computed: the phases below use the approximate frequencies
  // whichever modes are in use.
  const ApproximateModes approximate = approximateModes(polynomial);
  chooseModes(roots, approximate, sol);
  const ModeSquares sq = modeSquares(sol);
  const ModeSpread spread = modeSpread(sol);
  computeResidues(figures, sq, spread, sol);

  const SecondaryProducts products = secondaryProducts(figures);
  const ModeShape mode1 = modeShape(figures, products, sol.omega1, sol.alpha1, sq.alpha1Squared,
                                    sq.omega1Squared, approximate.omega1aSquared, sol.K1);
  const ModeShape mode2 = modeShape(figures, products, sol.omega2, sol.alpha2, sq.alpha2Squared,
                                    sq.omega2Squared, approximate.omega2aSquared, sol.K2);
  sol.A1 = mode1.amplitude;
  sol.A2 = mode2.amplitude;

  sol.phiD = vectorAngle(spread.omegaApproxDiff, spread.alphaDiff);
  sol.phiS = vectorAngle(spread.omegaSum, spread.alphaDiff);
  const double phiD = double(sol.phiD), phiS = double(sol.phiS);
  sol.phi1 = roundToFloat(static_cast<double>(mode1.psi) - phiD - phiS);
  sol.phi2 = roundToFloat(static_cast<double>(mode2.psi) - phiD + phiS);

  computeCarrierTerms(sol);
  return sol;
}

}  // namespace quellor
