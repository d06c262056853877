// The rules by which a model of the circuit is measured against its exact
// solution: the window of the first energy transfer, the largest difference of
// two waveforms over it, the best of a search with its tie rule, and the two
// peaks of a magnitude spectrum. Pure, and generic: a model enters as a
// function of time or of frequency, so each rule can be tried on functions
// whose answers are known in closed form.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "exact/exact_circuit.h"

namespace quellor::exact {

using TimeFunction = std::function<double(double seconds)>;
using FrequencyFunction = std::function<double(double kilohertz)>;

// The angular frequencies of the two oscillating modes of the exact
// solution, the faster first; a mode that does not oscillate (a real pair of
// rates) gives 0.
struct ExactModeFrequencies {
  double omega1 = 0;  // rad/s
  double omega2 = 0;  // rad/s
};
ExactModeFrequencies exactModeFrequencies(const ExactSolution& solution);

// Where only one mode oscillates, or none, energy goes nowhere and back: the
// comparison then covers the 0 to 28 usec of the default time display.
inline constexpr double noTransferWindowSeconds = 28e-6;

// The first energy transfer from the primary to the secondary ends when the
// two modes have drifted half a beat apart, at t = pi / (omega1 - omega2).
double firstEnergyTransferSeconds(const ExactModeFrequencies& modes);

// The grid on which a window is searched: sampleSeconds apart, from its
// start to its end inclusive.
struct ComparisonGrid {
  double endSeconds = 0;
  double sampleSeconds = 0;
  double startSeconds = 0;
};

// 64 samples to a period of the faster mode (at most 65536 in all), each
// local largest sample then refined between its neighbours: the figures are
// those of the functions, not of the grid, to well within 0.1 %.
ComparisonGrid comparisonGrid(double endSeconds, const ExactModeFrequencies& modes);

struct WaveformComparison {
  double largestDifference = 0;  // largest |model - exact| in the window
  double largestDifferenceSeconds = 0;
  double exactPeak = 0;  // largest |exact|
  double modelPeak = 0;  // largest |model|
  // largestDifference / exactPeak: a pointwise ratio would blow up at every
  // zero crossing. 0 when both are 0 throughout, infinite when only the
  // exact waveform is.
  double largestError = 0;
};

WaveformComparison compareWaveforms(const TimeFunction& model, const TimeFunction& exact,
                                    const ComparisonGrid& grid);

// The largest |f| over a list of times; of equal magnitudes the first keeps
// its place, as in the program's own search.
struct SearchBest {
  double seconds = 0;
  double value = 0;  // f there, with its sign
  double magnitude = 0;
};
// betweenPieces, when given, runs after every 256 times: a long list (a
// million times for the widest search) lets the caller's frames and signals
// in there, as the search itself does.
SearchBest bestMagnitudeAt(const TimeFunction& f, const std::vector<double>& times,
                           const std::function<void()>& betweenPieces = {});

struct SpectrumPeak {
  double kilohertz = 0;
  double magnitude = 0;
};

// Every local maximum of a magnitude spectrum between two frequencies, lowest
// frequency first: a scan stepKilohertz apart, each maximum refined by
// golden-section search between its neighbours. A plateau counts once, at its
// first point.
std::vector<SpectrumPeak> spectrumPeaks(const FrequencyFunction& spectrum, double fromKilohertz,
                                        double toKilohertz, double stepKilohertz);

// The low- and high-frequency peaks of a spectrum, as a chart of two modes
// names them. Of more than two maxima the two largest count (of equal ones
// the lower frequency); a single maximum goes to the mode whose frequency
// lies nearer (the low one at equal distance). Empty where there is none.
struct PeakPair {
  std::optional<SpectrumPeak> low;
  std::optional<SpectrumPeak> high;
};
PeakPair pairSpectrumPeaks(std::vector<SpectrumPeak> peaks, double lowModeKilohertz,
                           double highModeKilohertz);

}  // namespace quellor::exact
