// The floating-point std::to_chars and std::from_chars forms the program uses,
// for a standard library that has none (the WebAssembly build's). Included
// ahead of every source of that build only; elsewhere the library's own serve.
// Both give exactly the library functions' characters and values: the
// conversions below are the C library's correctly rounded ones.
#pragma once

#include <charconv>
#include <system_error>

namespace quellor::floating_charconv {

// As std::to_chars(first, last, value, std::chars_format::scientific,
// precision): "d.ddde+XX", the decimal value nearest the binary one.
std::to_chars_result toScientificChars(char* first, char* last, double value, int precision);
// As std::to_chars(first, last, value): the fewest significant digits that
// read back as the same double (the nearest of them to it), in fixed or
// scientific notation, whichever is shorter, fixed on a tie.
std::to_chars_result toShortestChars(char* first, char* last, double value);
// As std::from_chars(first, last, value) in the general format: an optional
// '-', digits with an optional point, an optional exponent; "inf", "infinity"
// and "nan" in any case. A value beyond the double range (or a nonzero one
// that rounds to zero) is result_out_of_range, and the value is left alone.
std::from_chars_result fromGeneralChars(const char* first, const char* last, double& value);

}  // namespace quellor::floating_charconv

#if defined(__EMSCRIPTEN__)
namespace std {

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
  // Only the scientific form is used; any other is refused as too small.
  if (format != chars_format::scientific) return {last, errc::value_too_large};
  return quellor::floating_charconv::toScientificChars(first, last, value, precision);
}

inline to_chars_result to_chars(char* first, char* last, double value) {
  return quellor::floating_charconv::toShortestChars(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
  if (format != chars_format::general) return {first, errc::invalid_argument};
  return quellor::floating_charconv::fromGeneralChars(first, last, value);
}

}  // namespace std
#endif
