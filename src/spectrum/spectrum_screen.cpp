// The spectrum screen: range menu, zoom dialog, running table and bar chart.
// Writes only through the Console; the results go into the spectrum table.
#include "spectrum/spectrum_screen.h"

#include <array>
#include <cmath>

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/number_output.h"
#include "console/range_dialog.h"
#include "numbers/numerics.h"
#include "numbers/units.h"
#include "spectrum/spectrum_evaluation.h"
#include "timedomain/chart_frame_screen.h"

namespace quellor {

namespace {

// The first point of a fixed range lies one step above 0.
constexpr std::array<StepChoice, 3> FixedRanges{{
    {'A', 5.0f},   // 5 to 355 KHz
    {'B', 15.0f},  // 15 to 1065 KHz
    {'C', 30.0f},  // 30 to 2130 KHz
}};

// The spectrum's dialog rows are blanked across all 80 columns: an answer
// that ran on over several rows reaches the last column too, which the 79
// blanks of BlankLine leave as they are.
const ZoomQuestions SpectrumZoom{
    "Enter starting frequency, F in KHz (must be a multiple of 5KHz)",
    5.0f,
    3000.0f,
    "F",
    " not valid. F must be in the range 5 KHz to 3000 KHz. Re-enter F.",
    19,
    {"Select Frequency step, FS in KHz", "  A - 0.1 KHz    B - 0.2 KHz   C - 0.5 KHz",
     "  D -  1  KHz    E -  2  KHz   F -  5  KHz", "  G -  10 KHz    H -  20 KHz   I -  50 KHz"},
    23,
    BlankReach::WholeRow};

float kiloHertz(float hertz) {
  return roundToFloat(static_cast<double>(hertz) / hertzPerKilohertz);
}

void writeRangeMenu(Console& console, const ModeFrequencies& modes, bool isExact) {
  console.clearScreen();
  console.writeLine("             THE FOURIER SPECTRUM OF Vinduced");
  console.writeLine(isExact ? ExactCircuitCaption : "");
  console.writeLine("");
  writeUsing(console, "                   LF Peak: f2 = ####.# KHz", {kiloHertz(modes.f2)}, true);
  writeUsing(console, "                   HF Peak: f1 = ####.# KHz", {kiloHertz(modes.f1)}, true);
  console.writeLine("");
  console.writeLine("");
  console.writeLine("Select Frequency Range");
  console.writeLine("   A  -  0 to 350 KHz");
  console.writeLine("   B  -  0 to 1000 KHz");
  console.writeLine("   C  -  0 to 2000 KHz");
  console.writeLine("   Z  - Zoom mode");
}

// Asks on row 13 until a range letter is given; the accepted letter becomes
// the remembered one. Empty for Q or X, here or at the zoom step question.
std::optional<SpectrumGrid> askSpectrumRange(Console& console, SpectrumAnswers& answers) {
  // The rows below are empty on this screen; a long answer may have run on
  // into them.
  const RangeQuestion question{13, "Enter your choice (A/B/C/Z)", FixedRanges, 13,
                               19, BlankReach::WholeRow};
  const RangeAnswer range = askRangeLetter(console, question, answers.spectrumRangeLetter);
  switch (range.letter) {
    case RangeLetter::Fixed:
      return SpectrumGrid{0, range.step};
    case RangeLetter::Zoom: {
      const std::optional<SpectrumGrid> zoom = spectrumZoomDialog(console, answers);
      if (zoom) rememberLetter(answers.spectrumRangeLetter, 'Z');
      return zoom;
    }
    case RangeLetter::Quit:
      break;
  }
  return std::nullopt;
}

// The mode peak's frequency at (row, 47) and its magnitude at (row + 1, 60).
void writePeakLine(Console& console, std::int16_t row, std::string_view mask, float frequencyKHz,
                   float magnitude) {
  console.moveTo(row, 47);
  writeUsing(console, mask, {frequencyKHz}, false);
  console.moveTo(static_cast<std::int16_t>(row + 1), 60);
  writeUsing(console, "(###### µV√Hz)", {magnitude}, false);
}

// Label t starts in the column of entry 10 t - 1 and reads its frequency,
// F0 + 10 t FS, kept as a running 32-bit sum; label 0 reads F0 itself.
void writeFrequencyLabels(Console& console, const SpectrumTable& spectrum) {
  const double tenSteps = 10.0 * static_cast<double>(spectrum.step);
  float label = spectrum.start;
  for (std::int16_t t = 0; t < 8; ++t) {
    const char* mask = label < 99.0f ? "##" : label < 999.0f ? "###" : "####";
    console.moveTo(22, static_cast<std::int16_t>(10 * t + 6));
    writeUsing(console, mask, {label}, false);
    label = roundToFloat(static_cast<double>(label) + tenSteps);
  }
  console.moveTo(22, 41);
  console.write("KHz");
}

// Column t + 7 for point t, from row 20 up: each cell stands for two
// half-cells of height, "█" when both lie below h, "▄" when only the lower
// one does.
void drawBars(Console& console, const SpectrumTable& spectrum, const SpectrumScale& scale,
              std::string& barGlyph) {
  const double base = double(scale.base);
  const double perUnit = double(scale.scale);
  for (std::size_t t = 1; t < SpectrumPoints; ++t) {
    const auto column = static_cast<std::int16_t>(t + 7);
    const float h = roundToFloat((static_cast<double>(spectrum.magnitude[t]) - base) * perUnit);
    const double height = double(h);
    std::int16_t row = 20;
    double c = 1;
    // A column of height 1 or less still shows its row-20 cell; neither test
    // below sets a glyph for it, so it gets the lower half block here rather
    // than whatever glyph the last bar happened to end with.
    if (!(c < height)) barGlyph = "▄";
    do {
      console.moveTo(row, column);
      if (c < height) barGlyph = "▄";
      c += 1;
      if (c < height) barGlyph = "█";
      console.write(barGlyph);
      row = static_cast<std::int16_t>(row - 1);
      c += 1;
      // h stays below the 40 half-cells of the full scale, so the bar stops
      // at row 1 at the latest; the row test only keeps that certain.
    } while (c < height && row >= 1);
  }
}

}  // namespace

ScreenId showSpectrumScreen(Console& console, const CircuitFigures& figures,
                            const OscillatorSolution& solution, SpectrumTable& spectrum,
                            SpectrumAnswers& answers, std::string& barGlyph,
                            const exact::ExactSolution* exactCircuit) {
  const CircuitWaveforms waveforms{solution, figures.Mhenries, figures.C2farads, exactCircuit};
  const ModeFrequencies modes = modeFrequencies(waveforms);
  writeRangeMenu(console, modes, exactCircuit != nullptr);
  const std::optional<SpectrumGrid> grid = askSpectrumRange(console, answers);
  if (!grid) return ScreenId::Quit;
  // On the row below the last answer: row 14 after the range menu, row 20
  // after the zoom dialog.
  console.writeLine("F(KHz)   Magnitude uV/SQR(Hz)");
  SpectrumRunningTable running;
  const SpectrumSource source = spectrumSource(waveforms);
  runSpectrum(spectrum, source, grid->startKHz, grid->stepKHz,
              [&](std::int16_t, float frequencyKHz, float magnitude) {
                showSpectrumPoint(running, console, frequencyKHz, magnitude);
              });
  drawSpectrumChart(console, figures, modes, source, spectrum, barGlyph);
  return ScreenId::AnalysisMenu;
}

std::optional<SpectrumGrid> spectrumZoomDialog(Console& console, SpectrumAnswers& answers) {
  const std::optional<ZoomAnswer> zoom =
      askZoom(console, SpectrumZoom, answers.spectrumZoomStartText, answers.spectrumZoomStepLetter);
  if (!zoom) return std::nullopt;
  // The grid starts on a multiple of 5 KHz (12.5 gives 10, 17.5 gives 20).
  const float startKHz = roundToFloat(5.0 * roundHalfEven(static_cast<double>(zoom->start) / 5.0));
  return SpectrumGrid{startKHz, zoom->step};
}

void showSpectrumPoint(SpectrumRunningTable& table, Console& console, float frequencyKHz,
                       float magnitude) {
  const double change =
      static_cast<double>(magnitude) - static_cast<double>(table.previousMagnitude);
  const std::int16_t trend = change > 0 ? 1 : change < 0 ? -1 : 0;
  // A change of direction leaves the line behind holding the turning point;
  // row 24 stays free for the analysis menu.
  if (trend != table.trend) {
    table.trend = trend;
    if (table.row < 23) table.row = static_cast<std::int16_t>(table.row + 1);
  }
  console.moveTo(table.row, 1);
  writeUsing(console, "####.#    #######", {frequencyKHz, magnitude}, true);
  table.previousMagnitude = magnitude;
}

void drawSpectrumChart(Console& console, const CircuitFigures& figures,
                       const OscillatorSolution& solution, const SpectrumConstants& constants,
                       const SpectrumTable& spectrum, std::string& barGlyph) {
  const SpectrumSource source{constants, figures.Mhenries, nullptr};
  drawSpectrumChart(console, figures, ModeFrequencies{solution.f1, solution.f2}, source, spectrum,
                    barGlyph);
}

void drawSpectrumChart(Console& console, const CircuitFigures& figures,
                       const ModeFrequencies& modes, const SpectrumSource& source,
                       const SpectrumTable& spectrum, std::string& barGlyph) {
  const float lowPeak = kiloHertz(modes.f2);
  const float highPeak = kiloHertz(modes.f1);
  const float lowPeakMagnitude = spectrumAt(source, lowPeak);
  const float highPeakMagnitude = spectrumAt(source, highPeak);
  if (!isSpectrumFinite(spectrum) || !std::isfinite(lowPeakMagnitude) ||
      !std::isfinite(highPeakMagnitude)) {
    console.clearScreen();
    console.moveTo(11, 1);
    console.writeLine("The computed magnitudes are not finite numbers: there is nothing to chart.");
    console.write("Check the component values of the master oscillator.");
    console.moveTo(24, 1);
    return;
  }
  const std::optional<SpectrumScale> scale =
      chooseSpectrumScale(spectrumMinimum(spectrum), spectrum.spectrumMax);
  // Not computed (every magnitude 0): the running table stays as it is.
  if (!scale) return;

  console.clearScreen();
  drawValueAxis(console, 20, ValueLabelForm::FiveDigit, scale->base, scale->unit,
                scale->multiplier);
  writePeakLine(console, 3, "LF Peak: f2 = ####.# KHz", lowPeak, lowPeakMagnitude);
  writePeakLine(console, 5, "HF Peak: f1 = ####.# KHz", highPeak, highPeakMagnitude);
  console.moveTo(7, 49);
  writeUsing(console, "k = .####  (kc = .####)", {figures.k, figures.kc}, true);
  // Columns 7 to 77, a tick below every fifth point.
  std::string axis = "└";
  for (int span = 0; span < 6; ++span) axis += "────┴────┼";
  axis += "────┴────┤";
  console.moveTo(21, 7);
  console.write(axis);
  writeFrequencyLabels(console, spectrum);
  console.moveTo(23, 1);
  // Whose spectrum it is stands in the title, where no bar reaches.
  if (source.exact != nullptr) {
    console.write("FOURIER SPECTRUM OF Vind, EXACT CIRCUIT (A)");
    writeUsing(console, "  Max = ###### µV√Hz at ####.# KHz",
               {spectrum.spectrumMax, spectrum.spectrumMaxFrequency}, false);
  } else {
    console.write("FOURIER SPECTRUM OF Vind");
    writeUsing(console, "     Max plotted value = ###### µV√Hz at ####.# KHz",
               {spectrum.spectrumMax, spectrum.spectrumMaxFrequency}, false);
  }
  drawBars(console, spectrum, *scale, barGlyph);
  console.moveTo(24, 1);
}

}  // namespace quellor
