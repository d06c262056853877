// The decimal digit string that both number formatters round and lay out:
// every digit comes from std::to_chars, so no locale or printf can change one.
// Pure: no I/O.
#pragma once

#include <string>

namespace quellor {

// A magnitude as a decimal digit string: value = 0.digits x 10^pointPosition.
// No leading or trailing zeros in digits; an empty digit string is zero.
// pointPosition is the number of digits before the decimal point in
// positional form (0 or negative for magnitudes below 1).
struct DecimalDigits {
  std::string digits;
  int pointPosition = 0;
  bool isNegative = false;  // held apart from the digits; zero is never negative
};

// The value to at most 16 significant digits, rounded to nearest, with the
// trailing zeros dropped. Infinity stands as the largest float, as an
// overflowed result is shown everywhere else; NaN (never produced by parsing
// or storing) shows as zero rather than as garbage digits.
DecimalDigits decimalDigitsOf(double value);

// Keeps the first keptDigits significant digits (none, or a negative count,
// when the rounding place lies at or above the first digit). Half away from
// zero on the digit string: a first dropped digit of 5 or more raises the
// magnitude by one unit in the last kept place, carrying as far as needed.
// The sign is untouched, so a negative value that rounds to zero stays negative.
void roundHalfAwayFromZero(DecimalDigits& number, int keptDigits);

// The digit of the given positional place: place 1 is the first digit before
// the point, place 0 the first after it, -1 the next, and so on downwards.
char digitAtPlace(const DecimalDigits& number, int place);

// "E+05", "E-12", "E+308": the letter, the sign, at least two digits.
void appendExponent(std::string& text, int exponent);

}  // namespace quellor
