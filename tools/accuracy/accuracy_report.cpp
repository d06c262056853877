// Runs the program's model and the exact solution side by side and sets the
// figures out as text. Model times are the 32-bit seconds the program itself
// evaluates; the exact solution is evaluated at the very same instants.
#include "tools/accuracy/accuracy_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/numerics.h"
#include "params/parameter_table.h"
#include "reference/exact_circuit.h"
#include "tools/accuracy/program_model.h"

namespace quellor {

namespace {

// Times of the 0 to 28 usec window, 0.01 usec apart: fine enough that the
// largest difference and the peaks are those of the functions, not of a grid.
constexpr int WindowPoints = 2801;
constexpr double WindowStepMicroseconds = 0.01;

float windowSeconds(int i) { return roundToFloat(i * WindowStepMicroseconds / 1e6); }

std::string fixed(double value, int decimals, std::size_t width) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  // A value that rounds to zero is shown without a sign, never as "-0.00".
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

std::string percent(double model, double exact) {
  if (exact == 0.0) return "";
  return fixed(100.0 * (model - exact) / std::fabs(exact), 2, 10) + " %";
}

struct DesignCase {
  std::string title;
  std::vector<RowValue> changes;
};

// What is compared for one design.
struct Figures {
  double vind0Model = 0, vind0Exact = 0;
  double bestTimeModel = 0, bestTimeExact = 0;
  double bestVindModel = 0, bestVindExact = 0;  // magnitudes
  double vc2PeakModel = 0, vc2PeakExact = 0;
  double vc2PeakTimeModel = 0, vc2PeakTimeExact = 0;
  double largestVindError = 0;  // share of the exact peak over the window
  double largestVc2Error = 0;
  bool oscillatory = true;
  double k = 0, QPri = 0;
  // The LF and HF peaks: the model's as its chart states them, the exact
  // spectrum's local maxima; empty where the exact spectrum has no such peak.
  double lowPeakKilohertzModel = 0, lowPeakModel = 0;
  double highPeakKilohertzModel = 0, highPeakModel = 0;
  std::optional<double> lowPeakKilohertzExact, lowPeakExact;
  std::optional<double> highPeakKilohertzExact, highPeakExact;
};

double couplingOf(const exact::LumpedCircuit& c) {
  return c.Mhenries / std::sqrt(c.L1henries * c.L2henries);
}

double primaryQOf(const exact::LumpedCircuit& c) {
  return std::sqrt(c.L1henries / c.C1farads) / c.R1ohms;
}

// The largest |model - exact| of Vind over the window, against the largest
// exact |Vind| there: a pointwise ratio would blow up at every zero crossing.
double largestVindError(const ProgramModel& model, const exact::ExactSolution& exactSolution) {
  double largestDifference = 0;
  double exactPeak = 0;
  for (int i = 0; i < WindowPoints; ++i) {
    const float seconds = windowSeconds(i);
    const double e = exact::exactVindAt(exactSolution, double(seconds));
    const double m = double(model.vind(seconds));
    largestDifference = std::max(largestDifference, std::fabs(m - e));
    exactPeak = std::max(exactPeak, std::fabs(e));
  }
  return largestDifference / exactPeak;
}

// A peak of a magnitude spectrum: frequency (KHz) and magnitude (uV/sqrt(Hz)).
struct SpectrumPeak {
  double kilohertz = 0;
  double magnitude = 0;
};

// The local maxima of the exact spectrum between 1 and 2000 KHz, lowest
// frequency first: a 0.5 KHz scan, each maximum then refined by golden-section
// search between its neighbours.
std::vector<SpectrumPeak> exactSpectrumPeaks(const exact::LumpedCircuit& circuit) {
  constexpr double step = 0.5;
  const auto at = [&circuit](double f) { return exact::exactSpectrumAt(circuit, f); };
  std::vector<SpectrumPeak> peaks;
  double before = at(1.0);
  double here = at(1.0 + step);
  for (double f = 1.0 + step; f + step <= 2000.0; f += step) {
    const double after = at(f + step);
    if (here > before && here >= after) {
      const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
      double a = f - step;
      double b = f + step;
      double x1 = b - golden * (b - a);
      double x2 = a + golden * (b - a);
      double m1 = at(x1);
      double m2 = at(x2);
      for (int i = 0; i < 60; ++i) {
        if (m1 < m2) {
          a = x1;
          x1 = x2;
          m1 = m2;
          x2 = a + golden * (b - a);
          m2 = at(x2);
        } else {
          b = x2;
          x2 = x1;
          m2 = m1;
          x1 = b - golden * (b - a);
          m1 = at(x1);
        }
      }
      const double peak = (a + b) / 2.0;
      peaks.push_back({peak, at(peak)});
    }
    before = here;
    here = after;
  }
  return peaks;
}

// The best spark duration of both over the very times the program's search
// evaluates, with its tie rule: the first of equal magnitudes.
void compareSparkSearch(const ProgramModel& model, const exact::ExactSolution& exactSolution,
                        Figures& f) {
  const ProgramModel::SparkSearch search = model.searchSpark();
  f.bestTimeModel = double(search.bestTimeMicroseconds);
  f.bestVindModel = double(std::fabs(search.bestVind));
  for (const SparkSearchPoint& point : search.points) {
    const double seconds = double(roundToFloat(double(point.timeMicroseconds) / 1000000.0));
    const double magnitude = std::fabs(exact::exactVindAt(exactSolution, seconds));
    if (magnitude > f.bestVindExact) {
      f.bestVindExact = magnitude;
      f.bestTimeExact = double(point.timeMicroseconds);
    }
  }
}

void compareVc2(const ProgramModel& model, const exact::ExactSolution& exactSolution, Figures& f) {
  double largestDifference = 0;
  for (int i = 0; i < WindowPoints; ++i) {
    const float seconds = windowSeconds(i);
    const double modelVc2 = double(model.vc2(seconds));
    const double exactVc2 = exact::exactVc2At(exactSolution, double(seconds));
    largestDifference = std::max(largestDifference, std::fabs(modelVc2 - exactVc2));
    if (std::fabs(modelVc2) > f.vc2PeakModel) {
      f.vc2PeakModel = std::fabs(modelVc2);
      f.vc2PeakTimeModel = i * WindowStepMicroseconds;
    }
    if (std::fabs(exactVc2) > f.vc2PeakExact) {
      f.vc2PeakExact = std::fabs(exactVc2);
      f.vc2PeakTimeExact = i * WindowStepMicroseconds;
    }
  }
  f.largestVc2Error = largestDifference / f.vc2PeakExact;
}

void compareSpectrumPeaks(const ProgramModel& model, const exact::LumpedCircuit& circuit,
                          Figures& f) {
  f.lowPeakKilohertzModel = double(model.lowPeakKilohertz());
  f.lowPeakModel = double(model.spectrum(model.lowPeakKilohertz()));
  f.highPeakKilohertzModel = double(model.highPeakKilohertz());
  f.highPeakModel = double(model.spectrum(model.highPeakKilohertz()));
  std::vector<SpectrumPeak> peaks = exactSpectrumPeaks(circuit);
  // Two peaks are the LF and the HF one; of more, the two largest count. A
  // single peak goes to the row whose model frequency lies nearer.
  if (peaks.size() > 2) {
    std::sort(peaks.begin(), peaks.end(), [](const SpectrumPeak& a, const SpectrumPeak& b) {
      return a.magnitude > b.magnitude;
    });
    peaks.resize(2);
    std::sort(peaks.begin(), peaks.end(), [](const SpectrumPeak& a, const SpectrumPeak& b) {
      return a.kilohertz < b.kilohertz;
    });
  }
  const auto setLow = [&f](const SpectrumPeak& peak) {
    f.lowPeakKilohertzExact = peak.kilohertz;
    f.lowPeakExact = peak.magnitude;
  };
  const auto setHigh = [&f](const SpectrumPeak& peak) {
    f.highPeakKilohertzExact = peak.kilohertz;
    f.highPeakExact = peak.magnitude;
  };
  if (peaks.size() == 2) {
    setLow(peaks[0]);
    setHigh(peaks[1]);
  } else if (peaks.size() == 1) {
    const double only = peaks[0].kilohertz;
    if (std::fabs(only - f.lowPeakKilohertzModel) <= std::fabs(only - f.highPeakKilohertzModel)) {
      setLow(peaks[0]);
    } else {
      setHigh(peaks[0]);
    }
  }
}

Figures compare(const ProgramModel& model) {
  const exact::LumpedCircuit circuit = model.circuit();
  const exact::ExactSolution exactSolution = exact::solveCircuitExactly(circuit);
  Figures f;
  f.oscillatory = model.isOscillatory();
  f.k = couplingOf(circuit);
  f.QPri = primaryQOf(circuit);
  f.vind0Model = double(model.vind(0.0f));
  f.vind0Exact = exact::exactVindAt(exactSolution, 0.0);
  compareSparkSearch(model, exactSolution, f);
  compareVc2(model, exactSolution, f);
  f.largestVindError = largestVindError(model, exactSolution);
  compareSpectrumPeaks(model, circuit, f);
  return f;
}

constexpr std::size_t LabelWidth = 29;
constexpr std::size_t UnitWidth = 12;

std::string tableLine(std::string_view label, std::string_view unit, double model, double exact,
                      int decimals, bool withError) {
  std::string line = "  " + padded(label, LabelWidth) + padded(unit, UnitWidth) +
                     fixed(model, decimals, 9) + fixed(exact, decimals, 11);
  if (withError) line += percent(model, exact);
  return line + "\n";
}

std::string peakLines(std::string_view label, double modelKilohertz, double model,
                      const std::optional<double>& exactKilohertz,
                      const std::optional<double>& exact) {
  if (exactKilohertz && exact) {
    return tableLine(label, "KHz", modelKilohertz, *exactKilohertz, 2, true) +
           tableLine("  magnitude", "uV/sqrt(Hz)", model, *exact, 1, true);
  }
  return "  " + padded(label, LabelWidth) + padded("KHz", UnitWidth) + fixed(modelKilohertz, 2, 9) +
         "       none\n" + "  " + padded("  magnitude", LabelWidth) +
         padded("uV/sqrt(Hz)", UnitWidth) + fixed(model, 1, 9) + "\n";
}

std::string shareLine(std::string_view label, double share) {
  return "  " + padded(label, LabelWidth + UnitWidth + 20) + fixed(100.0 * share, 2, 10) + " %\n";
}

std::string designSection(const DesignCase& design) {
  const ProgramModel model(design.changes);
  const Figures f = compare(model);
  std::string text =
      design.title + " (k " + fixed(f.k, 4, 0) + ", QPri " + fixed(f.QPri, 2, 0) + ")\n";
  if (!f.oscillatory) {
    text += "  The program's roots do not oscillate here: it uses its approximate modes.\n";
  }
  text += "  " + padded("", LabelWidth + UnitWidth) + "    model      exact      error\n";
  text += tableLine("Vind(0)", "KV", f.vind0Model, f.vind0Exact, 2, true);
  text +=
      tableLine("best Tspark, 9 to 12 usec", "usec", f.bestTimeModel, f.bestTimeExact, 1, false);
  text += tableLine("|Vind| at best Tspark", "KV", f.bestVindModel, f.bestVindExact, 2, true);
  text += tableLine("VC2 peak, 0 to 28 usec", "KV", f.vc2PeakModel, f.vc2PeakExact, 2, true);
  text += tableLine("  at", "usec", f.vc2PeakTimeModel, f.vc2PeakTimeExact, 2, false);
  text += peakLines("LF spectrum peak (model: f2)", f.lowPeakKilohertzModel, f.lowPeakModel,
                    f.lowPeakKilohertzExact, f.lowPeakExact);
  text += peakLines("HF spectrum peak (model: f1)", f.highPeakKilohertzModel, f.highPeakModel,
                    f.highPeakKilohertzExact, f.highPeakExact);
  text += shareLine("largest Vind error, 0 to 28 usec, of the exact peak", f.largestVindError);
  text += shareLine("largest VC2 error, 0 to 28 usec, of the exact peak", f.largestVc2Error);
  return text;
}

// The sweep keeps the reference frequencies: C1, L1, L2 and C2 stay, and only
// the coupling (through M) and the primary's Q (through R1) change.
const std::vector<double> sweepCouplings{0.05, 0.10, 0.15, 0.20, 0.25, 0.30,
                                         0.35, 0.40, 0.45, 0.50, 0.55, 0.60};
const std::vector<double> sweepPrimaryQs{2, 3, 4, 5, 7, 10, 15, 20, 30, 40, 50};

char errorMark(double share) {
  if (!std::isfinite(share)) return '?';
  if (share < 0.005) return '.';
  if (share < 0.01) return ':';
  if (share < 0.02) return '-';
  if (share < 0.05) return '=';
  if (share < 0.20) return '+';
  if (share < 1.00) return '#';
  return '@';
}

std::string withoutTrailingBlanks(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string sweepSection() {
  const ProgramModel reference({});
  const exact::LumpedCircuit c = reference.circuit();
  const double mutualScaleMicrohenries = std::sqrt(c.L1henries * c.L2henries) * 1e6;
  const double primaryImpedance = std::sqrt(c.L1henries / c.C1farads);

  std::string text;
  text += "Sweep at the reference frequencies: C1, L1, L2, C2, R2 and V0 as in the 1899\n";
  text += "design, M = k sqrt(L1 L2) and R1 = sqrt(L1 / C1) / QPri. Each cell is the\n";
  text += "largest |model - exact| of Vind over 0 to 28 usec, as a share of the largest\n";
  text += "exact |Vind| there.\n\n";
  text += "  QPri   ";
  for (double q : sweepPrimaryQs) text += fixed(q, 0, 4);
  text += "\n";
  int within5 = 0;
  int doubtful = 0;
  double largest = 0;
  double largestAtK = 0;
  double largestAtQ = 0;
  for (double k : sweepCouplings) {
    std::string line = "  k " + fixed(k, 2, 4) + "  ";
    for (double q : sweepPrimaryQs) {
      const ProgramModel model({{Row::M, roundToFloat(k * mutualScaleMicrohenries)},
                                {Row::R1, roundToFloat(primaryImpedance / q)}});
      const exact::ExactSolution exactSolution = exact::solveCircuitExactly(model.circuit());
      const double share = largestVindError(model, exactSolution);
      if (share < 0.05) ++within5;
      if (!(share <= largest)) {
        largest = share;
        largestAtK = k;
        largestAtQ = q;
      }
      line += "  ";
      line += errorMark(share);
      if (model.isOscillatory()) {
        line += ' ';
      } else {
        line += '*';
        ++doubtful;
      }
    }
    text += withoutTrailingBlanks(line) + "\n";
  }
  text += "\n  .  below 0.5 %   :  0.5 to 1 %   -  1 to 2 %   =  2 to 5 %\n";
  text += "  +  5 to 20 %     #  20 to 100 %  @  100 % or more\n";
  text += "  *  after a mark: approximate modes (the program's roots do not oscillate)\n\n";
  const std::size_t cells = sweepCouplings.size() * sweepPrimaryQs.size();
  text += "Within 5 %: " + std::to_string(within5) + " of " + std::to_string(cells) +
          " designs; on approximate modes: " + std::to_string(doubtful) + ".\n";
  text += "Largest: " + fixed(100.0 * largest, 2, 0) + " % at k " + fixed(largestAtK, 2, 0) +
          ", QPri " + fixed(largestAtQ, 0, 0) + ".\n";
  return text;
}

}  // namespace

std::string accuracyReport() {
  std::string text;
  text += "Quellor model accuracy\n\n";
  text += "The program's transient model against the exact solution of the same lumped\n";
  text += "circuit (eigen-decomposition of its state matrix, double precision), both at\n";
  text += "the same instants; error = (model - exact) / |exact|. Spectrum magnitudes are\n";
  text += "on the program's scale, 1e6 times the modulus of the Fourier integral of Vind\n";
  text += "(KV s). The model's spectrum peaks are its magnitudes at f2 and f1, as its\n";
  text += "chart states them; the exact ones are the maxima of the exact spectrum. The\n";
  text += "largest errors are taken every 0.01 usec from 0 to 28 usec, as a share of the\n";
  text += "exact peak |Vind| or |VC2| there.\n\n";
  const std::vector<DesignCase> designs{
      {"1899 reference design: R1 8 ohms, R2 45 ohms", {}},
      {"R1 30 ohms, R2 10 ohms, other values as 1899", {{Row::R1, 30.0f}, {Row::R2, 10.0f}}},
      {"R1 100 ohms, R2 10 ohms, other values as 1899", {{Row::R1, 100.0f}, {Row::R2, 10.0f}}},
  };
  for (const DesignCase& design : designs) text += designSection(design) + "\n";
  text += sweepSection();
  return text;
}

}  // namespace quellor
