// Boundary-element solution of the electrostatic field about the secondary.
//
//   rho, z    a point of the meridian half-plane (m); z above the ground plane
//   ring      a circle of charge about the axis through (rho', z')
//   g         4 pi eps0 times the potential at (rho, z) of a ring of unit charge
//             per unit length of its circumference, times 2 pi rho':
//             g = 2 pi rho' (2/pi) K(m) / sqrt((rho + rho')^2 + (z - z')^2),
//             with m = 4 rho rho' / ((rho + rho')^2 + (z - z')^2)
//   sigma_j   the surface charge on panel j, constant across it (C/m^2)
//   P_ij      the integral of g over panel j seen from the centre of panel i,
//             less that of panel j's image in the ground plane (z' -> -z')
//
// Collocation at each panel's centre gives P sigma = 4 pi eps0 V; the charge on
// each panel then gives the stored energy W = (1/2) sum Q_j V_j.
#include "geometry/coil_capacitance.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "geometry/elliptic_integrals.h"
#include "geometry/gauss_legendre.h"

namespace quellor {

namespace {

struct MeridianPoint {
  double rho = 0;
  double z = 0;
};

struct WeightedSource {
  MeridianPoint point;
  double weight = 0;
};

// One panel: a parameter range of its curve, the parameter running linearly
// with arc length.
struct Panel {
  const ChargedCurve* curve = nullptr;
  double tStart = 0;
  double tEnd = 0;
  double lengthMetres = 0;
  MeridianPoint centre;
  double centreVolts = 0;
  // The far-field rules' points on the panel, each with its weight times
  // 2 pi rho' ds', worked out once: the same panel is seen from every other.
  std::vector<WeightedSource> onePoint;
  std::vector<WeightedSource> twoPoint;
  std::vector<WeightedSource> fourPoint;
};

MeridianPoint pointOnCurve(const ChargedCurve& curve, double t) {
  if (curve.isArc) {
    const double angle = curve.angleStart + t * (curve.angleEnd - curve.angleStart);
    return {curve.rhoCentre + curve.arcRadius * std::cos(angle),
            curve.zCentre + curve.arcRadius * std::sin(angle)};
  }
  return {curve.rhoStart + t * (curve.rhoEnd - curve.rhoStart),
          curve.zStart + t * (curve.zEnd - curve.zStart)};
}

double curveLength(const ChargedCurve& curve) {
  if (curve.isArc) return curve.arcRadius * std::fabs(curve.angleEnd - curve.angleStart);
  return std::hypot(curve.rhoEnd - curve.rhoStart, curve.zEnd - curve.zStart);
}

struct Rules {
  QuadratureRule one = gaussLegendreRule(1);
  QuadratureRule two = gaussLegendreRule(2);
  QuadratureRule four = gaussLegendreRule(4);
  QuadratureRule eight = gaussLegendreRule(8);
};

std::vector<WeightedSource> weightedSources(const QuadratureRule& rule, const ChargedCurve& curve,
                                            double tStart, double tEnd) {
  const double pi = std::acos(-1.0);
  const double pieceLength = (tEnd - tStart) * curveLength(curve);
  std::vector<WeightedSource> sources;
  for (std::size_t q = 0; q < rule.nodes.size(); ++q) {
    const double t = 0.5 * (tStart + tEnd) + 0.5 * (tEnd - tStart) * rule.nodes[q];
    const MeridianPoint point = pointOnCurve(curve, t);
    sources.push_back({point, rule.weights[q] * 0.5 * pieceLength * 2.0 * pi * point.rho});
  }
  return sources;
}

std::vector<Panel> cutIntoPanels(const Rules& rules, const std::vector<ChargedCurve>& curves) {
  const double pi = std::acos(-1.0);
  std::vector<Panel> panels;
  for (const ChargedCurve& curve : curves) {
    assert(curve.panels >= 1);
    const double length = curveLength(curve);
    const double count = static_cast<double>(curve.panels);
    auto breakpoint = [&](int index) {
      const double u = static_cast<double>(index) / count;
      // Cosine spacing: panels near the ends shorter by about (pi / 2n) squared.
      return curve.isGradedAtEnds ? 0.5 * (1.0 - std::cos(pi * u)) : u;
    };
    for (int index = 0; index < curve.panels; ++index) {
      Panel panel;
      panel.curve = &curve;
      panel.tStart = breakpoint(index);
      panel.tEnd = breakpoint(index + 1);
      panel.lengthMetres = (panel.tEnd - panel.tStart) * length;
      const double tMiddle = 0.5 * (panel.tStart + panel.tEnd);
      panel.centre = pointOnCurve(curve, tMiddle);
      panel.centreVolts = curve.startVolts + tMiddle * (curve.endVolts - curve.startVolts);
      panel.onePoint = weightedSources(rules.one, curve, panel.tStart, panel.tEnd);
      panel.twoPoint = weightedSources(rules.two, curve, panel.tStart, panel.tEnd);
      panel.fourPoint = weightedSources(rules.four, curve, panel.tStart, panel.tEnd);
      panels.push_back(std::move(panel));
    }
  }
  return panels;
}

// g for a ring at source seen from target, without the factor 2 pi rho'.
double ringKernel(MeridianPoint target, MeridianPoint source) {
  const double pi = std::acos(-1.0);
  const double sumOfRadii = target.rho + source.rho;
  const double differenceOfRadii = target.rho - source.rho;
  const double dz = target.z - source.z;
  const double farSquared = sumOfRadii * sumOfRadii + dz * dz;
  // 1 - m formed from the near distance itself, not as a difference from 1.
  const double m1 = (differenceOfRadii * differenceOfRadii + dz * dz) / farSquared;
  return (2.0 / pi) * ellipticKApproximation(m1) / std::sqrt(farSquared);
}

double distance(MeridianPoint a, MeridianPoint b) { return std::hypot(a.rho - b.rho, a.z - b.z); }

MeridianPoint mirrored(MeridianPoint point) { return {point.rho, -point.z}; }

double sumOverSources(const std::vector<WeightedSource>& sources, MeridianPoint target) {
  double sum = 0.0;
  for (const WeightedSource& source : sources)
    sum += source.weight * ringKernel(target, source.point);
  return sum;
}

// The integral over the parameter range [tStart, tEnd] of one curve of
// 2 pi rho' g ds', from a target that is not on it: the range is halved until
// each piece is short against its distance from the target, so that a few
// points suffice.
double integrateNear(const Rules& rules, const ChargedCurve& curve, double tStart, double tEnd,
                     MeridianPoint target, int depth) {
  const double pieceLength = (tEnd - tStart) * curveLength(curve);
  const MeridianPoint middle = pointOnCurve(curve, 0.5 * (tStart + tEnd));
  if (distance(target, middle) < 1.5 * pieceLength && depth < 12) {
    const double tMiddle = 0.5 * (tStart + tEnd);
    return integrateNear(rules, curve, tStart, tMiddle, target, depth + 1) +
           integrateNear(rules, curve, tMiddle, tEnd, target, depth + 1);
  }
  return sumOverSources(weightedSources(rules.eight, curve, tStart, tEnd), target);
}

// The same over a whole panel: the fewest points that the target's distance
// allows, worked out beforehand for the far field.
double integratePanel(const Rules& rules, const Panel& panel, MeridianPoint target) {
  const double ratio = distance(target, panel.centre) / panel.lengthMetres;
  if (ratio > 12.0) return sumOverSources(panel.onePoint, target);
  if (ratio > 6.0) return sumOverSources(panel.twoPoint, target);
  if (ratio > 3.0) return sumOverSources(panel.fourPoint, target);
  return integrateNear(rules, *panel.curve, panel.tStart, panel.tEnd, target, 0);
}

// The panel seen from its own centre. The ring kernel there behaves as
// 2 ln(1/s) at the arc distance s: that part is integrated exactly on each half,
// the rest (smooth) by the eight-point rule.
double integrateSelf(const Rules& rules, const Panel& panel) {
  const double pi = std::acos(-1.0);
  const ChargedCurve& curve = *panel.curve;
  const double tMiddle = 0.5 * (panel.tStart + panel.tEnd);
  const double halfLength = 0.5 * panel.lengthMetres;
  const double length = curveLength(curve);
  double sum = 0.0;
  for (const double tFar : {panel.tStart, panel.tEnd}) {
    double half = 0.0;
    for (std::size_t q = 0; q < rules.eight.nodes.size(); ++q) {
      // u from 0 at the centre to 1 at the panel's end.
      const double u = 0.5 * (1.0 + rules.eight.nodes[q]);
      const double t = tMiddle + u * (tFar - tMiddle);
      const double s = std::fabs(t - tMiddle) * length;
      const MeridianPoint source = pointOnCurve(curve, t);
      const double direct = 2.0 * pi * source.rho * ringKernel(panel.centre, source);
      half += 0.5 * rules.eight.weights[q] * (direct + 2.0 * std::log(s));
    }
    sum += half * halfLength - 2.0 * (halfLength * std::log(halfLength) - halfLength);
  }
  return sum;
}

double panelArea(const Panel& panel) {
  double sum = 0.0;
  for (const WeightedSource& source : panel.fourPoint) sum += source.weight;
  return sum;
}

// Gaussian elimination with partial pivoting; the matrix is dense and small.
std::vector<double> solveDense(std::vector<double> matrix, std::vector<double> rightSide) {
  const std::size_t n = rightSide.size();
  for (std::size_t column = 0; column < n; ++column) {
    std::size_t pivot = column;
    for (std::size_t row = column + 1; row < n; ++row) {
      if (std::fabs(matrix[row * n + column]) > std::fabs(matrix[pivot * n + column])) pivot = row;
    }
    if (pivot != column) {
      for (std::size_t k = 0; k < n; ++k) std::swap(matrix[pivot * n + k], matrix[column * n + k]);
      std::swap(rightSide[pivot], rightSide[column]);
    }
    const double diagonal = matrix[column * n + column];
    for (std::size_t row = column + 1; row < n; ++row) {
      const double factor = matrix[row * n + column] / diagonal;
      if (factor == 0.0) continue;
      for (std::size_t k = column; k < n; ++k)
        matrix[row * n + k] -= factor * matrix[column * n + k];
      rightSide[row] -= factor * rightSide[column];
    }
  }
  std::vector<double> solution(n);
  for (std::size_t row = n; row-- > 0;) {
    double sum = rightSide[row];
    for (std::size_t k = row + 1; k < n; ++k) sum -= matrix[row * n + k] * solution[k];
    solution[row] = sum / matrix[row * n + row];
  }
  return solution;
}

// The inverse of a dense matrix by Gauss-Jordan elimination with partial
// pivoting.
std::vector<double> invertDense(std::vector<double> matrix, std::size_t n) {
  std::vector<double> inverse(n * n, 0.0);
  for (std::size_t i = 0; i < n; ++i) inverse[i * n + i] = 1.0;
  for (std::size_t column = 0; column < n; ++column) {
    std::size_t pivot = column;
    for (std::size_t row = column + 1; row < n; ++row) {
      if (std::fabs(matrix[row * n + column]) > std::fabs(matrix[pivot * n + column])) pivot = row;
    }
    if (pivot != column) {
      for (std::size_t k = 0; k < n; ++k) {
        std::swap(matrix[pivot * n + k], matrix[column * n + k]);
        std::swap(inverse[pivot * n + k], inverse[column * n + k]);
      }
    }
    const double diagonal = matrix[column * n + column];
    for (std::size_t k = 0; k < n; ++k) {
      matrix[column * n + k] /= diagonal;
      inverse[column * n + k] /= diagonal;
    }
    for (std::size_t row = 0; row < n; ++row) {
      const double factor = matrix[row * n + column];
      if (row == column || factor == 0.0) continue;
      for (std::size_t k = 0; k < n; ++k) {
        matrix[row * n + k] -= factor * matrix[column * n + k];
        inverse[row * n + k] -= factor * inverse[column * n + k];
      }
    }
  }
  return inverse;
}

}  // namespace

namespace {

// P for every pair of panels, row by row.
std::vector<double> fieldMatrix(const Rules& rules, const std::vector<Panel>& panels,
                                bool hasGroundPlane) {
  const std::size_t n = panels.size();
  std::vector<double> matrix(n * n);
  for (std::size_t i = 0; i < n; ++i) {
    const MeridianPoint target = panels[i].centre;
    for (std::size_t j = 0; j < n; ++j) {
      double entry =
          i == j ? integrateSelf(rules, panels[i]) : integratePanel(rules, panels[j], target);
      // The image of panel j seen from i is panel j seen from i's mirror image.
      if (hasGroundPlane) entry -= integratePanel(rules, panels[j], mirrored(target));
      matrix[i * n + j] = entry;
    }
  }
  return matrix;
}

// The capacitance of the first usedPanels panels alone, from the field matrix
// of all of them (its leading block is theirs).
double storedEnergyCapacitance(const std::vector<double>& matrix, const std::vector<Panel>& panels,
                               std::size_t usedPanels) {
  const double pi = std::acos(-1.0);
  const std::size_t n = panels.size();
  std::vector<double> block(usedPanels * usedPanels);
  std::vector<double> volts(usedPanels);
  for (std::size_t i = 0; i < usedPanels; ++i) {
    volts[i] = panels[i].centreVolts;
    for (std::size_t j = 0; j < usedPanels; ++j) block[i * usedPanels + j] = matrix[i * n + j];
  }
  const std::vector<double> scaledCharge = solveDense(std::move(block), volts);
  // sigma = 4 pi eps0 times the solution; 2W / (1 V)^2 = sum Q_j V_j.
  double energyTwice = 0.0;
  for (std::size_t j = 0; j < usedPanels; ++j) {
    energyTwice += scaledCharge[j] * panelArea(panels[j]) * volts[j];
  }
  return 4.0 * pi * vacuumPermittivity * energyTwice;
}

}  // namespace

double capacitanceOfCurves(const std::vector<ChargedCurve>& curves, bool hasGroundPlane) {
  const Rules rules;
  const std::vector<Panel> panels = cutIntoPanels(rules, curves);
  return storedEnergyCapacitance(fieldMatrix(rules, panels, hasGroundPlane), panels, panels.size());
}

PanelCapacitanceMatrix panelCapacitanceMatrix(const std::vector<ChargedCurve>& curves,
                                              bool hasGroundPlane) {
  const double pi = std::acos(-1.0);
  const Rules rules;
  const std::vector<Panel> panels = cutIntoPanels(rules, curves);
  const std::size_t n = panels.size();
  // sigma = 4 pi eps0 P^-1 V; a panel's charge is its area times its sigma.
  const std::vector<double> inverse = invertDense(fieldMatrix(rules, panels, hasGroundPlane), n);
  PanelCapacitanceMatrix result;
  result.farads.assign(n * n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double area = panelArea(panels[i]);
    for (std::size_t j = 0; j < n; ++j) {
      result.farads[i * n + j] += 0.5 * 4.0 * pi * vacuumPermittivity * area * inverse[i * n + j];
      result.farads[j * n + i] += 0.5 * 4.0 * pi * vacuumPermittivity * area * inverse[i * n + j];
    }
    const std::size_t curveIndex = static_cast<std::size_t>(panels[i].curve - curves.data());
    result.panels.push_back({curveIndex, panels[i].tStart, panels[i].tEnd});
  }
  return result;
}

double toploadCentreHeight(const SecondaryCoil& secondary, const Topload& topload) {
  const double top = windingLengthMetres(secondary);
  const double windingRadius = 0.5 * secondary.diameterMetres;
  if (topload.kind == ToploadKind::Toroid) {
    const double tubeRadius = 0.5 * topload.minorDiameterMetres;
    const double ringRadius = 0.5 * (topload.majorDiameterMetres - topload.minorDiameterMetres);
    const double offset = ringRadius - windingRadius;
    return top + std::sqrt(std::max(0.0, tubeRadius * tubeRadius - offset * offset));
  }
  if (topload.kind == ToploadKind::Sphere) {
    const double radius = 0.5 * topload.sphereDiameterMetres;
    return radius > windingRadius ? top + std::sqrt(radius * radius - windingRadius * windingRadius)
                                  : top + radius;
  }
  return top;
}

ChargedCurve windingCurve(const SecondaryCoil& secondary, int panels) {
  const double windingRadius = 0.5 * secondary.diameterMetres;
  ChargedCurve winding;
  winding.rhoStart = windingRadius;
  winding.rhoEnd = windingRadius;
  winding.zStart = secondary.baseAboveGroundMetres;
  winding.zEnd = secondary.baseAboveGroundMetres + windingLengthMetres(secondary);
  winding.startVolts = 0.0;
  winding.endVolts = 1.0;
  winding.panels = panels;
  winding.isGradedAtEnds = true;
  return winding;
}

ChargedCurve toploadCurve(const SecondaryCoil& secondary, const Topload& topload, int panels) {
  const double pi = std::acos(-1.0);
  ChargedCurve load;
  load.isArc = true;
  load.zCentre = secondary.baseAboveGroundMetres + toploadCentreHeight(secondary, topload);
  load.panels = panels;
  if (topload.kind == ToploadKind::Toroid) {
    load.rhoCentre = 0.5 * (topload.majorDiameterMetres - topload.minorDiameterMetres);
    load.arcRadius = 0.5 * topload.minorDiameterMetres;
    // The whole tube, starting and ending on its inner side.
    load.angleStart = -pi;
    load.angleEnd = pi;
  } else {
    load.arcRadius = 0.5 * topload.sphereDiameterMetres;
    load.angleStart = -0.5 * pi;
    load.angleEnd = 0.5 * pi;
  }
  return load;
}

SecondaryCapacitance secondaryCapacitance(const SecondaryCoil& secondary, const Topload& topload,
                                          const CapacitanceMesh& mesh) {
  // This figure keeps the ground plane at the winding's base, wherever the
  // base stands: the stored energy at the top's voltage of the linear picture.
  SecondaryCoil onGround = secondary;
  onGround.baseAboveGroundMetres = 0.0;
  const ChargedCurve winding = windingCurve(onGround, mesh.windingPanels);
  SecondaryCapacitance result;
  if (topload.kind == ToploadKind::None) {
    result.selfFarads = capacitanceOfCurves({winding}, true);
    result.withToploadFarads = result.selfFarads;
    return result;
  }
  const ChargedCurve load = toploadCurve(onGround, topload, mesh.toploadPanels);
  // One field matrix serves both: the winding's own panels come first.
  const Rules rules;
  const std::vector<ChargedCurve> curves{winding, load};
  const std::vector<Panel> panels = cutIntoPanels(rules, curves);
  const std::vector<double> matrix = fieldMatrix(rules, panels, true);
  result.selfFarads =
      storedEnergyCapacitance(matrix, panels, static_cast<std::size_t>(winding.panels));
  result.withToploadFarads = storedEnergyCapacitance(matrix, panels, panels.size());
  return result;
}

}  // namespace quellor
