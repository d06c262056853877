// The Fourier magnitude of Vind from the two damped modes of the transient
// solution: the constants of one run, the magnitude at one frequency, the run
// over a 71-point grid, and the round scale of its bar chart. Pure: no I/O;
// the running display comes in through the per-point hook.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "exact/exact_circuit.h"
#include "oscillator/circuit_waveforms.h"
#include "oscillator/oscillator_records.h"
#include "spectrum/spectrum_table.h"

namespace quellor {

// Per mode k the transform of Vind is (ak w + bk + j (dk w + ck)) / (Sk - w^2
// + j Tk w), w in rad/s; W turns KHz into rad/s.
struct SpectrumConstants {
  float a1 = 0, b1 = 0, a2 = 0, b2 = 0;
  float c1 = 0, d1 = 0, c2 = 0, d2 = 0;
  float S1 = 0, S2 = 0;  // alpha^2 + omega^2, 1/s^2
  float T1 = 0, T2 = 0;  // 2 alpha, 1/s
  float W = 0;           // rad/s per KHz
};

SpectrumConstants prepareSpectrum(const OscillatorSolution& solution);

// The magnitude of the transform of Vind at the frequency, in uV/sqrt(Hz).
// NaN where a mode without damping is evaluated exactly at its resonance
// (H1 or H2 is 0), where the transform has a pole: the one input with no
// magnitude, which the screen reports instead of charting.
float spectrumAt(const SpectrumConstants& constants, float Mhenries, float frequencyKHz);

// The spectrum a run evaluates: the model's, through the constants of the run,
// or, with the exact circuit in force, the transform of the exact circuit's
// Vind(t) (not the model's formula with other modes: that formula is not the
// transform of its own Vind(t)).
struct SpectrumSource {
  SpectrumConstants constants;
  float Mhenries = 0;
  const exact::ExactSolution* exact = nullptr;
};

SpectrumSource spectrumSource(const CircuitWaveforms& waveforms);

// The magnitude at the frequency (KHz), in uV/sqrt(Hz); the exact one in
// double precision, rounded once.
float spectrumAt(const SpectrumSource& source, float frequencyKHz);

// Sees the index, the frequency (KHz) and the magnitude of each point as it is
// computed, before the next one.
using SpectrumPointHook =
    std::function<void(std::int16_t index, float frequencyKHz, float magnitude)>;

// The 71 points F0 + FS, F0 + 2 FS, ... (the frequency a running 32-bit sum,
// so F0 100 and FS 0.1 end at 107.09989) into the table, then its maximum.
// Returns the constants the run used, for evaluations at other frequencies.
SpectrumConstants runSpectrum(SpectrumTable& table, const OscillatorSolution& solution,
                              float Mhenries, float startKHz, float stepKHz,
                              const SpectrumPointHook& onPoint);

// The same for the spectrum of a source, model or exact.
void runSpectrum(SpectrumTable& table, const SpectrumSource& source, float startKHz, float stepKHz,
                 const SpectrumPointHook& onPoint);

// spectrumMax and spectrumMaxFrequency: the largest magnitude of entries 1 to
// 70 (entry 0 takes no part) and its frequency; the lowest frequency among
// equal largest ones. A table holding a magnitude that is not finite has no
// maximum that means anything and is left at 0, not computed.
void findSpectrumMax(SpectrumTable& table);

// True when every magnitude of entries 0 to 70 is a finite number.
bool isSpectrumFinite(const SpectrumTable& table);

// Scale of the bar chart: the bars rise from the base, the full scale is
// multiplier x unit above it, and 40 half-cells span the 20 chart rows.
struct SpectrumScale {
  float minimum = 0;     // smallest magnitude of entries 1 to 70
  float base = 0;        // the value at the axis row
  float unit = 0;        // d: 1, 10, 100, ...
  float multiplier = 0;  // m: 2, 5 or 10
  float scale = 0;       // half-cells per unit of magnitude
};

// The smallest magnitude of entries 1 to 70.
float spectrumMinimum(const SpectrumTable& table);

// The base is 0 for a wide spread (more than three quarters of the maximum)
// and otherwise the largest of 1, 1.5, 2, 3, 5, 7.5, 10, 15, ... not above the
// minimum; the full scale is the first of 2, 5, 10, 20, ... above the maximum
// less the base. Empty unless the maximum is above 0 and both are finite.
std::optional<SpectrumScale> chooseSpectrumScale(float minimum, float spectrumMax);

}  // namespace quellor
