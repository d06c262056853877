/*
 * Builds two reproducible lists, doubles and decimal texts, and prints what the compiling
 * library's std::to_chars and std::from_chars make of them. testValues and testTexts each start a
 * generator state of their own at a constant, so a list depends on `count` alone and a larger
 * count only appends to a smaller one's entries. printConversions goes through the values first
 * and the texts second, one output line per entry. Doubles are printed as their bit pattern, which
 * keeps 0.0 and -0.0 apart and shows a difference in the last bit.
 */
#include "web/charconv_values.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace quellor::charconv_values {

namespace {

// SplitMix64: the same sequence on every platform.
std::uint64_t nextRandom(std::uint64_t& state) {
  // The caller's state moves on by a fixed odd step per call; the mixing below works on a copy, so
  // the sequence depends only on the starting state. Unsigned arithmetic wraps modulo 2^64, which
  // the algorithm needs.
  state += 0x9e3779b97f4a7c15ULL;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Copies the bytes, since reading an integer through a double pointer would be undefined
// behaviour.
double fromBits(std::uint64_t bits) {
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::uint64_t bitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

// The result holds 23 fixed values, 2098 powers of two (exponents -1074 to 1023) and then `count`
// generated ones, so even a count of 0 gives 2121 entries.
std::vector<double> testValues(int count) {
  std::vector<double> values{0.0,
                             -0.0,
                             1.0,
                             0.5,
                             0.125,
                             1e23,
                             5e-324,
                             DBL_MIN,
                             DBL_MAX,
                             static_cast<double>(FLT_MAX),
                             static_cast<double>(FLT_MIN),
                             9.5,
                             0.05,
                             1e-7,
                             123456.5,
                             2.5e-16,
                             0.1,
                             1.0 / 3.0,
                             1e15,
                             1e16,
                             1e17,
                             999999.95,
                             0.9999995};
  // Every power of two: there the reading interval of a double is lopsided,
  // twice as wide above as below, where the nearest short decimal can miss.
  for (int exponent = -1074; exponent <= 1023; ++exponent)
    values.push_back(std::ldexp(1.0, exponent));
  std::uint64_t state = 20;
  for (int i = 0; i < count; ++i) {
    // One draw per entry, whichever case uses it, so a change inside one case leaves the random
    // numbers of the other entries as they were.
    const std::uint64_t random = nextRandom(state);
    double value = 0.0;
    switch (i % 4) {
      case 0: {  // any finite double
        value = fromBits(random);
        // An exponent field of 0x7ff means infinity or NaN. The mask clears its lowest bit, giving
        // 0x7fe, the largest finite exponent, and clears the sign too.
        if (!std::isfinite(value)) value = fromBits(random & 0x7fefffffffffffffULL);
        break;
      }
      case 1: {  // the magnitudes of coil figures: 1e-12 to 1e12
        // The top 53 bits over 2^53 give a fraction below 1, so the mantissa starts at 1. With
        // exponents from -40 to 40 the smallest value is 2^-40, about 9.1e-13, and the largest
        // about 2^41, or 2.2e12.
        const double mantissa = 1.0 + static_cast<double>(random >> 11) / 9007199254740992.0;
        const int exponent = static_cast<int>(random % 81) - 40;
        value = std::ldexp(mantissa, exponent);
        break;
      }
      case 2: {  // a float widened, as every stored quantity is
        float single = 0.0F;
        const auto bits = static_cast<std::uint32_t>(random);
        std::memcpy(&single, &bits, sizeof single);
        // Widening a finite float is exact; bit patterns that are infinity or NaN are replaced by
        // 1.5.
        value = std::isfinite(single) ? static_cast<double>(single) : 1.5;
        break;
      }
      default: {  // short decimals and their neighbours: the halfway cases
        const double decimal = static_cast<double>(random % 100000000) / 1e4;
        const int step = static_cast<int>((random >> 40) % 3) - 1;
        value = std::nextafter(decimal, step * INFINITY);
        break;
      }
    }
    values.push_back(value);
  }
  return values;
}

std::vector<std::string> testTexts(int count) {
  // Pairs on either side of a limit: 0.2470...28E-323 lies just above half the smallest subnormal
  // and rounds up to it, while 0.2E-323 lies below half. Likewise 0.17976931348623157E309 reads as
  // DBL_MAX and the same text ending in 59 is past the point where rounding gives infinity.
  std::vector<std::string> texts{"0.1E1",
                                 "0.5E-323",
                                 "0.24703282292062328E-323",
                                 "0.2E-323",
                                 "0.17976931348623157E309",
                                 "0.17976931348623159E309",
                                 "0.1E310",
                                 "0.1E-400",
                                 "0.9999999999999999999999E0"};
  std::uint64_t state = 1989;
  for (int i = 0; i < count; ++i) {
    std::string digits;
    // One to 25 digits; more than 17 make the parser round correctly on digits that a double
    // cannot hold. Leading zeros can occur.
    const int length = 1 + static_cast<int>(nextRandom(state) % 25);
    for (int d = 0; d < length; ++d) {
      digits += static_cast<char>('0' + nextRandom(state) % 10);
    }
    // The remainder becomes signed before 330 is taken off, otherwise small ones would wrap to
    // huge unsigned numbers. The scale runs from -330 to 329.
    const long long scale = static_cast<long long>(nextRandom(state) % 660) - 330;
    texts.push_back("0." + digits + "E" + std::to_string(scale));
  }
  return texts;
}

void printConversions(int count) {
  for (const double value : testValues(count)) {
    char line[128];
    std::snprintf(line, sizeof line, "%016llx", static_cast<unsigned long long>(bitsOf(value)));
    std::string text = line;
    // The form the number formatting uses, and the precisions around it.
    {
      // The shortest form that reads back, as the geometry section writes.
      char buffer[64];
      const std::to_chars_result converted = std::to_chars(buffer, buffer + sizeof buffer, value);
      text += ' ';
      // std::to_chars writes no terminating zero, so the text's end comes from the returned
      // pointer.
      text.append(buffer, converted.ptr);
    }
    // Precision counts the digits after the point: 0 leaves one significant digit, 16 leaves 17.
    for (const int precision : {15, 0, 6, 16, 17}) {
      char buffer[64];
      const std::to_chars_result converted = std::to_chars(
          buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision);
      text += ' ';
      text.append(buffer, converted.ptr);
    }
    std::cout << text << '\n';
  }
  for (const std::string& text : testTexts(count)) {
    // std::from_chars leaves its target alone on failure, so a refused text shows the bits of
    // -1.0, bff0000000000000, and a library that wrote something there would stand out.
    double value = -1.0;
    const std::from_chars_result parsed =
        std::from_chars(text.data(), text.data() + text.size(), value);
    // The error by its meaning: the numbers of errno differ between the two
    // C libraries.
    const char* outcome = parsed.ec == std::errc{}                      ? "ok"
                          : parsed.ec == std::errc::result_out_of_range ? "out-of-range"
                                                                        : "invalid";
    char line[160];
    std::snprintf(line, sizeof line, "%s %016llx %d %s", text.c_str(),
                  static_cast<unsigned long long>(bitsOf(value)),
                  static_cast<int>(parsed.ptr - text.data()), outcome);
    std::cout << line << '\n';
  }
}

}  // namespace quellor::charconv_values
