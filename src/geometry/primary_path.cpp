// Neumann's integral along the primary's conductor.
//
//   phi, phi'   angles along the path; Delta = phi' - phi
//   c           pp / 2 pi, the climb along the cone's line per radian
//   r, z        the path's radius and height at phi; r', z' at phi'
//   T           d(position)/d(phi) = c cos(ap) e_r + r e_phi + c sin(ap) e_z
//   v           |T| = sqrt(r^2 + c^2)
//   kernel      T . T' / sqrt(D^2 + a^2), with
//               T . T' = (r r' + c^2 cos^2 ap) cos Delta + c cos(ap) (r - r') sin Delta
//                        + c^2 sin^2 ap,
//               D^2 = (r - r')^2 + 4 r r' sin^2(Delta / 2) + (z - z')^2
//   J(phi)      the kernel integrated over phi' from the conductor's start to phi
//   L(Phi)      (mu0 / 4 pi) times the kernel over [0, Phi]^2
//               = 2 (mu0 / 4 pi) times J integrated over [0, Phi]
//
// The kernel peaks where the two points meet (Delta = 0, over a width a / v)
// and where one lies a whole number m of turns behind the other (Delta =
// -2 pi m, m pp apart, over a width m pp / v). J is therefore integrated turn
// by turn between these peaks, on panels that shrink fourfold towards each peak down to
// its width; at Delta = 0 the peak v^2 / sqrt(v^2 Delta^2 + a^2) of a straight
// conductor is taken out and integrated exactly (v asinh(v |Delta| / a)). J
// itself changes fastest where the conductor's start comes a whole number of
// turns behind, so the outer integral is graded the same way at each turn's ends.
#include "geometry/primary_path.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "geometry/coil_inductance.h"
#include "geometry/gauss_legendre.h"

namespace quellor {

namespace {

const double pi = 3.14159265358979323846;

struct Spiral {
  double firstRadius = 0;
  double climb = 0;  // c
  double outward = 0;
  double upward = 0;
  double conductorRadius = 0;
  double pitch = 0;

  double radius(double phi) const { return firstRadius + climb * outward * phi; }
  double height(double phi) const { return climb * upward * phi; }
  double speed(double phi) const { return std::hypot(radius(phi), climb); }

  double kernel(double phi, double delta) const {
    const double r = radius(phi);
    const double rr = radius(phi + delta);
    const double dz = climb * upward * delta;
    const double halfSine = std::sin(0.5 * delta);
    const double halfCosine = std::cos(0.5 * delta);
    const double dr = r - rr;
    const double distanceSquared = dr * dr + 4.0 * r * rr * halfSine * halfSine + dz * dz;
    const double cosine = 1.0 - 2.0 * halfSine * halfSine;
    const double sine = 2.0 * halfSine * halfCosine;
    const double dot = (r * rr + climb * climb * outward * outward) * cosine +
                       climb * outward * dr * sine + climb * climb * upward * upward;
    return dot / std::sqrt(distanceSquared + conductorRadius * conductorRadius);
  }

  // The width, in radians at speed v, of the peak m turns behind.
  double peakWidth(int turnsBehind, double v) const {
    return std::hypot(static_cast<double>(turnsBehind) * pitch, conductorRadius) / v;
  }
};

Spiral spiralOf(const PrimaryCoil& primary) {
  Spiral spiral;
  spiral.firstRadius = primary.firstTurnRadiusMetres;
  spiral.climb = primary.pitchMetres / (2.0 * pi);
  const double angle = primary.riseAngleDegrees * pi / 180.0;
  // At exactly 90 degrees cos is 6e-17, not 0: a helix keeps one radius.
  spiral.outward = primary.riseAngleDegrees >= 90.0 ? 0.0 : std::cos(angle);
  spiral.upward = std::sin(angle);
  spiral.conductorRadius = 0.5 * primary.conductorDiameterMetres;
  spiral.pitch = primary.pitchMetres;
  return spiral;
}

const QuadratureRule& panelRule() {
  static const QuadratureRule rule = gaussLegendreRule(6);
  return rule;
}

template <typename Function>
double gaussOver(const Function& f, double low, double high) {
  const QuadratureRule& rule = panelRule();
  const double half = 0.5 * (high - low);
  const double middle = 0.5 * (high + low);
  double sum = 0.0;
  for (std::size_t q = 0; q < rule.nodes.size(); ++q) {
    sum += rule.weights[q] * f(middle + half * rule.nodes[q]);
  }
  return sum * half;
}

// f over [low, high], with panels growing fourfold in length away from each
// end from that end's scale (the width of a peak at or beyond it) to the
// middle. A peak as wide as the distance to it leaves the six-point rule
// within some 1e-6 of each panel's integral even at that growth.
template <typename Function>
double integrateGraded(const Function& f, double low, double high, double lowScale,
                       double highScale) {
  if (!(high > low)) return 0.0;
  const double middle = 0.5 * (low + high);
  const double half = middle - low;
  double sum = 0.0;
  // From the low end up to the middle.
  double start = low;
  double step = std::max(lowScale, 1e-9 * half);
  while (start < middle) {
    const double end = (start + step >= middle - 0.5 * step) ? middle : start + step;
    sum += gaussOver(f, start, end);
    start = end;
    step *= 4.0;
  }
  // From the high end down to the middle.
  double finish = high;
  step = std::max(highScale, 1e-9 * half);
  while (finish > middle) {
    const double end = (finish - step <= middle + 0.5 * step) ? middle : finish - step;
    sum += gaussOver(f, end, finish);
    finish = end;
    step *= 4.0;
  }
  return sum;
}

// J(phi): the kernel from the conductor's start up to phi.
double backwardPotential(const Spiral& spiral, double phi) {
  const double v = spiral.speed(phi);
  const double a = spiral.conductorRadius;
  double sum = 0.0;
  for (int m = 0;; ++m) {
    const double high = -2.0 * pi * static_cast<double>(m);
    if (!(high > -phi)) break;
    const double fullLow = -2.0 * pi * static_cast<double>(m + 1);
    const double low = std::max(fullLow, -phi);
    // The next peak lies at fullLow; a range cut short by the conductor's
    // start sees it from that far off.
    const double lowScale = std::hypot(low - fullLow, spiral.peakWidth(m + 1, v));
    if (m == 0) {
      auto remainder = [&](double delta) {
        return spiral.kernel(phi, delta) - v * v / std::sqrt(v * v * delta * delta + a * a);
      };
      sum += integrateGraded(remainder, low, high, lowScale, a / v);
      sum += v * std::asinh(v * (high - low) / a);
    } else {
      auto kernel = [&](double delta) { return spiral.kernel(phi, delta); };
      sum += integrateGraded(kernel, low, high, lowScale, spiral.peakWidth(m, v));
    }
  }
  return sum;
}

// The integral of J over [start, end], within turn m (2 pi m <= start < end
// <= 2 pi (m + 1)).
double potentialOverTurn(const Spiral& spiral, int m, double start, double end) {
  const double turnStart = 2.0 * pi * static_cast<double>(m);
  const double turnEnd = 2.0 * pi * static_cast<double>(m + 1);
  const double v = spiral.speed(start);
  const double startScale = std::hypot(start - turnStart, spiral.peakWidth(m, v));
  const double endScale = std::hypot(turnEnd - end, spiral.peakWidth(m + 1, v));
  auto J = [&](double phi) { return backwardPotential(spiral, phi); };
  return integrateGraded(J, start, end, startScale, endScale);
}

double inductanceFactor() { return 2.0 * vacuumPermeability / (4.0 * pi); }

}  // namespace

PrimaryPathInductance primaryPathInductance(const PrimaryCoil& primary) {
  const Spiral spiral = spiralOf(primary);
  PrimaryPathInductance path{primary, {0.0}};
  const int wholeTurns = static_cast<int>(std::floor(primary.turns));
  double henries = 0.0;
  for (int m = 0; m < wholeTurns; ++m) {
    henries += inductanceFactor() * potentialOverTurn(spiral, m, 2.0 * pi * m, 2.0 * pi * (m + 1));
    path.henriesAtWholeTurns.push_back(henries);
  }
  return path;
}

double primaryPathInductanceAtTurns(const PrimaryPathInductance& path, double turns) {
  const int lastWhole = static_cast<int>(path.henriesAtWholeTurns.size()) - 1;
  const int m = std::clamp(static_cast<int>(std::floor(turns)), 0, lastWhole);
  const double beyond = turns - static_cast<double>(m);
  double henries = path.henriesAtWholeTurns[static_cast<std::size_t>(m)];
  if (beyond > 0.0) {
    henries += inductanceFactor() *
               potentialOverTurn(spiralOf(path.primary), m, 2.0 * pi * m, 2.0 * pi * (m + beyond));
  }
  return henries;
}

double primaryPathTuningTurns(const PrimaryPathInductance& path, double C1farads,
                              double targetHertz) {
  const double omega = 2.0 * pi * targetHertz;
  const double needed = 1.0 / (omega * omega * C1farads);
  const double turns = path.primary.turns;
  if (!(primaryPathInductanceAtTurns(path, turns) >= needed)) return 0.0;
  // The whole turn in which L1 reaches the figure needed, then the point in it
  // by regula falsi (Illinois), L1 rising along the conductor.
  double low = 0.0;
  double high = turns;
  const std::vector<double>& whole = path.henriesAtWholeTurns;
  for (std::size_t m = 1; m < whole.size(); ++m) {
    if (whole[m] >= needed) {
      low = static_cast<double>(m - 1);
      high = static_cast<double>(m);
      break;
    }
    low = static_cast<double>(m);
  }
  double lowValue = primaryPathInductanceAtTurns(path, low) - needed;
  double highValue = primaryPathInductanceAtTurns(path, high) - needed;
  int side = 0;
  double guess = high;
  for (int step = 0; step < 60 && high - low > 1e-9; ++step) {
    guess = (low * highValue - high * lowValue) / (highValue - lowValue);
    const double value = primaryPathInductanceAtTurns(path, guess) - needed;
    if (value == 0.0) break;
    if (value < 0.0) {
      low = guess;
      lowValue = value;
      if (side == -1) highValue *= 0.5;
      side = -1;
    } else {
      high = guess;
      highValue = value;
      if (side == 1) lowValue *= 0.5;
      side = 1;
    }
    if (std::fabs(value) <= 1e-12 * needed) break;
  }
  return guess;
}

double primaryPathMutualInductance(const CoilGeometry& geometry) {
  // Only the path's e_phi part, r d(phi), meets the sheet's vector potential,
  // which is azimuthal: M = integral of ring-to-sheet M(r, z) d(phi) / 2 pi,
  // each piece of the path linking the sheet as a ring through it would.
  const Spiral spiral = spiralOf(geometry.primary);
  const double end = 2.0 * pi * geometry.primary.turns;
  auto ring = [&](double phi) {
    return ringSheetMutualInductance(spiral.radius(phi), spiral.height(phi), geometry.secondary);
  };
  double sum = 0.0;
  // Two panels a turn: the ring's linkage changes slowly along the path.
  const int panels = std::max(1, static_cast<int>(std::ceil(2.0 * geometry.primary.turns)));
  for (int i = 0; i < panels; ++i) {
    sum += gaussOver(ring, end * i / panels, end * (i + 1) / panels);
  }
  return sum / (2.0 * pi);
}

}  // namespace quellor
