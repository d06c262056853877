// The one place that decides the number types of the model and the rounding
// rules tied to them. Pure: no I/O.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quellor {

static_assert(std::numeric_limits<float>::is_iec559, "the model needs IEEE 754 binary32 floats");
static_assert(std::numeric_limits<double>::is_iec559, "the model needs IEEE 754 binary64 doubles");
// Excess precision would keep intermediates wider than their declared type and
// change the last printed digit; refuse to build rather than print other figures.
static_assert(FLT_EVAL_METHOD == 0,
              "floating-point expressions must be evaluated in their own type");

// The 32-bit float nearest to pi, and twice it (exact: doubling only moves the exponent).
inline constexpr float piValue = 3.1415927f;
inline constexpr float twoPi = piValue + piValue;

// Every stored quantity of the analysis is narrowed here, once, to the nearest
// 32-bit float. A named wrapper keeps each narrowing searchable.
inline float roundToFloat(double value) { return static_cast<float>(value); }

// Float to whole number, halves to the even integer (the default rounding mode).
inline double roundHalfEven(double value) { return std::nearbyint(value); }

// The same, narrowed to a 16-bit counter; values outside its range saturate.
inline std::int16_t roundHalfEvenToInt16(double value) {
  const double whole = std::nearbyint(value);
  if (!(whole >= -32768.0)) return whole != whole ? 0 : std::int16_t{-32768};
  if (whole > 32767.0) return 32767;
  return static_cast<std::int16_t>(whole);
}

// The sine and the cosine of one angle. GCC makes the pair one sincos call of
// the C library; the WebAssembly build's compiler does not, and its C library's
// sincos reduces the angle once and gives the very values of its sin and cos.
inline void sineAndCosine(double angle, double& sine, double& cosine) {
#ifdef __EMSCRIPTEN__
  ::sincos(angle, &sine, &cosine);
#else
  sine = std::sin(angle);
  cosine = std::cos(angle);
#endif
}

}  // namespace quellor
