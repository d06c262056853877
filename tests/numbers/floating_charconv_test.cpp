// The WebAssembly build's stand-ins for the floating-point std::to_chars and
// std::from_chars, compiled here beside the native library's own and held to
// them character for character and bit for bit.
#include "numbers/floating_charconv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "web/charconv_values.h"

namespace quellor {
namespace {

// Each helper prints one value in scientific form through its own library and hands back the text,
// so the tests compare plain strings. Generated values feed the two printing tests, while
// generated texts and a list of edge cases go through expectSameParse, which compares error code,
// end position and stored bits. Only the short-buffer test uses fixed expectations instead of a
// native result.
std::string nativeScientific(double value, int precision) {
  char buffer[400];
  const std::to_chars_result converted = std::to_chars(buffer, buffer + sizeof buffer, value,
                                                       std::chars_format::scientific, precision);
  return {buffer, converted.ptr};
}

std::string standInScientific(double value, int precision) {
  char buffer[400];
  const std::to_chars_result converted =
      floating_charconv::toScientificChars(buffer, buffer + sizeof buffer, value, precision);
  EXPECT_EQ(converted.ec, std::errc{});
  return {buffer, converted.ptr};
}

TEST(FloatingCharconv, ScientificDigitsEqualTheNativeLibrarysForEveryKindOfValue) {
  int compared = 0;
  for (const double value : charconv_values::testValues(200000)) {
    for (const int precision : {15, 0, 1, 6, 16, 17, 40}) {
      ASSERT_EQ(standInScientific(value, precision), nativeScientific(value, precision))
          << "precision " << precision;
      ++compared;
    }
  }
  // Guards against a shrunken value set: with seven precisions per value, passing takes at least
  // 142,858 values.
  EXPECT_GT(compared, 1'000'000);
}

TEST(FloatingCharconv, ShortestFormEqualsTheNativeLibrarysForEveryKindOfValue) {
  for (const double value : charconv_values::testValues(100000)) {
    char native[64];
    char standIn[64];
    const std::to_chars_result nativeEnd = std::to_chars(native, native + sizeof native, value);
    const std::to_chars_result standInEnd =
        floating_charconv::toShortestChars(standIn, standIn + sizeof standIn, value);
    ASSERT_EQ(std::string(standIn, standInEnd.ptr), std::string(native, nativeEnd.ptr));
  }
}

// 1.5 with 15 decimals needs 21 characters, 1.500000000000000e+00, so 8 cannot hold it; the
// returned pointer must then be the buffer's end.
TEST(FloatingCharconv, ScientificRefusesABufferTooSmall) {
  char buffer[8];
  const std::to_chars_result converted =
      floating_charconv::toScientificChars(buffer, buffer + sizeof buffer, 1.5, 15);
  EXPECT_EQ(converted.ec, std::errc::value_too_large);
  EXPECT_EQ(converted.ptr, buffer + sizeof buffer);
}

void expectSameParse(std::string_view text) {
  // Both start from the same unusual value, so a parser that writes its result on failure, where
  // the other leaves it alone, shows up as a difference.
  double native = -7.0;
  double standIn = -7.0;
  const std::from_chars_result nativeResult =
      std::from_chars(text.data(), text.data() + text.size(), native);
  const std::from_chars_result standInResult =
      floating_charconv::fromGeneralChars(text.data(), text.data() + text.size(), standIn);
  EXPECT_EQ(standInResult.ec, nativeResult.ec) << text;
  EXPECT_EQ(standInResult.ptr - text.data(), nativeResult.ptr - text.data()) << text;
  // Comparing bytes tells -0.0 from 0.0 and lets identical NaNs match, which == would not.
  EXPECT_EQ(std::memcmp(&standIn, &native, sizeof native), 0)
      << text << ": " << standIn << " against " << native;
}

TEST(FloatingCharconv, ParsedValuesEqualTheNativeLibrarysUpToTheEndsOfTheRange) {
  for (const std::string& text : charconv_values::testTexts(200000)) expectSameParse(text);
}

// Where the accepted text ends, and what is no number at all.
TEST(FloatingCharconv, ParseStopsWhereTheNativeLibraryStops) {
  // For example, "1.5e" ends after three characters because the exponent has no digits, and
  // "0x1p3" reads as 0 and stops at the x.
  for (const std::string_view text :
       {"1.5e",     "1.5e+",     "1.5E-x", "-.5",       ".",        "-",      "e5",
        "+1",       " 1",        "12abc",  "0x1p3",     "1e400",    "-1e400", "1e-400",
        "4.9e-324", "2e-324",    "inf",    "-Infinity", "INFINITE", "nan",    "NaN(12)",
        "nan(",     "00012.500", "1..2",   ""}) {
    expectSameParse(text);
  }
}

}  // namespace
}  // namespace quellor
