// The exact check of a model: the exact solution in double precision,
// evaluated at the same instants as the model, and the warning in words.
#include "exact/exact_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>

namespace quellor::exact {

namespace {

// Beyond this many per cent the size is given as "over" it, so that a line
// stays readable whatever the model does.
constexpr double largestPercentShown = 99999.0;

// The cast drops any fraction, so callers round first. They also cap the value at
// largestPercentShown, which keeps it well inside long long and the 24 digits.
std::string wholeNumber(double value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value));
  return std::string(digits, end.ptr);
}

// "N % below", "N % above" or "within 1 %": the model's figure against the
// exact one, the size a share of the exact figure.
std::string offBy(double model, double exactFigure) {
  // Dividing by the magnitude keeps the sign of the difference even when the exact figure is
  // negative. Model 71 against exact 100 gives -0.29, printed as "29 % below".
  const double share = (model - exactFigure) / std::fabs(exactFigure);
  const double percent = std::fabs(share) * 100.0;
  // Written as a negation so that NaN, as from 0 / 0 when both figures are zero, also ends here
  // and never reaches the integer cast.
  if (!(percent >= 0.5)) return "within 1 %";
  const std::string size = percent > largestPercentShown
                               ? "over " + wholeNumber(largestPercentShown) + " %"
                               : wholeNumber(std::nearbyint(percent)) + " %";
  return size + (share < 0 ? " below" : " above");
}

// For a largest absolute difference, which has no direction: 0.123 gives "12 %". The share must
// not be NaN; the isMeasured test ahead of the warning sees to that.
std::string percentOf(double share) {
  const double percent = share * 100.0;
  if (percent > largestPercentShown) return "over " + wholeNumber(largestPercentShown) + " %";
  return wholeNumber(std::nearbyint(percent)) + " %";
}

// Phrases into lines of at most `width` characters, a phrase never broken.
std::vector<std::string> wrapped(const std::vector<std::string>& phrases, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& phrase : phrases) {
    // The 1 is the joining space: at width 20, a line of 12 takes a phrase of 7 but not one of 8.
    // A phrase longer than the width gets a line to itself, and the empty-line test keeps a blank
    // line from being pushed before it.
    if (!line.empty() && line.size() + 1 + phrase.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + phrase;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Multiplying instead of dividing leaves a zero exact figure usable: any nonzero model figure is
// then far off. The limit itself does not count, and a NaN compares as not far.
bool isFarOff(double model, double exactFigure) {
  return std::fabs(model - exactFigure) > exactCheckWarningShare * std::fabs(exactFigure);
}

}  // namespace

ExactCircuitCheck checkAgainstExactCircuit(const LumpedCircuit& circuit,
                                           const TimeFunction& modelVind,
                                           const TimeFunction& modelVc2,
                                           const std::vector<double>& searchSeconds,
                                           const std::function<void()>& betweenPieces) {
  ExactCircuitCheck check;
  const ExactSolution solution = solveCircuitExactly(circuit);
  const ExactModeFrequencies modes = exactModeFrequencies(solution);
  check.windowSeconds = firstEnergyTransferSeconds(modes);
  // Both comparisons below share this grid, so the Vind and VC2 errors cover the same instants. It
  // needs the window, which in turn needs the modes.
  const ComparisonGrid grid = comparisonGrid(check.windowSeconds, modes);
  const TimeFunction exactVind = [&solution](double seconds) {
    return exactVindAt(solution, seconds);
  };
  const WaveformComparison vind = compareWaveforms(modelVind, exactVind, grid);
  check.exactVind0kilovolts = exactVindAt(solution, 0.0);
  check.exactPeakKilovolts = vind.exactPeak;
  check.modelPeakKilovolts = vind.modelPeak;
  check.largestVindError = vind.largestError;

  const WaveformComparison vc2 = compareWaveforms(
      modelVc2, [&solution](double seconds) { return exactVc2At(solution, seconds); }, grid);
  check.exactVc2PeakKilovolts = vc2.exactPeak;
  check.modelVc2PeakKilovolts = vc2.modelPeak;
  check.largestVc2Error = vc2.largestError;

  // Each side is searched separately, so the two maxima may fall at different times. Only these
  // searches receive betweenPieces.
  check.exactBestVindKilovolts = bestMagnitudeAt(exactVind, searchSeconds, betweenPieces).magnitude;
  check.modelBestVindKilovolts = bestMagnitudeAt(modelVind, searchSeconds, betweenPieces).magnitude;
  // Two equal rates make a zero divisor in solveCircuitExactly, and the non-finite amplitudes
  // spread into these figures.
  check.isMeasured =
      std::isfinite(check.largestVindError) && std::isfinite(check.exactVind0kilovolts) &&
      std::isfinite(check.largestVc2Error) && std::isfinite(check.exactBestVindKilovolts);
  return check;
}

bool isModelFarFromExact(const ExactCircuitCheck& check) {
  if (!check.isMeasured) return false;
  // Without a positive exact figure, as when no search times were given, there is nothing to take
  // a share of, and the two waveform errors decide alone.
  const bool isBestVindFar = check.exactBestVindKilovolts > 0 &&
                             isFarOff(check.modelBestVindKilovolts, check.exactBestVindKilovolts);
  return check.largestVindError > exactCheckWarningShare ||
         check.largestVc2Error > exactCheckWarningShare || isBestVindFar;
}

std::vector<std::string> exactCheckWarningLines(const ExactCircuitCheck& check, std::size_t width,
                                                bool isExactCircuitInForce) {
  if (!isModelFarFromExact(check)) return {};
  std::vector<std::string> phrases{"Model vs exact circuit:"};
  phrases.push_back("Vind peak " + offBy(check.modelPeakKilovolts, check.exactPeakKilovolts) + ",");
  bool isAFigureFarOff = isFarOff(check.modelPeakKilovolts, check.exactPeakKilovolts);
  if (check.exactBestVindKilovolts > 0) {
    phrases.push_back("|Vind| at best Tspark " +
                      offBy(check.modelBestVindKilovolts, check.exactBestVindKilovolts) + ",");
    isAFigureFarOff =
        isAFigureFarOff || isFarOff(check.modelBestVindKilovolts, check.exactBestVindKilovolts);
  }
  // Pushed without punctuation, because the branches below decide whether the sentence ends here
  // or goes on.
  phrases.push_back("VC2 peak " + offBy(check.modelVc2PeakKilovolts, check.exactVc2PeakKilovolts));
  isAFigureFarOff =
      isAFigureFarOff || isFarOff(check.modelVc2PeakKilovolts, check.exactVc2PeakKilovolts);
  // With every peak close, what is off is the course of Vind or VC2 in time.
  const bool isVindCourseOff = check.largestVindError > exactCheckWarningShare;
  const bool isVc2CourseOff = check.largestVc2Error > exactCheckWarningShare;
  if (isAFigureFarOff) {
    phrases.back() += ".";
  } else if (isVindCourseOff && isVc2CourseOff) {
    phrases.back() += ",";
    // Each error is a share of its own peak, and the larger speaks for both: 0.08 and 0.12 give
    // "12 %".
    phrases.push_back("Vind(t) and VC2(t) off by up to " +
                      percentOf(std::max(check.largestVindError, check.largestVc2Error)) +
                      " of their exact peaks.");
  } else {
    // Exactly one course is off here: the check at the top passed and no single figure is far off,
    // so at least one waveform error exceeds the limit, and the branch above took the case of
    // both.
    phrases.back() += ",";
    phrases.push_back((isVindCourseOff
                           ? "Vind(t) off by up to " + percentOf(check.largestVindError)
                           : "VC2(t) off by up to " + percentOf(check.largestVc2Error)) +
                      " of its exact peak.");
  }
  phrases.push_back(isExactCircuitInForce ? "The exact circuit is in force (A);"
                                          : "A at the analysis menu shows the exact figures;");
  phrases.push_back("E shows both.");
  return wrapped(phrases, width);
}

}  // namespace quellor::exact
