// Filament model of the coil's inductances.
//
//   R, r    radii of two coaxial circular filaments (m)
//   d       the axial distance between their planes (m)
//   m       the elliptic parameter 4 R r / ((R + r)^2 + d^2), k = sqrt(m)
//   a       the radius of the primary's conductor (m)
//   N, l    the secondary's turns and winding length (m)
#include "geometry/coil_inductance.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "geometry/elliptic_integrals.h"
#include "geometry/gauss_legendre.h"

namespace quellor {

double filamentMutualInductance(double radiusA, double radiusB, double axialDistance) {
  const double sumOfRadii = radiusA + radiusB;
  const double m =
      4.0 * radiusA * radiusB / (sumOfRadii * sumOfRadii + axialDistance * axialDistance);
  const double k = std::sqrt(m);
  const CompleteEllipticIntegrals integrals = completeEllipticIntegrals(m);
  // M = mu0 sqrt(R r) [(2/k - k) K - (2/k) E]; written with 2/k taken out so
  // that the difference is formed once.
  return vacuumPermeability * std::sqrt(radiusA * radiusB) * (2.0 / k) *
         ((1.0 - 0.5 * m) * integrals.K - integrals.E);
}

double loopSelfInductance(double loopRadius, double conductorRadius) {
  return vacuumPermeability * loopRadius * (std::log(8.0 * loopRadius / conductorRadius) - 2.0);
}

double nagaokaCoefficient(double diameterOverLength) {
  const double pi = std::acos(-1.0);
  // With the sheet's radius r and length l: k^2 = 4r^2 / (4r^2 + l^2), and
  // K_N = 4 / (3 pi k') [ (k'^2 / k^2) (K - E) + E - k ].
  const double ratioSquared = diameterOverLength * diameterOverLength;
  const double m = ratioSquared / (ratioSquared + 1.0);
  const double k = std::sqrt(m);
  const double kPrimeSquared = 1.0 / (ratioSquared + 1.0);
  const double kPrime = std::sqrt(kPrimeSquared);
  const CompleteEllipticIntegrals integrals = completeEllipticIntegrals(m);
  return 4.0 / (3.0 * pi * kPrime) *
         (kPrimeSquared / m * (integrals.K - integrals.E) + integrals.E - k);
}

double currentSheetInductance(const SecondaryCoil& secondary) {
  const double pi = std::acos(-1.0);
  const double length = windingLengthMetres(secondary);
  const double radius = 0.5 * secondary.diameterMetres;
  const double area = pi * radius * radius;
  return vacuumPermeability * secondary.turns * secondary.turns * area / length *
         nagaokaCoefficient(secondary.diameterMetres / length);
}

std::vector<PrimaryFilament> primaryFilaments(const PrimaryCoil& primary) {
  const double pi = std::acos(-1.0);
  const double angle = primary.riseAngleDegrees * pi / 180.0;
  // At exactly 90 degrees cos is 6e-17, not 0: a helix keeps one radius.
  const double outward = primary.riseAngleDegrees >= 90.0 ? 0.0 : std::cos(angle);
  const double upward = std::sin(angle);
  std::vector<PrimaryFilament> filaments;
  const double wholeTurns = std::floor(primary.turns);
  const double fraction = primary.turns - wholeTurns;
  const int count = static_cast<int>(wholeTurns) + (fraction > 0.0 ? 1 : 0);
  for (int i = 0; i < count; ++i) {
    const double along = static_cast<double>(i) * primary.pitchMetres;
    const double weight = static_cast<double>(i) < wholeTurns ? 1.0 : fraction;
    filaments.push_back({primary.firstTurnRadiusMetres + along * outward, along * upward, weight});
  }
  return filaments;
}

PrimaryInductanceMatrix primaryInductanceMatrix(const PrimaryCoil& primary) {
  // Every turn taken whole, so that any tap can be weighted afterwards.
  PrimaryCoil whole = primary;
  whole.turns = std::ceil(primary.turns);
  const std::vector<PrimaryFilament> filaments = primaryFilaments(whole);
  const double conductorRadius = 0.5 * primary.conductorDiameterMetres;
  const std::size_t n = filaments.size();
  PrimaryInductanceMatrix matrix{primary,
                                 std::vector<std::vector<double>>(n, std::vector<double>(n))};
  for (std::size_t i = 0; i < n; ++i) {
    matrix.henries[i][i] = loopSelfInductance(filaments[i].radiusMetres, conductorRadius);
    for (std::size_t j = 0; j < i; ++j) {
      const double mutual =
          filamentMutualInductance(filaments[i].radiusMetres, filaments[j].radiusMetres,
                                   filaments[i].heightMetres - filaments[j].heightMetres);
      matrix.henries[i][j] = mutual;
      matrix.henries[j][i] = mutual;
    }
  }
  return matrix;
}

double primaryInductanceAtTurns(const PrimaryInductanceMatrix& matrix, double turns) {
  const std::size_t n = matrix.henries.size();
  std::vector<double> weights(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    weights[i] = std::clamp(turns - static_cast<double>(i), 0.0, 1.0);
  }
  double henries = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    henries += weights[i] * matrix.henries[i][i];
    for (std::size_t j = 0; j < i; ++j) {
      henries += 2.0 * weights[i] * weights[j] * matrix.henries[i][j];
    }
  }
  return henries;
}

namespace {

// The integral of the filament formula between a primary turn and the sheet's
// rings from zLow to zHigh (heights above the primary's first turn). Near the
// turn's own height the integrand peaks over a width of the order of the radial
// gap, so the panels are no longer than that gap; beyond it the integrand is
// smooth and twelve points per panel reach double precision.
double integrateOverSheet(const QuadratureRule& rule, const PrimaryFilament& turn,
                          double sheetRadius, double zLow, double zHigh) {
  const double span = zHigh - zLow;
  if (!(span > 0.0)) return 0.0;
  const double featureLength =
      std::max(std::fabs(turn.radiusMetres - sheetRadius), 0.02 * sheetRadius);
  const int panels = std::clamp(static_cast<int>(std::ceil(span / featureLength)), 1, 256);
  const double panelLength = span / static_cast<double>(panels);
  double sum = 0.0;
  for (int panel = 0; panel < panels; ++panel) {
    const double centre = zLow + (static_cast<double>(panel) + 0.5) * panelLength;
    for (std::size_t q = 0; q < rule.nodes.size(); ++q) {
      const double z = centre + 0.5 * panelLength * rule.nodes[q];
      sum += rule.weights[q] * 0.5 * panelLength *
             filamentMutualInductance(turn.radiusMetres, sheetRadius, z - turn.heightMetres);
    }
  }
  return sum;
}

}  // namespace

double ringSheetMutualInductance(double ringRadius, double ringHeight,
                                 const SecondaryCoil& secondary) {
  const double length = windingLengthMetres(secondary);
  const double sheetRadius = 0.5 * secondary.diameterMetres;
  const double bottom = secondary.baseHeightMetres;
  const double top = bottom + length;
  static const QuadratureRule rule = gaussLegendreRule(12);
  const PrimaryFilament ring{ringRadius, ringHeight, 1.0};
  // A ring level with the winding splits the integral at its own height,
  // where the integrand has its peak (a kink, or a log spike when the radii meet).
  const double split = std::clamp(ringHeight, bottom, top);
  const double linkage = integrateOverSheet(rule, ring, sheetRadius, bottom, split) +
                         integrateOverSheet(rule, ring, sheetRadius, split, top);
  return linkage * secondary.turns / length;
}

double primarySecondaryMutualInductance(const CoilGeometry& geometry) {
  double total = 0.0;
  for (const PrimaryFilament& turn : primaryFilaments(geometry.primary)) {
    total += turn.weight *
             ringSheetMutualInductance(turn.radiusMetres, turn.heightMetres, geometry.secondary);
  }
  return total;
}

double tuningTurns(const PrimaryInductanceMatrix& matrix, double C1farads, double targetHertz) {
  const double pi = std::acos(-1.0);
  const double omega = 2.0 * pi * targetHertz;
  const double neededHenries = 1.0 / (omega * omega * C1farads);
  double high = matrix.primary.turns;
  if (!(primaryInductanceAtTurns(matrix, high) >= neededHenries)) return 0.0;
  // L1 grows with every fraction of a turn added, so bisection finds the one tap.
  double low = 0.0;
  for (int step = 0; step < 60; ++step) {
    const double middle = 0.5 * (low + high);
    if (primaryInductanceAtTurns(matrix, middle) < neededHenries) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return 0.5 * (low + high);
}

}  // namespace quellor
