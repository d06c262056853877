// The factors between the units the screens show and SI, each written once.
// The model's figures are 32-bit floats evaluated in double, and its factor
// for picofarads is the 32-bit float nearest 1E+12 (999999995904), on which
// its printed digits depend; every other factor is an exact power of ten in
// either precision. The plain-double physics (the coil geometry) takes the
// exact 1E+12.
#pragma once

namespace quellor {

// C2 and CT of the model: the 32-bit float nearest 1E+12.
inline constexpr float picofaradsPerFarad = 1E+12f;
// Exactly 1E+12, for plain-double figures.
inline constexpr double picofaradsPerFaradExactly = 1e12;

inline constexpr double faradsPerMicrofarad = 1e-6;
inline constexpr double microhenriesPerHenry = 1e6;
inline constexpr double millihenriesPerHenry = 1e3;
inline constexpr double hertzPerKilohertz = 1e3;

// The supply's figures: KV, mA, kohms and nF, all exact powers of ten.
inline constexpr double voltsPerKilovolt = 1e3;
inline constexpr double amperesPerMilliampere = 1e-3;
inline constexpr double ohmsPerKilohm = 1e3;
inline constexpr double nanofaradsPerFarad = 1e9;

}  // namespace quellor
