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

// The conductor as filaments side by side across a strap's width, at
// Gauss-Legendre points, each carrying its weight of the current (the weights
// sum to 1); a tube is one filament at its centre line. Points of two
// filaments meet at their distance; points of one filament meet at
// sqrt(d^2 + tau^2). For a tube tau is its radius (the current on its
// surface). For a strap tau is chosen so that the filaments' mean log distance
// from each other, sum of w_i w_j ln d_ij (d_ii = tau), is that of the
// strap's cross-section: the geometric mean distance that fixes a straight
// conductor's self-inductance. Filaments of neighbouring turns then see each
// other across the strap's real width, which is what sets tall straps apart
// from round conductors on the same centres.
struct Filaments {
  std::vector<double> offsets;  // across the width, along the meridian normal
  std::vector<double> weights;
  double selfDistance = 0;  // tau
};

// Enough filaments that the turns beside each other (a pitch apart and as
// wide as several pitches) are summed within some 1e-4.
constexpr int StrapFilamentCount = 10;

Filaments filamentsOf(const PrimaryCoil& primary) {
  if (primary.conductor != PrimaryConductor::Strap) {
    return {{0.0}, {1.0}, 0.5 * primary.conductorDiameterMetres};
  }
  Filaments strap;
  const QuadratureRule rule = gaussLegendreRule(StrapFilamentCount);
  const double halfWidth = 0.5 * primary.strapWidthMetres;
  for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
    strap.offsets.push_back(halfWidth * rule.nodes[i]);
    strap.weights.push_back(0.5 * rule.weights[i]);
  }
  double offDiagonal = 0.0;
  double diagonal = 0.0;
  for (std::size_t i = 0; i < strap.offsets.size(); ++i) {
    diagonal += strap.weights[i] * strap.weights[i];
    for (std::size_t j = 0; j < strap.offsets.size(); ++j) {
      if (i == j) continue;
      offDiagonal += strap.weights[i] * strap.weights[j] *
                     std::log(std::fabs(strap.offsets[i] - strap.offsets[j]));
    }
  }
  const double logGmd = std::log(
      rectangleGeometricMeanDistance(primary.strapWidthMetres, primary.strapThicknessMetres));
  strap.selfDistance = std::exp((logGmd - offDiagonal) / diagonal);
  return strap;
}

struct Spiral {
  double firstRadius = 0;
  double climb = 0;  // c
  double outward = 0;
  double upward = 0;
  double conductorRadius = 0;  // tau: a tube's radius, or a strap's
  double pitch = 0;
  Filaments filaments;

  double radius(double phi) const { return firstRadius + climb * outward * phi; }
  double height(double phi) const { return climb * upward * phi; }
  double speed(double phi) const { return std::hypot(radius(phi), climb); }

  // A filament offset u across the strap's width, along the meridian normal
  // (-sin ap, cos ap): upright in a flat spiral, towards the axis in a helix.
  double filamentRadius(double phi, double u) const { return radius(phi) - u * upward; }
  double filamentHeight(double phi, double u) const { return height(phi) + u * outward; }

  // T . T' / distance summed over the pairs of filaments, each with its
  // share of the current.
  double kernel(double phi, double delta) const {
    const double halfSine = std::sin(0.5 * delta);
    const double halfCosine = std::cos(0.5 * delta);
    const double cosine = 1.0 - 2.0 * halfSine * halfSine;
    const double sine = 2.0 * halfSine * halfCosine;
    const std::size_t count = filaments.offsets.size();
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
      const double u = filaments.offsets[i];
      const double r = filamentRadius(phi, u);
      for (std::size_t j = 0; j < count; ++j) {
        const double uu = filaments.offsets[j];
        const double rr = filamentRadius(phi + delta, uu);
        const double dz = climb * upward * delta + (uu - u) * outward;
        const double dr = r - rr;
        const double widening = i == j ? conductorRadius : 0.0;
        const double distanceSquared = dr * dr + 4.0 * r * rr * halfSine * halfSine + dz * dz;
        const double dot = (r * rr + climb * climb * outward * outward) * cosine +
                           climb * outward * dr * sine + climb * climb * upward * upward;
        sum += filaments.weights[i] * filaments.weights[j] * dot /
               std::sqrt(distanceSquared + widening * widening);
      }
    }
    return sum;
  }

  // The kernel's peak where the two points meet, as a straight conductor's,
  // v^2 / sqrt(v^2 delta^2 + tau^2) for each filament with its own speed v,
  // and its integral over delta from 0 to span.
  double selfPeak(double phi, double delta) const {
    double sum = 0.0;
    for (std::size_t i = 0; i < filaments.offsets.size(); ++i) {
      const double v = std::hypot(filamentRadius(phi, filaments.offsets[i]), climb);
      sum += filaments.weights[i] * filaments.weights[i] * v * v /
             std::sqrt(v * v * delta * delta + conductorRadius * conductorRadius);
    }
    return sum;
  }
  double selfPeakIntegral(double phi, double span) const {
    double sum = 0.0;
    for (std::size_t i = 0; i < filaments.offsets.size(); ++i) {
      const double v = std::hypot(filamentRadius(phi, filaments.offsets[i]), climb);
      sum +=
          filaments.weights[i] * filaments.weights[i] * v * std::asinh(v * span / conductorRadius);
    }
    return sum;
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
  spiral.pitch = primary.pitchMetres;
  spiral.filaments = filamentsOf(primary);
  spiral.conductorRadius = spiral.filaments.selfDistance;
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
        return spiral.kernel(phi, delta) - spiral.selfPeak(phi, delta);
      };
      sum += integrateGraded(remainder, low, high, lowScale, a / v);
      sum += spiral.selfPeakIntegral(phi, high - low);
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

double rectangleGeometricMeanDistance(double width, double thickness) {
  // ln g is the mean of ln sqrt(x^2 + y^2) over the differences x and y of
  // two points of the rectangle, triangular on [-thickness, thickness] and
  // [-width, width]. The mean over y is in closed form,
  //   I(x) = integral over 0..H of (H - y) ln(x^2 + y^2) dy
  //        = (H^2 - (x^2 + H^2) / 2) ln(x^2 + H^2) - 3 H^2 / 2
  //          + 2 H x atan(H / x) + x^2 ln(x) ,
  // and ln g = 2 / (T^2 H^2) times the integral of (T - x) I(x) over 0..T,
  // which is smooth enough in x for Gauss-Legendre.
  const double H = width;
  const double T = thickness;
  if (!(T > 0.0)) return H * std::exp(-1.5);
  const auto I = [H](double x) {
    const double squared = x * x + H * H;
    return (H * H - 0.5 * squared) * std::log(squared) - 1.5 * H * H +
           2.0 * H * x * std::atan(H / x) + x * x * std::log(x);
  };
  static const QuadratureRule rule = gaussLegendreRule(32);
  double sum = 0.0;
  for (std::size_t q = 0; q < rule.nodes.size(); ++q) {
    const double x = 0.5 * T * (1.0 + rule.nodes[q]);
    sum += rule.weights[q] * 0.5 * T * (T - x) * I(x);
  }
  return std::exp(2.0 * sum / (T * T * H * H));
}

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
    double sum = 0.0;
    for (std::size_t i = 0; i < spiral.filaments.offsets.size(); ++i) {
      const double u = spiral.filaments.offsets[i];
      sum += spiral.filaments.weights[i] * ringSheetMutualInductance(spiral.filamentRadius(phi, u),
                                                                     spiral.filamentHeight(phi, u),
                                                                     geometry.secondary);
    }
    return sum;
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
