// The lumped line of bands behind the secondary's resonance.
//
//   b          the bands, 1..n from the base up; band j runs between edges
//              j - 1 and j, edge 0 the earthed base and edge n the top
//   V_k        the potential of edge k (V_0 = 0), the unknowns
//   I_j        the current along band j
//   M          the bands' inductance matrix, M_ij = w^2 integral over band i
//              and band j of the filament formula (w turns per metre)
//   C          the edges' capacitance matrix: the panels' Maxwell matrix seen
//              through the potentials the edges give the panels (a band at the
//              mean of its edges, the topload at the top's)
//   D          the band drops, (D V)_j = V_j - V_(j-1)
// Faraday along each band, D V = j omega M I, and the charge of each edge,
// j omega C V = D^T I, give D^T M^-1 D V = omega^2 C V. Its lowest omega is
// the quarter-wave resonance; the largest eigenvalue 1 / omega^2 of
// D^-1 M D^-T C is found by power iteration: D^-T sums the charge above each
// band into its current, D^-1 sums the bands' drops into the edges' potentials.
#include "geometry/secondary_resonance.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "geometry/coil_capacitance.h"
#include "geometry/coil_inductance.h"

namespace quellor {

namespace {

// The inductance of a stretch s of the sheet over w^2: mu0 pi a^2 s K_N.
// A stretch far shorter than the radius is a thin strip, mu0 a s^2
// (ln(8a/s) - 1/2), where Nagaoka's formula would lose its digits.
double stretchInductance(double radius, double stretch) {
  const double pi = std::acos(-1.0);
  if (!(stretch > 0.0)) return 0.0;
  if (stretch < 1e-4 * radius) {
    return vacuumPermeability * radius * stretch * stretch *
           (std::log(8.0 * radius / stretch) - 0.5);
  }
  return vacuumPermeability * pi * radius * radius * stretch *
         nagaokaCoefficient(2.0 * radius / stretch);
}

// M_ij from the stretches between the bands' edges: with G the stretch's
// inductance, the double integral of the filament formula over [a, b] and
// [c, d] is (G(b - c) - G(b - d) - G(a - c) + G(a - d)) / 2.
std::vector<double> bandInductances(const SecondaryCoil& secondary,
                                    const std::vector<double>& edges) {
  const double radius = 0.5 * secondary.diameterMetres;
  const double turnsPerMetre = secondary.turns / windingLengthMetres(secondary);
  const std::size_t n = edges.size() - 1;
  auto G = [&](double stretch) { return stretchInductance(radius, std::fabs(stretch)); };
  std::vector<double> henries(n * n);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j <= i; ++j) {
      const double a = edges[i], b = edges[i + 1], c = edges[j], d = edges[j + 1];
      const double value =
          0.5 * turnsPerMetre * turnsPerMetre * (G(b - c) - G(b - d) - G(a - c) + G(a - d));
      henries[i * n + j] = value;
      henries[j * n + i] = value;
    }
  }
  return henries;
}

}  // namespace

double quarterWaveResonance(const std::vector<double>& henries, const std::vector<double>& farads,
                            std::size_t n) {
  const double pi = std::acos(-1.0);
  std::vector<double> potentials(n);
  for (std::size_t k = 0; k < n; ++k) potentials[k] = static_cast<double>(k + 1);
  std::vector<double> charges(n), currents(n), next(n);
  auto chargesOf = [&](const std::vector<double>& volts, std::vector<double>& out) {
    for (std::size_t i = 0; i < n; ++i) {
      double sum = 0.0;
      for (std::size_t j = 0; j < n; ++j) sum += farads[i * n + j] * volts[j];
      out[i] = sum;
    }
  };
  double eigenvalue = 0.0;
  for (int step = 0; step < 500; ++step) {
    chargesOf(potentials, charges);
    double above = 0.0;
    for (std::size_t j = n; j-- > 0;) {
      above += charges[j];
      currents[j] = above;
    }
    double rising = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
      double drop = 0.0;
      for (std::size_t j = 0; j < n; ++j) drop += henries[k * n + j] * currents[j];
      rising += drop;
      next[k] = rising;
    }
    // The Rayleigh quotient in the capacitance's inner product.
    double numerator = 0.0, denominator = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
      numerator += charges[k] * next[k];
      denominator += charges[k] * potentials[k];
    }
    const double previous = eigenvalue;
    eigenvalue = numerator / denominator;
    const double scale = next[n - 1] != 0.0 ? next[n - 1] : 1.0;
    for (std::size_t k = 0; k < n; ++k) potentials[k] = next[k] / scale;
    if (step > 2 && std::fabs(eigenvalue - previous) <= 1e-13 * std::fabs(eigenvalue)) break;
  }
  return 1.0 / (2.0 * pi * std::sqrt(eigenvalue));
}

namespace {

// The edges' capacitance matrix: the winding's panels come first, one per
// band, then the topload's panels, all at the top's potential.
std::vector<double> edgeCapacitances(const PanelCapacitanceMatrix& panels, std::size_t bands) {
  const std::size_t count = panels.panels.size();
  // Each panel's potential as weights on the edges 1..n (edge 0 is earthed).
  std::vector<std::vector<std::pair<std::size_t, double>>> weights(count);
  for (std::size_t p = 0; p < count; ++p) {
    if (p < bands) {
      if (p > 0) weights[p].push_back({p - 1, 0.5});
      weights[p].push_back({p, 0.5});
    } else {
      weights[p].push_back({bands - 1, 1.0});
    }
  }
  std::vector<double> farads(bands * bands, 0.0);
  for (std::size_t p = 0; p < count; ++p) {
    for (std::size_t q = 0; q < count; ++q) {
      const double c = panels.farads[p * count + q];
      for (const auto& [k, wk] : weights[p]) {
        for (const auto& [l, wl] : weights[q]) farads[k * bands + l] += wk * wl * c;
      }
    }
  }
  return farads;
}

}  // namespace

SecondaryResonance secondaryResonance(const SecondaryCoil& secondary, const Topload& topload,
                                      const ResonanceMesh& mesh) {
  const double pi = std::acos(-1.0);
  const ChargedCurve winding = windingCurve(secondary, mesh.windingBands);
  const std::size_t bands = static_cast<std::size_t>(mesh.windingBands);
  // The bands are the winding's panels, closer together at both ends.
  const PanelCapacitanceMatrix bare = panelCapacitanceMatrix({winding}, true);
  std::vector<double> edges;
  edges.push_back(0.0);
  for (const PanelSpan& span : bare.panels) {
    edges.push_back(span.tEnd * windingLengthMetres(secondary));
  }
  const std::vector<double> henries = bandInductances(secondary, edges);
  SecondaryResonance result;
  result.bareHertz = quarterWaveResonance(henries, edgeCapacitances(bare, bands), bands);
  result.withToploadHertz = result.bareHertz;
  if (topload.kind != ToploadKind::None) {
    const PanelCapacitanceMatrix loaded = panelCapacitanceMatrix(
        {winding, toploadCurve(secondary, topload, mesh.toploadPanels)}, true);
    result.withToploadHertz = quarterWaveResonance(henries, edgeCapacitances(loaded, bands), bands);
  }
  const double L2 = currentSheetInductance(secondary);
  auto effective = [&](double hertz) {
    const double omega = 2.0 * pi * hertz;
    return 1.0 / (omega * omega * L2);
  };
  result.bareFarads = effective(result.bareHertz);
  result.withToploadFarads = effective(result.withToploadHertz);
  return result;
}

}  // namespace quellor
