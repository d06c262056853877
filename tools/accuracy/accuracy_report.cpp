// Runs the program's model and the exact solution side by side and sets the
// figures out as text. Model times are the 32-bit seconds the program itself
// evaluates; the exact solution is evaluated at the very same instants. The
// measuring rules are those of src/exact/measuring_rules, which the
// program's own check uses too.
#include "tools/accuracy/accuracy_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "exact/exact_check.h"
#include "exact/exact_circuit.h"
#include "exact/measuring_rules.h"
#include "numbers/numerics.h"
#include "params/parameter_table.h"
#include "tools/accuracy/program_model.h"

namespace quellor {

namespace {

// Builds one string in three parts: sections for named designs, tables over coupling and primary
// Q, and statistics of a random sample. Each part turns a list of row changes into a ProgramModel,
// which applies them in order to a fresh parameter table, so a later change to the same row wins.
// Named designs go through compare, which fills a Figures from both solutions, and the table and
// chart functions then set it in columns. Sweeps and sample need just the largest Vind error from
// exactCheck. Fixed lists and a fixed seed leave nothing to vary between runs.
const double pi = std::acos(-1.0);

// The 0 to 28 usec of the default time display, 0.01 usec apart, for the
// VC2 peak as the VC2(t) screen would look for it.
constexpr int DisplayPoints = 2801;
constexpr double DisplayStepMicroseconds = 0.01;

// The time comes from the index, not from repeated adding, so no error builds up; i = 2800 gives
// 28 usec, or 2.8e-5 s. Rounding to 32 bits here gives the model and the exact solution the same
// instant.
float displaySeconds(int i) { return roundToFloat(i * DisplayStepMicroseconds / 1e6); }

// The width is a minimum: shorter text is filled with blanks on the left, longer text is kept
// whole, and 0 means no filling. For example, -0.001 with 2 decimals and width 6 first becomes
// "-0.00", loses its sign, and comes out as two blanks and "0.00".
std::string fixed(double value, int decimals, std::size_t width) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  // A value that rounds to zero is shown without a sign, never as "-0.00".
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// Fills on the right, the counterpart of fixed. Text longer than the width is not cut, so an
// overlong label pushes the columns after it to the right.
std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

// Dividing by the magnitude makes the sign tell whether the model lies above or below the exact
// value, even for negative voltages: model -95 against exact -100 gives +5.00 %. With an exact
// value of zero there is no ratio, and the column stays empty.
std::string percent(double model, double exact) {
  if (exact == 0.0) return "";
  return fixed(100.0 * (model - exact) / std::fabs(exact), 2, 10) + " %";
}

// A coil of the kind builders wind: Fop = Fos = 205.5 KHz, k 0.12, QPri 6,
// in the region where the model is furthest off.
std::vector<RowValue> tunedDesign() {
  // Values are in the units of the rows: C1 in uF, L1 and M in uH, L2 in mH, C2 in pF. L1 C1 and
  // L2 C2 both come to 6e-13, which makes the two frequencies equal.
  return {{Row::C1, 0.02f}, {Row::L1, 30.0f}, {Row::R1, 6.45f}, {Row::M, 113.8f},
          {Row::L2, 30.0f}, {Row::C2, 20.0f}, {Row::R2, 200.0f}};
}

// An empty list of changes leaves the parameter table at its defaults, which is how the 1899
// reference design is given.
struct DesignCase {
  std::string title;
  std::vector<RowValue> changes;
};

double couplingOf(const exact::LumpedCircuit& c) {
  return c.Mhenries / std::sqrt(c.L1henries * c.L2henries);
}
// For the tuned design sqrt(30 uH / 0.02 uF) is 38.73 ohms, and divided by 6.45 ohms that gives
// about 6.
double primaryQOf(const exact::LumpedCircuit& c) {
  return std::sqrt(c.L1henries / c.C1farads) / c.R1ohms;
}
// Fop / Fos: the program's two frequencies share one factor.
double tuningOf(const exact::LumpedCircuit& c) {
  // A frequency goes with 1 / sqrt(L C), so the primary's product stands below the line. A result
  // under 1 means the primary is tuned lower than the secondary.
  return std::sqrt(c.L2henries * c.C2farads / (c.L1henries * c.C1farads));
}

// What is compared for one named design.
struct Figures {
  // The VC2 peaks must start at zero, because compareVc2 raises them from there. Times in this
  // struct are in microseconds, frequencies in KHz, and errors are shares that become percentages
  // when printed.
  double vind0Model = 0, vind0Exact = 0;
  double bestTimeModel = 0, bestTimeExact = 0;
  double bestVindModel = 0, bestVindExact = 0;  // magnitudes
  double vc2PeakModel = 0, vc2PeakExact = 0;
  double vc2PeakTimeModel = 0, vc2PeakTimeExact = 0;
  exact::ExactCircuitCheck check;
  double largestVc2Error = 0;  // over the first energy transfer
  bool oscillatory = true;
  exact::PeakPair modelPeaks, exactPeaks;
  // Over the range A chart, model / exact - 1 at its lowest and highest.
  double chartLowestShare = 0, chartLowestKilohertz = 0;
  double chartHighestShare = 0, chartHighestKilohertz = 0;
};

// The best spark duration of both over the very times the program's search
// evaluates, with its tie rule: the first of equal magnitudes.
void compareSparkSearch(const ProgramModel& model, const exact::ExactSolution& exact, Figures& f) {
  // The search hands back both its best point and the list of points it evaluated, so the exact
  // solution can be searched over the same list.
  const ProgramModel::SparkSearch search = model.searchSpark();
  f.bestTimeModel = double(search.bestTimeMicroseconds);
  f.bestVindModel = std::fabs(double(search.bestVind));
  std::vector<double> times;
  for (const SparkSearchPoint& point : search.points)
    times.push_back(double(point.timeMicroseconds));
  // The search runs over microseconds, and each is converted to seconds and rounded to 32 bits
  // before the exact solution is evaluated. The times keep the order in which the model's search
  // visited them, which the rule for equal magnitudes depends on.
  const exact::SearchBest best = exact::bestMagnitudeAt(
      [&exact](double microseconds) {
        return exact::exactVindAt(exact, double(roundToFloat(microseconds / 1000000.0)));
      },
      times);
  f.bestTimeExact = best.seconds;  // the list holds microseconds
  f.bestVindExact = best.magnitude;
}

void compareVc2(const ProgramModel& model, const exact::ExactSolution& exact, double windowSeconds,
                Figures& f) {
  // Each curve's peak is sought on its own, so the two peak times may differ. The strict
  // comparisons keep the earliest of equal magnitudes.
  for (int i = 0; i < DisplayPoints; ++i) {
    const float seconds = displaySeconds(i);
    const double modelVc2 = std::fabs(double(model.vc2(seconds)));
    const double exactVc2 = std::fabs(exact::exactVc2At(exact, double(seconds)));
    if (modelVc2 > f.vc2PeakModel) {
      f.vc2PeakModel = modelVc2;
      f.vc2PeakTimeModel = i * DisplayStepMicroseconds;
    }
    if (exactVc2 > f.vc2PeakExact) {
      f.vc2PeakExact = exactVc2;
      f.vc2PeakTimeExact = i * DisplayStepMicroseconds;
    }
  }
  // The error is measured over the window of the energy transfer, not over the display times
  // above. The model takes 32-bit seconds, hence the rounding of t in its function.
  const exact::WaveformComparison vc2 = exact::compareWaveforms(
      [&model](double t) { return double(model.vc2(roundToFloat(t))); },
      [&exact](double t) { return exact::exactVc2At(exact, t); },
      exact::comparisonGrid(windowSeconds, exact::exactModeFrequencies(exact)));
  f.largestVc2Error = vc2.largestError;
}

// Both spectra's own maxima between 1 and 2000 KHz, paired to the exact
// modes; then the whole range A chart, point by point.
void compareSpectra(const ProgramModel& model, const exact::LumpedCircuit& circuit,
                    const exact::ExactSolution& exact, Figures& f) {
  // The mode frequencies are in radians per second; dividing by 2 pi and 1000 gives KHz. omega2 is
  // the lower mode and omega1 the higher, and the pairing below takes them in the order low, high.
  const exact::ExactModeFrequencies modes = exact::exactModeFrequencies(exact);
  const double lowMode = modes.omega2 / (2 * pi) / 1000.0;
  const double highMode = modes.omega1 / (2 * pi) / 1000.0;
  // Wrapping both spectra in the same function type lets one peak finder, with the same range and
  // step, serve them both.
  const exact::FrequencyFunction modelSpectrum = [&model](double kilohertz) {
    return double(model.spectrum(roundToFloat(kilohertz)));
  };
  const exact::FrequencyFunction exactSpectrum = [&circuit](double kilohertz) {
    return exact::exactSpectrumAt(circuit, kilohertz);
  };
  // Pairing may leave a mode without a peak; peakLines handles that case when the figures are
  // printed.
  f.modelPeaks = exact::pairSpectrumPeaks(exact::spectrumPeaks(modelSpectrum, 1, 2000, 0.5),
                                          lowMode, highMode);
  f.exactPeaks = exact::pairSpectrumPeaks(exact::spectrumPeaks(exactSpectrum, 1, 2000, 0.5),
                                          lowMode, highMode);
  // Starting from opposite infinities lets the first finite share set both extremes. A share that
  // is not a number fails both comparisons and leaves them alone.
  f.chartLowestShare = HUGE_VAL;
  f.chartHighestShare = -HUGE_VAL;
  // 71 points 5 KHz apart run from 5 to 5 + 70 * 5 = 355 KHz. These whole numbers are exact in 32
  // bits, so the repeated adding does not drift.
  float kilohertz = 5.0f;
  for (int i = 0; i < 71; ++i) {
    const double share = modelSpectrum(double(kilohertz)) / exactSpectrum(double(kilohertz)) - 1.0;
    if (share < f.chartLowestShare) {
      f.chartLowestShare = share;
      f.chartLowestKilohertz = double(kilohertz);
    }
    if (share > f.chartHighestShare) {
      f.chartHighestShare = share;
      f.chartHighestKilohertz = double(kilohertz);
    }
    kilohertz = roundToFloat(double(kilohertz) + 5.0);
  }
}

// The circuit is solved once and the solution shared by the three comparisons. The check has to be
// stored before compareVc2 is called, since the window passed to it comes from there.
Figures compare(const ProgramModel& model) {
  const exact::LumpedCircuit circuit = model.circuit();
  const exact::ExactSolution exact = exact::solveCircuitExactly(circuit);
  Figures f;
  f.oscillatory = model.isOscillatory();
  f.check = model.exactCheck();
  f.vind0Model = double(model.vind(0.0f));
  f.vind0Exact = f.check.exactVind0kilovolts;
  compareSparkSearch(model, exact, f);
  compareVc2(model, exact, f.check.windowSeconds, f);
  compareSpectra(model, circuit, exact, f);
  return f;
}

// A table line is two blanks, the label, the unit, 9 characters for the model, 11 for the exact
// value and then the error. The heading in designSection and the 20 in shareLine rely on these
// widths.
constexpr std::size_t LabelWidth = 29;
constexpr std::size_t UnitWidth = 12;

// Times are printed without the error column; the line then ends after the exact value.
std::string tableLine(std::string_view label, std::string_view unit, double model, double exact,
                      int decimals, bool withError) {
  std::string line = "  " + padded(label, LabelWidth) + padded(unit, UnitWidth) +
                     fixed(model, decimals, 9) + fixed(exact, decimals, 11);
  if (withError) line += percent(model, exact);
  return line + "\n";
}

// The text for a missing peak is 11 characters long, the same width as a formatted figure, so the
// columns stay in line.
std::string peakText(const std::optional<exact::SpectrumPeak>& peak, int decimals, bool magnitude) {
  if (!peak) return "       none";
  return fixed(magnitude ? peak->magnitude : peak->kilohertz, decimals, 11);
}

// With a peak missing on either side there is nothing to divide, so the error is left out and
// "none" fills the gap. peakText gives 11 characters, and dropping the first two fits the
// 9-character model column; they are blanks as long as the figure takes no more than 9 characters.
std::string peakLines(std::string_view label, const std::optional<exact::SpectrumPeak>& model,
                      const std::optional<exact::SpectrumPeak>& exact) {
  if (model && exact) {
    return tableLine(label, "KHz", model->kilohertz, exact->kilohertz, 2, true) +
           tableLine("  magnitude", "uV/sqrt(Hz)", model->magnitude, exact->magnitude, 1, true);
  }
  return "  " + padded(label, LabelWidth) + padded("KHz", UnitWidth) +
         peakText(model, 2, false).substr(2) + peakText(exact, 2, false) + "\n" + "  " +
         padded("  magnitude", LabelWidth) + padded("uV/sqrt(Hz)", UnitWidth) +
         peakText(model, 1, true).substr(2) + peakText(exact, 1, true) + "\n";
}

// The added 20 spans the model and exact columns, 9 + 11, and puts the share under the error
// heading.
std::string shareLine(std::string_view label, double share) {
  return "  " + padded(label, LabelWidth + UnitWidth + 20) + fixed(100.0 * share, 2, 10) + " %\n";
}

// The frequency goes into the model column, the exact column is left blank, and the share lands
// under the error heading.
std::string chartLine(std::string_view label, double kilohertz, double share) {
  return "  " + padded(label, LabelWidth) + padded("KHz", UnitWidth) + fixed(kilohertz, 2, 9) +
         padded("", 11) + fixed(100.0 * share, 2, 10) + " %\n";
}

std::string designSection(const DesignCase& design) {
  const ProgramModel model(design.changes);
  const Figures f = compare(model);
  const exact::LumpedCircuit c = model.circuit();
  std::string text = design.title + "\n  (k " + fixed(couplingOf(c), 4, 0) + ", QPri " +
                     fixed(primaryQOf(c), 2, 0) + ", Fop/Fos " + fixed(tuningOf(c), 3, 0) +
                     "; first energy transfer 0 to " + fixed(f.check.windowSeconds * 1e6, 2, 0) +
                     " usec)\n";
  if (!f.oscillatory) {
    text += "  The program's roots do not oscillate here: it uses its approximate modes.\n";
  }
  text += "  " + padded("", LabelWidth + UnitWidth) + "    model      exact      error\n";
  text += tableLine("Vind(0)", "KV", f.vind0Model, f.vind0Exact, 2, true);
  // The "9 to 12 usec" is fixed text, while the search takes its range from the rows Tss, Tse and
  // Tsst. If their defaults change, this label must change with them.
  text +=
      tableLine("best Tspark, 9 to 12 usec", "usec", f.bestTimeModel, f.bestTimeExact, 1, false);
  text += tableLine("|Vind| at best Tspark", "KV", f.bestVindModel, f.bestVindExact, 2, true);
  text += tableLine("VC2 peak, 0 to 28 usec", "KV", f.vc2PeakModel, f.vc2PeakExact, 2, true);
  text += tableLine("  at", "usec", f.vc2PeakTimeModel, f.vc2PeakTimeExact, 2, false);
  text += peakLines("LF spectrum peak", f.modelPeaks.low, f.exactPeaks.low);
  text += peakLines("HF spectrum peak", f.modelPeaks.high, f.exactPeaks.high);
  text += "  spectrum over the range A chart, 5 to 355 KHz, model / exact - 1:\n";
  text += chartLine("  lowest at", f.chartLowestKilohertz, f.chartLowestShare);
  text += chartLine("  highest at", f.chartHighestKilohertz, f.chartHighestShare);
  text += shareLine("largest Vind error, first energy transfer", f.check.largestVindError);
  text += shareLine("largest VC2 error, first energy transfer", f.largestVc2Error);
  return text;
}

// ---------------------------------------------------------------------------
// Sweeps over coupling and primary Q

const std::vector<double> sweepCouplings{0.05, 0.10, 0.15, 0.20, 0.25, 0.30,
                                         0.35, 0.40, 0.45, 0.50, 0.55, 0.60};
// With the 12 couplings this makes 132 cells a sweep, each needing a model and an exact check of
// its own.
const std::vector<double> sweepPrimaryQs{2, 3, 4, 5, 7, 10, 15, 20, 30, 40, 50};

// The limits are tested in rising order and each belongs to the next mark, so exactly 0.05 gives
// '+'. The test for finite values must come first, or such shares would fall through to '@'.
char errorMark(double share) {
  if (!std::isfinite(share)) return '?';
  if (share < 0.005) return '.';
  if (share < 0.01) return ':';
  if (share < 0.02) return '-';
  if (share < 0.05) return '=';
  if (share < 0.10) return '+';
  if (share < 0.20) return 'x';
  if (share < 1.00) return '#';
  return '@';
}

// For a line of blanks the search returns npos, and npos + 1 wraps to 0, so the whole line is
// erased.
std::string withoutTrailingBlanks(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// A sweep keeps C1, L1, L2, C2, R2 and V0 of its base design and sets
// M = k sqrt(L1 L2) and R1 = sqrt(L1 / C1) / QPri.
struct Sweep {
  std::string title;
  std::vector<RowValue> base;
};

std::string sweepSection(const Sweep& sweep) {
  // This model serves just to read the base circuit in henries, farads and ohms, including the
  // rows the base leaves at their defaults.
  const ProgramModel baseModel(sweep.base);
  const exact::LumpedCircuit c = baseModel.circuit();
  // Scaled to microhenries, the unit of row M. The tuned design gives 948.7 uH, so k = 0.12 would
  // set M to about 113.8.
  const double mutualScaleMicrohenries = std::sqrt(c.L1henries * c.L2henries) * 1e6;
  const double primaryImpedance = std::sqrt(c.L1henries / c.C1farads);

  std::string text = sweep.title + " (Fop/Fos " + fixed(tuningOf(c), 3, 0) + ")\n\n";
  text += "  QPri   ";
  for (double q : sweepPrimaryQs) text += fixed(q, 0, 4);
  text += "\n";
  int within5 = 0;
  int within10 = 0;
  int doubtful = 0;
  double largest = 0;
  double largestAtK = 0;
  double largestAtQ = 0;
  for (double k : sweepCouplings) {
    std::string line = "  k " + fixed(k, 2, 4) + "  ";
    for (double q : sweepPrimaryQs) {
      // M and R1 are appended after the base's own rows, so they override any values of theirs
      // there.
      std::vector<RowValue> changes = sweep.base;
      changes.push_back({Row::M, roundToFloat(k * mutualScaleMicrohenries)});
      changes.push_back({Row::R1, roundToFloat(primaryImpedance / q)});
      const ProgramModel model(changes);
      const double share = model.exactCheck().largestVindError;
      if (share <= 0.05) ++within5;
      if (share <= 0.10) ++within10;
      if (!(share <= largest)) {
        largest = share;
        largestAtK = k;
        largestAtQ = q;
      }
      line += "  ";
      line += errorMark(share);
      // The star or blank keeps each cell four characters wide, matching the QPri headings, with
      // the mark under the last digit of its heading.
      if (model.isOscillatory()) {
        line += ' ';
      } else {
        line += '*';
        ++doubtful;
      }
    }
    text += withoutTrailingBlanks(line) + "\n";
  }
  const std::size_t cells = sweepCouplings.size() * sweepPrimaryQs.size();
  text += "  Within 5 %: " + std::to_string(within5) + " of " + std::to_string(cells) +
          "; within 10 %: " + std::to_string(within10) +
          "; on approximate modes: " + std::to_string(doubtful) + ".\n";
  text += "  Largest: " + fixed(100.0 * largest, 2, 0) + " % at k " + fixed(largestAtK, 2, 0) +
          ", QPri " + fixed(largestAtQ, 0, 0) + ".\n";
  return text;
}

// The ranges repeat the limits in errorMark as text; a change to one needs the same change in the
// other.
std::string sweepLegend() {
  return "  .  below 0.5 %   :  0.5 to 1 %   -  1 to 2 %    =  2 to 5 %\n"
         "  +  5 to 10 %     x  10 to 20 %   #  20 to 100 % @  100 % or more\n"
         "  *  after a mark: approximate modes (the program's roots do not oscillate)\n";
}

// ---------------------------------------------------------------------------
// A random sample of builders' designs

constexpr int SampleSize = 3000;
// The sample depends on the seed and on the order of the draws, so changing either replaces the
// designs behind the printed statistics.
constexpr std::uint64_t SampleSeed = 1899;

// A uniform double in [0, 1) from the top 53 bits: the engine's output is
// fixed by the standard, so the sample is the same on every machine.
double unitDraw(std::mt19937_64& engine) { return double(engine() >> 11) * 0x1.0p-53; }
double uniformDraw(std::mt19937_64& engine, double low, double high) {
  return low + (high - low) * unitDraw(engine);
}
// Equal ratios are equally likely, not equal differences: between 5 and 60 a draw of 0.5 gives
// sqrt(5 * 60), about 17.3. Both bounds must be positive.
double logUniformDraw(std::mt19937_64& engine, double low, double high) {
  return low * std::pow(high / low, unitDraw(engine));
}

// Tests the rounded 32-bit values that the model will be given; a value equal to a limit is
// accepted.
bool isWithinLimits(const ParameterTable& table, const std::vector<RowValue>& changes) {
  for (const RowValue& change : changes) {
    const ParameterRow& row = table.row(change.row);
    if (change.value < row.lowLimit || change.value > row.highLimit) return false;
  }
  return true;
}

// The drawn tuning, k and QPri are kept beside the rows so that the worst design can be described
// without working them back from its components.
struct SampledDesign {
  std::vector<RowValue> changes;
  double tuning = 0, k = 0, QPri = 0;
};

// Tuned by L1; k, QPri and Fop/Fos uniform, the components log-uniform; a
// draw outside the rows' limits is drawn again.
SampledDesign drawBuilderDesign(std::mt19937_64& engine, const ParameterTable& table) {
  // A rejected design is discarded whole and has already used seven numbers of the engine. Altered
  // row limits can therefore shift the designs that follow as well.
  for (;;) {
    SampledDesign d;
    d.tuning = uniformDraw(engine, 0.9, 1.1);
    d.k = uniformDraw(engine, 0.10, 0.25);
    d.QPri = uniformDraw(engine, 5, 30);
    const double C1 = logUniformDraw(engine, 5e-9, 60e-9);
    const double L2 = logUniformDraw(engine, 10e-3, 60e-3);
    const double C2 = logUniformDraw(engine, 10e-12, 40e-12);
    const double QSec = logUniformDraw(engine, 50, 300);
    // Solves tuning = sqrt(L2 C2 / (L1 C1)) for L1. With L2 30 mH, C2 20 pF and C1 0.02 uF, a
    // tuning of 1 gives 30 uH and 0.9 gives 37.04 uH.
    const double L1 = L2 * C2 / (C1 * d.tuning * d.tuning);
    const double M = d.k * std::sqrt(L1 * L2);
    const double R1 = std::sqrt(L1 / C1) / d.QPri;
    const double R2 = std::sqrt(L2 / C2) / QSec;
    // The components are drawn in farads and henries and converted here to the units of the rows,
    // with L2 in mH and C2 in pF.
    d.changes = {{Row::C1, roundToFloat(C1 * 1e6)}, {Row::L1, roundToFloat(L1 * 1e6)},
                 {Row::R1, roundToFloat(R1)},       {Row::M, roundToFloat(M * 1e6)},
                 {Row::L2, roundToFloat(L2 * 1e3)}, {Row::C2, roundToFloat(C2 * 1e12)},
                 {Row::R2, roundToFloat(R2)}};
    if (isWithinLimits(table, d.changes)) return d;
  }
}

std::string sampleSection() {
  std::mt19937_64 engine(SampleSeed);
  const ParameterTable table = buildParameterTable();
  struct Measured {
    double error = 0;
    SampledDesign design;
  };
  std::vector<Measured> sample;
  int doubtful = 0;
  for (int i = 0; i < SampleSize; ++i) {
    SampledDesign d = drawBuilderDesign(engine, table);
    const ProgramModel model(d.changes);
    if (!model.isOscillatory()) ++doubtful;
    sample.push_back({model.exactCheck().largestVindError, std::move(d)});
  }
  // A stable sort leaves equal errors in drawing order, so the design reported as worst does not
  // depend on the library's sorting method.
  std::stable_sort(sample.begin(), sample.end(),
                   [](const Measured& a, const Measured& b) { return a.error < b.error; });
  const std::size_t n = sample.size();
  // For 3000 designs this averages indexes 1499 and 1500; for an odd count both indexes are the
  // same element.
  const double median = (sample[(n - 1) / 2].error + sample[n / 2].error) / 2.0;
  // Nearest rank: the smallest error that at least 90 % of the sample reach.
  const double ninetieth = sample[(9 * n + 9) / 10 - 1].error;
  const auto shareAbove = [&sample, n](double limit) {
    const auto count = std::count_if(sample.begin(), sample.end(),
                                     [limit](const Measured& m) { return m.error > limit; });
    return 100.0 * double(count) / double(n);
  };
  const Measured& worst = sample.back();

  std::string text;
  text += "Random sample of " + std::to_string(SampleSize) + " builders' designs (fixed seed " +
          std::to_string(SampleSeed) + "):\n";
  // The ranges are typed out here and must match the draws in drawBuilderDesign. V0 is not among
  // the drawn rows and stays at the table's default.
  text += "Fop/Fos 0.9 to 1.1 (by L1), k 0.10 to 0.25 and QPri 5 to 30 uniform; C1 5 to\n";
  text += "60 nF, L2 10 to 60 mH, C2 10 to 40 pF and the secondary's Q 50 to 300 (for R2)\n";
  text += "log-uniform; V0 70 KV. Largest Vind error over the first energy transfer:\n\n";
  text += "  median " + fixed(100.0 * median, 2, 0) + " %, 90th percentile " +
          fixed(100.0 * ninetieth, 2, 0) + " %, worst " + fixed(100.0 * worst.error, 2, 0) + " %\n";
  text += "  above 5 %: " + fixed(shareAbove(0.05), 1, 0) +
          " % of the designs; above 10 %: " + fixed(shareAbove(0.10), 1, 0) +
          " %; on approximate modes: " + std::to_string(doubtful) + "\n";
  text += "  worst: Fop/Fos " + fixed(worst.design.tuning, 3, 0) + ", k " +
          fixed(worst.design.k, 3, 0) + ", QPri " + fixed(worst.design.QPri, 2, 0) + "\n";
  return text;
}

}  // namespace

std::string accuracyReport() {
  std::string text;
  text += "Quellor model accuracy\n\n";
  text += "The program's transient model against the exact solution of the same lumped\n";
  text += "circuit (eigen-decomposition of its state matrix, double precision), both at\n";
  text += "the same instants; error = (model - exact) / |exact|. The largest Vind and VC2\n";
  text += "errors are taken over the first energy transfer, t from 0 to pi / (w1 - w2)\n";
  text += "with the exact mode frequencies (0 to 28 usec where fewer than two modes\n";
  text += "oscillate), as a share of the exact peak |Vind| or |VC2| there: figures the\n";
  text += "program itself computes, warning where either, or |Vind| at the best Tspark,\n";
  text += "is off by more than 5 %. Spectrum magnitudes\n";
  text += "are on the program's scale, 1e6 times the modulus of the Fourier integral of\n";
  text += "Vind (KV s); the peaks are each spectrum's own largest maxima, paired to the\n";
  text += "exact modes.\n\n";
  const std::vector<DesignCase> designs{
      {"1899 reference design: R1 8 ohms, R2 45 ohms", {}},
      {"R1 30 ohms, R2 10 ohms, other values as 1899", {{Row::R1, 30.0f}, {Row::R2, 10.0f}}},
      {"R1 100 ohms, R2 10 ohms, other values as 1899", {{Row::R1, 100.0f}, {Row::R2, 10.0f}}},
      {"Tuned: C1 0.02 uF, L1 30 uH, R1 6.45 ohms, M 113.8 uH, L2 30 mH, C2 20 pF, R2 200",
       tunedDesign()},
  };
  for (const DesignCase& design : designs) text += designSection(design) + "\n";

  text += "Sweeps over k and QPri: C1, L1, L2, C2, R2 and V0 of a base design, with\n";
  text += "M = k sqrt(L1 L2) and R1 = sqrt(L1 / C1) / QPri. Each cell is the largest Vind\n";
  text += "error over the first energy transfer.\n\n";
  text += sweepLegend() + "\n";
  const std::vector<RowValue> tuned = tunedDesign();
  // Appends the changes to a copy of the tuned rows, so the new value overrides the earlier one
  // for that row.
  const auto tunedWith = [&tuned](std::vector<RowValue> changes) {
    std::vector<RowValue> rows = tuned;
    rows.insert(rows.end(), changes.begin(), changes.end());
    return rows;
  };
  // Both altered designs lower the primary's frequency by the same factor, one through L1 and one
  // through C1: sqrt(30 / 37.04) and sqrt(0.02 / 0.02469) are each about 0.900. The resulting
  // primary impedances differ, so sweepSection derives different R1 values for the same QPri.
  const std::vector<Sweep> sweeps{
      {"The 1899 design, its primary far off tune", {}},
      {"The tuned design above, primary tuned to the secondary", tuned},
      {"The tuned design, L1 raised to 37.04 uH", tunedWith({{Row::L1, 37.04f}})},
      {"The tuned design, C1 raised to 0.02469 uF", tunedWith({{Row::C1, 0.02469f}})},
  };
  for (const Sweep& sweep : sweeps) text += sweepSection(sweep) + "\n";
  text += sampleSection();
  return text;
}

}  // namespace quellor
