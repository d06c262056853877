// Results of the last spectrum run: the magnitude of the Fourier transform of
// Vind on a 71-point frequency grid, frequencies in KHz. Pure record.
#pragma once

#include <array>

namespace quellor {

inline constexpr int SpectrumPoints = 71;  // indices 0 to 70

struct SpectrumTable {
  std::array<float, SpectrumPoints> frequency{};  // KHz
  std::array<float, SpectrumPoints> magnitude{};  // uV/sqrt(Hz)
  float step = 0;                                 // FS, KHz
  float start = 0;                                // F0, KHz
  // Largest magnitude of entries 1 to 70 (entry 0 takes no part); 0 while the
  // spectrum is not computed for the current design.
  float spectrumMax = 0;
  float spectrumMaxFrequency = 0;  // KHz
};

}  // namespace quellor
