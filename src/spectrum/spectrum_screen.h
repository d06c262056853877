// The spectrum screen (letter F of the analysis menu): the range menu, the
// zoom dialog, the running table of turning points and the bar chart. Draws
// only through the Console; the results go into the spectrum table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/screen_id.h"
#include "exact/exact_circuit.h"
#include "oscillator/circuit_waveforms.h"
#include "oscillator/oscillator_records.h"
#include "spectrum/spectrum_answers.h"
#include "spectrum/spectrum_evaluation.h"
#include "spectrum/spectrum_table.h"

namespace quellor {

class Console;

// Range menu, the 71 points of the chosen grid with the running table, then
// the chart; the analysis menu follows below it on row 24. Quit for Q or X at
// the range or zoom-step menu. Of the figures it reads M, and k and kc for
// the chart.
// With exactCircuit given (the exact circuit in force) the spectrum and its
// two mode peaks are the exact circuit's, and the range menu (row 2) and the
// chart (row 8) say so.
ScreenId showSpectrumScreen(Console& console, const CircuitFigures& figures,
                            const OscillatorSolution& solution, SpectrumTable& spectrum,
                            SpectrumAnswers& answers, std::string& barGlyph,
                            const exact::ExactSolution* exactCircuit = nullptr);

// The origin and the step of a frequency grid, KHz; its first point lies at
// origin + step.
struct SpectrumGrid {
  float startKHz = 0;
  float stepKHz = 0;
};

// The zoom questions on rows 14 to 19: the starting frequency (5 to 3000 KHz,
// rounded to a multiple of 5) and the step letter. Empty when Q or X was
// typed at the step question: the run ends.
std::optional<SpectrumGrid> spectrumZoomDialog(Console& console, SpectrumAnswers& answers);

// One line per run of the magnitude in one direction, rows 15 to 23: a line is
// overwritten while the magnitude keeps its direction, so the rows end up
// holding the turning points and the last point of the grid.
struct SpectrumRunningTable {
  std::int16_t row = 15;
  std::int16_t trend = -1;  // the first point always counts as falling
  float previousMagnitude = 1E25f;
};
void showSpectrumPoint(SpectrumRunningTable& table, Console& console, float frequencyKHz,
                       float magnitude);

// Clears the screen and charts entries 1 to 70 of the table as bars, with the
// value axis, the two mode peaks (evaluated with the constants the run used),
// k and kc and the largest plotted value; the
// cursor is left at row 24, column 1. A spectrum that is not computed leaves
// the screen as it is; one holding a magnitude that is not finite shows a
// message on rows 11 and 12 instead of a chart.
void drawSpectrumChart(Console& console, const CircuitFigures& figures,
                       const OscillatorSolution& solution, const SpectrumConstants& constants,
                       const SpectrumTable& spectrum, std::string& barGlyph);

// The same for the spectrum of a source, model or exact, with the mode
// frequencies of the waveforms it came from.
void drawSpectrumChart(Console& console, const CircuitFigures& figures,
                       const ModeFrequencies& modes, const SpectrumSource& source,
                       const SpectrumTable& spectrum, std::string& barGlyph);

}  // namespace quellor
