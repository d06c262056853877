// Display masks, asserted as the text the user sees.
#include "numbers/number_mask.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

#include "numbers/plain_number.h"

namespace quellor {
namespace {

struct MaskCase {
  std::string mask;
  std::vector<UsingItem> items;
  std::string expected;
};

void expectMaskCases(const std::vector<MaskCase>& cases) {
  for (const MaskCase& c : cases) {
    EXPECT_EQ(formatUsing(c.mask, c.items), c.expected) << "mask \"" << c.mask << "\"";
  }
}

TEST(NumberFormat, MaskEdgeValuesRoundSignAndOverflowAsShown) {
  expectMaskCases({
      {"#.###", {0.5f}, "0.500"},
      {"#.###", {-0.5f}, "-.500"},
      {".####", {0.5f}, ".5000"},
      {".####", {1.2f}, "%1.2000"},
      {".####", {0.0f}, ".0000"},
      {"#.###", {0.0f}, "0.000"},
      {"###.#", {5.25f}, "  5.3"},
      {"####", {0.0f}, "   0"},
      {"####", {2.5f}, "   3"},
      {"####", {0.4f}, "   0"},
      {"##", {-12.0f}, "%-12"},
      {".####", {-0.5f}, "%-.5000"},
      {"#.##", {-0.004f}, "-.00"},
      {"##.##", {-0.004f}, "-0.00"},
      {"#####.#", {123456.7f}, "%123456.7"},
      {"#####.#", {15000000000.0f}, "% 1500.0E+07"},
      {"!", {std::string()}, " "},
      {"\\\\", {std::string("W")}, "W "},
      {"\\\\", {std::string("Watts")}, "Wa"},
  });
}

TEST(NumberFormat, MaskRoundsHalfAwayFromZeroOnTheDecimalDigits) {
  expectMaskCases({
      {"####", {0.5f}, "   1"},
      {"##", {-2.5f}, "-3"},
      {"#.#", {-0.25f}, "-.3"},
      {"#.#", {0.04f}, "0.0"},
      // 0.35f is 0.3499999940...: the digits, not the half, decide.
      {"#.#", {0.35f}, "0.3"},
      {"#.##", {1.005f}, "1.00"},
      // Rounding carries into a new integer digit and then overflows the field.
      {"##.#", {99.96f}, "%100.0"},
      {"###.#", {99.96f}, "100.0"},
      // Negative zero is not negative.
      {"#.##", {-0.0f}, "0.00"},
      {".##", {-0.0f}, ".00"},
      // A value far below the last place rounds to zero, keeping a real minus.
      {"###", {-1e-30f}, " -0"},
      {"###", {1e-30f}, "  0"},
  });
}

TEST(NumberFormat, RoundingOnTheFloatsOwnDigitsDecidesCarryAndOverflow) {
  expectMaskCases({
      // 999.95f is 999.9500122...: the carry adds an integer digit the field lacks.
      {"###.#", {999.95f}, "%1000.0"},
      {"#.###", {9.9995f}, "%10.000"},
      {"#.###", {-9.9995f}, "%-10.000"},
      {"##.##", {99.995f}, "%100.00"},
      {"#.##", {0.995f}, "1.00"},
      {".##", {0.995f}, "%1.00"},
      // 0.99995f is 0.99994999...: below the half, so no carry.
      {".####", {0.99995f}, ".9999"},
      {".####", {-0.99995f}, "%-.9999"},
      {"##.##", {-9.995f}, "-9.99"},
      // Rounded to zero, the minus stays and the zero takes a spare position.
      {"####", {-0.4f}, "  -0"},
      {".##", {-0.004f}, "%-.00"},
  });
  struct PlainCase {
    float value;
    const char* expected;
  };
  const PlainCase plainCases[] = {
      {0.1f, " .1 "},
      {1.0f / 3.0f, " .3333333 "},
      {9999999.0f, " 9999999 "},
      {1e-7f * 3.0f, " .0000003 "},
      {1.2e-7f, " 1.2E-07 "},
  };
  for (const PlainCase& c : plainCases) EXPECT_EQ(formatPlain(c.value), c.expected) << c.value;
}

TEST(NumberFormat, OverflowBeyondFourCharactersUsesExponentialMantissa) {
  expectMaskCases({
      {"#", {123456.0f}, "%1E+05"},
      {"##.##", {1234567.0f}, "% 1.23E+06"},
      {"##.##", {-1234567.0f}, "%-1.23E+06"},
      {".##", {1234567.0f}, "%.12E+07"},
      {"#.##", {123456.0f}, "%0.12E+06"},
      // The mantissa carries into a new digit: the exponent follows it.
      {"##", {9999999.0f}, "% 1E+07"},
      {"#####.#", {FLT_MAX}, "% 3402.8E+35"},
      // An excess of exactly 4 is still shown in full, 5 is not.
      {"##", {123456.0f}, "%123456"},
      {"##", {1234567.0f}, "% 1E+06"},
  });
}

TEST(NumberFormat, SixteenBitItemsFormatAsWholeNumbers) {
  expectMaskCases({
      {"#####", {std::int16_t{400}}, "  400"},
      {"####", {std::int16_t{-32768}}, "%-32768"},
      {"##", {std::int16_t{0}}, " 0"},
      {"L = ##", {std::int16_t{7}}, "L =  7"},
  });
}

TEST(NumberFormat, MaskLiteralTextAndTextFields) {
  expectMaskCases({
      // Literal text after the field follows the number, trailing blanks included.
      {"###.# QPri", {12.34f}, " 12.3 QPri"},
      {"VSWR  ####.#                   ", {1.25f}, "VSWR     1.3                   "},
      // Multi-byte characters pass through whole, around and after fields.
      {"└─#### KHz─>", {123.4f}, "└─ 123 KHz─>"},
      {"<-#### Khz->", {56.5f}, "<-  57 Khz->"},
      {"(###### µV√Hz)", {1234.5f}, "(  1235 µV√Hz)"},
      // A point that does not start or continue a field is literal.
      {"k =.#### .", {0.125f}, "k =.1250 ."},
      // Underscore escapes the next character, a multi-byte one included.
      {"__##_#", {5.0f}, "_ 5#"},
      {"_─##", {7.0f}, "─ 7"},
      {"&: !", {std::string("Quellor"), std::string("xyz")}, "Quellor: x"},
      {"[\\   \\]", {std::string("Watts and more")}, "[Watts]"},
      {"[\\   \\]", {std::string("µs")}, "[µs   ]"},
      // A lone backslash is literal.
      {"a\\b #", {1.0f}, "a\\b 1"},
  });
}

TEST(NumberFormat, MaskTakesItemsInTurnAndRestartsWhileItemsRemain) {
  expectMaskCases({
      {" (at N =##### BPS) is #### \\\\.",
       {400.0f, 12.3f, std::string("W ")},
       " (at N =  400 BPS) is   12 W ."},
      {" (at N =##### BPS) is #### \\\\.",
       {120.0f, 1500.4f, std::string("KW")},
       " (at N =  120 BPS) is 1500 KW."},
      {"Useful Peak  Vind = #####.# KV at t = ####.# usec",
       {1234.56f, 7.25f},
       "Useful Peak  Vind =  1234.6 KV at t =    7.3 usec"},
      // The mask starts again, literal text included, for the items left over.
      {"[##]", {1.0f, 2.0f, 3.0f}, "[ 1][ 2][ 3]"},
      {"a# ", {1.0f, 2.0f}, "a1 a2 "},
      // The text before the field without an item is printed, the rest dropped.
      {"## and ## end", {5.0f}, " 5 and "},
      {"x ## y", {}, "x "},
      // A mask without any field prints once, whatever the items.
      {"no field", {1.0f, 2.0f}, "no field"},
      {"_#_!", {1.0f}, "#!"},
  });
}

}  // namespace
}  // namespace quellor
