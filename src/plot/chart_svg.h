// The time charts and the spectrum as plots: one self-contained SVG document
// each, a pure function of the chart's table, so that the page draws the same
// plot beside its text chart that the program's save writes beside the values
// file (quellor --svg). Pure: no I/O; the same table gives the same bytes.
//
// What a reader of the document (a test, the page's pointer readout) can rely on:
//   - The root is <svg data-chart="vind" | "vc2" | "spectrum" width="720"
//     height="400"> with no XML declaration, so it can stand alone in a file
//     or be put inside a page or another SVG as it is.
//   - The plotting area is <g data-plot-area="" data-x-low data-x-high
//     data-y-low data-y-high data-left data-top data-width data-height>: the
//     axes' ends in the data's units and the area's box in SVG units, so that
//     a pointer at SVG x reads x-low + (x - left) / width * (x-high - x-low)
//     (and y-high at the top).
//   - Each curve is a <polyline data-series="..." data-x-unit data-y-unit
//     points="x,y x,y ..." transform="matrix(...)">: its points are the
//     table's values themselves (the transform maps them onto the area), in
//     the table's order, each number as plotNumber writes it (nine
//     significant digits, plain decimal: parse and round to a float to get
//     the table's float back). Series: "vind" (usec, KV), "envelope" R(t)
//     and "envelope-mirror" (the same points drawn as -R(t)), "vc2" (usec,
//     KV), "spectrum" (KHz, uV/sqrt(Hz)). Time points are the run's times: the
//     first time, then the step added point by point as the run added it.
//   - Spectrum mode peaks: <line data-mode="f2" | "f1" data-frequency="KHz">
//     for each mode that oscillates and lies on the axis.
//   - The title (<title> and the visible heading) says whose figures the
//     table holds: "the model's figures" or "the exact circuit's figures".
// A value that is not finite is left out of its curve (and of the scale).
#pragma once

#include <array>
#include <string>

#include "oscillator/circuit_waveforms.h"
#include "spectrum/spectrum_table.h"
#include "timedomain/time_table.h"

namespace quellor {

enum class TimeChartKind {
  Vind,  // Vind(t) with its envelope R(t), from the Vind part of the table
  Vc2,   // VC2(t), from the VC2 part
};

// The chart of the last Vind(t) or VC2(t) run held in the table.
std::string timeChartSvg(const TimeTable& table, TimeChartKind kind, bool isExactCircuitInForce);

// The spectrum of the last run held in the table, with the two mode peaks
// (Hz, as the solution holds them; a mode of 0 Hz is not marked).
std::string spectrumSvg(const SpectrumTable& spectrum, const ModeFrequencies& modes,
                        bool isExactCircuitInForce);

// The charts the tables hold for the current design (the ones a values file
// lists: Vind(t) while usefulPeak is not 0, the spectrum while spectrumMax is
// not 0, VC2(t) while vc2Peak is not 0, in that order), one under the other in
// one document 400 units apart, each chart's document exactly as the functions
// above write it; empty when none is computed. What a save writes beside the
// values file (quellor --svg).
std::string computedChartsSvg(const TimeTable& table, const SpectrumTable& spectrum,
                              const ModeFrequencies& modes, bool isExactCircuitInForce);

// The time of each point of a run: the first time, then the step added to a
// 32-bit float one point after the other, as the run computed them.
std::array<float, TimeTablePoints> runTimes(float firstTimeMicroseconds,
                                            float timeStepMicroseconds);

}  // namespace quellor
