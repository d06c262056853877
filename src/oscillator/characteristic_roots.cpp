// The characteristic quartic of the coupled circuit, Bairstow's root finder and
// the angle of a plane vector. Pure: no I/O.
#include "oscillator/characteristic_roots.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "numbers/numerics.h"

namespace quellor {

namespace {

constexpr float scaleP3 = 1E-05f;
constexpr float scaleP2 = 1E-10f;
constexpr float scaleP1 = 1E-15f;
constexpr float scaleP0 = 1E-20f;

constexpr float rootTolerance = 0.0001f;  // 9.9999997E-05
constexpr float singularBound = 1E-20f;
constexpr float trialShift = 5.0f;
constexpr std::int16_t iterationLimit = 100;
constexpr std::int16_t tryLimit = 100;
constexpr float verticalBound = 1E-30f;

// How the search for one quadratic factor ended.
enum class FactorStatus : std::int16_t {
  Searching = 0,
  RemainderVanished = 1,
  StepVanished = 2,
  RelativeStepVanished = 3,
  NotConverged = 4,
};

// Widened product and difference of stored floats, rounded once: a - b c.
float lessProduct(float a, float b, float c) {
  const double wa = double(a);
  const double wb = double(b);
  const double wc = double(c);
  return roundToFloat(wa - wb * wc);
}

float sumOf(float a, float b) {
  const double wa = double(a);
  const double wb = double(b);
  return roundToFloat(wa + wb);
}

// Coefficients are 1-based as the recurrences are written: A[1] is the leading one.
using Coefficients = std::array<float, 7>;

// Refines the trial factor x^2 + r x + s of the monic quartic A[1..5] by Newton
// steps on the remainder of the division; r and s are left as last found.
//
// The short names are Bairstow's:
//   d4, d5   the last two coefficients of the division of A by the trial
//            factor, its remainder: both vanish when the factor is exact
//   c2, c3   the division carried once more over the leading coefficients,
//            Bairstow's second row, from which the Newton system is built
//   m, o     the other entries of that system: m = -s c2, o = c3 - r c2
//   det      its determinant, o c3 - m c2
//   g, h     the numerators of the Newton steps dr = g / det, ds = h / det
// A leading w marks the widened (double) copy of a stored float: wc2 is c2.
FactorStatus refineFactor(const Coefficients& A, float& r, float& s) {
  const double tol = double(rootTolerance);
  for (std::int16_t iteration = 1; iteration <= iterationLimit; ++iteration) {
    Coefficients B{};
    float c2 = 0, c3 = 0, d4 = 0, d5 = 0, m = 0, o = 0, det = 0;
    for (std::int16_t attempt = 1; attempt <= tryLimit; ++attempt) {
      for (std::size_t i = 1; i <= 5; ++i) B[i] = A[i];
      for (std::size_t i = 1; i <= 3; ++i) {
        B[i + 1] = lessProduct(B[i + 1], B[i], r);
        B[i + 2] = lessProduct(B[i + 2], B[i], s);
      }
      d4 = B[4];
      d5 = B[5];
      B[2] = lessProduct(B[2], B[1], r);
      B[3] = lessProduct(B[3], B[1], s);
      c2 = B[2];
      c3 = B[3];
      {
        const double ws = double(s), wr = double(r), wc2 = double(c2), wc3 = double(c3);
        m = roundToFloat(-ws * wc2);
        o = roundToFloat(wc3 - wc2 * wr);
        const double wm = double(m), wo = double(o);
        det = roundToFloat(wo * wc3 - wm * wc2);
      }
      if (std::fabs(det) > singularBound) break;
      // A near-singular Newton system: move the trial factor well away and retry.
      r = sumOf(r, trialShift);
      s = sumOf(s, trialShift);
    }
    // A determinant of exactly zero (or one that overflowed) would make the
    // Newton step divide by zero: give this factor up as not converged.
    if (det == 0.0f || !std::isfinite(det)) return FactorStatus::NotConverged;

    const double wc2 = double(c2), wc3 = double(c3), wd4 = double(d4), wd5 = double(d5),
                 wm = double(m), wo = double(o);
    const float g = roundToFloat(wc3 * wd4 - wc2 * wd5);
    const float h = roundToFloat(wd5 * wo - wm * wd4);
    const double wdet = double(det);
    const float dr = roundToFloat(static_cast<double>(g) / wdet);
    const float ds = roundToFloat(static_cast<double>(h) / wdet);
    r = sumOf(r, dr);
    s = sumOf(s, ds);

    // The three convergence tests, in this order; d4 and d5 belong to the
    // trial factor before this step.
    if (std::fabs(wd5) < tol && std::fabs(wd4) < tol) return FactorStatus::RemainderVanished;
    const double wdr = double(dr), wds = double(ds), wr = double(r), ws = double(s);
    if (std::fabs(wdr) < tol && std::fabs(wds) < tol) return FactorStatus::StepVanished;
    const bool rSettled = r == 0.0f || std::fabs(wdr / wr) < tol;
    const bool sSettled = s != 0.0f && std::fabs(wds / ws) < tol;
    if (rSettled && sSettled) return FactorStatus::RelativeStepVanished;
  }
  return FactorStatus::NotConverged;
}

struct RootPair {
  float re = 0;
  float im = 0;  // 0 for a pair of real roots; re is then the factor's -r/2
};

RootPair rootsOfFactor(float r, float s) {
  const double wr = double(r);
  const float q = roundToFloat(-wr / 2.0);
  const double wq = double(q), ws = double(s);
  const float disc = roundToFloat(wq * wq - ws);
  if (disc >= 0.0f) return {q, 0.0f};
  const double wdisc = double(disc);
  return {q, roundToFloat(std::sqrt(-wdisc))};
}

}  // namespace

CharacteristicPolynomial characteristicPolynomial(const CircuitFigures& f) {
  CharacteristicPolynomial p;
  const double L1L2 = double(f.L1L2);
  const double M = double(f.Mhenries);
  p.delta = roundToFloat(L1L2 - M * M);
  const double delta = double(p.delta);
  const double R1 = double(f.R1ohms), R2 = double(f.R2ohms), L1 = double(f.L1henries),
               L2 = double(f.L2henries);
  const double C1 = double(f.C1farads), C2 = double(f.C2farads), R1R2 = double(f.R1R2),
               C1C2 = double(f.C1C2);
  p.a3 = roundToFloat((R1 * L2 + R2 * L1) / delta);
  p.a2 = roundToFloat((L1 / C2 + L2 / C1 + R1R2) / delta);
  p.a1 = roundToFloat((R1 / C2 + R2 / C1) / delta);
  p.a0 = roundToFloat(1.0 / (delta * C1C2));
  return p;
}

ScaledQuartic scaledQuartic(const CharacteristicPolynomial& polynomial) {
  const double a3 = double(polynomial.a3), a2 = double(polynomial.a2), a1 = double(polynomial.a1),
               a0 = double(polynomial.a0);
  ScaledQuartic z;
  z.b3 = roundToFloat(a3 * static_cast<double>(scaleP3));
  z.b2 = roundToFloat(a2 * static_cast<double>(scaleP2));
  z.b1 = roundToFloat(a1 * static_cast<double>(scaleP1));
  z.b0 = roundToFloat(a0 * static_cast<double>(scaleP0));
  return z;
}

QuarticRoots findCharacteristicRoots(const CharacteristicPolynomial& polynomial) {
  const ScaledQuartic z = scaledQuartic(polynomial);
  return findQuarticRoots(z.b3, z.b2, z.b1, z.b0);
}

QuarticRoots findQuarticRoots(float b3, float b2, float b1, float b0) {
  Coefficients A{0.0f, 1.0f, b3, b2, b1, b0, 0.0f};
  std::array<FactorStatus, 3> status{};
  std::array<RootPair, 3> pair{};
  float r = 1.0f;
  float s = 1.0f;
  std::size_t factor = 1;
  status[1] = refineFactor(A, r, s);
  for (;;) {
    pair[factor] = rootsOfFactor(r, s);
    if (status[factor] == FactorStatus::NotConverged) break;
    // Deflate: A[1..3] become the quotient by the factor just found.
    for (std::size_t j = 1; j <= 3; ++j) {
      A[j + 1] = lessProduct(A[j + 1], A[j], r);
      A[j + 2] = lessProduct(A[j + 2], A[j], s);
    }
    if (factor == 2) break;
    // The quotient is itself the second factor: solved directly.
    factor = 2;
    status[2] = FactorStatus::RemainderVanished;
    const double a1 = double(A[1]), a2 = double(A[2]), a3 = double(A[3]);
    r = roundToFloat(a2 / a1);
    s = roundToFloat(a3 / a1);
  }
  QuarticRoots roots;
  const bool firstIsHigher = std::fabs(pair[1].im) > std::fabs(pair[2].im);
  const RootPair& higher = firstIsHigher ? pair[1] : pair[2];
  const RootPair& lower = firstIsHigher ? pair[2] : pair[1];
  roots.reA = higher.re;
  roots.imA = higher.im;
  roots.reB = lower.re;
  roots.imB = lower.im;
  return roots;
}

float vectorAngle(float y, float x) {
  const double wy = double(y);
  const double wx = double(x);
  const double pi = double(piValue);
  if (std::fabs(wx) < static_cast<double>(verticalBound)) {
    const double sign = wy > 0.0 ? 1.0 : (wy < 0.0 ? -1.0 : 0.0);
    return roundToFloat(sign * pi / 2.0);
  }
  const float a = roundToFloat(std::atan(wy / wx));
  if (wx >= 0.0) return a;
  const double wa = double(a);
  return roundToFloat(wy < 0.0 ? wa - pi : wa + pi);
}

}  // namespace quellor
