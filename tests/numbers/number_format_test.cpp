// Plain number texts, display masks and number parsing, asserted as the text
// the user sees or as the exact stored value.
#include "numbers/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "console/console.h"
#include "support/scripted_keys.h"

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

TEST(NumberFormat, PlainTextOfFloatsAndCounters) {
  struct PlainCase {
    float value;
    std::string expected;
  };
  const std::vector<PlainCase> cases = {
      {5.0f, " 5 "},
      {-2.5f, "-2.5 "},
      {0.05f, " .05 "},
      {1234567.0f, " 1234567 "},
      {12345678.0f, " 1.234568E+07 "},
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {100.0f, " 100 "},
      {0.5f, " .5 "},
      {12.3f, " 12.3 "},
      {1e7f, " 1E+07 "},
      // The seventh digit rounds up with a carry through every nine.
      {1e-8f, " 1E-08 "},
      {7.9999995f, " 8 "},
      {0.99999994f, " .9999999 "},
      // The power of ten of the last digit decides between fixed and exponential.
      {1e-7f, " .0000001 "},
      {0.0000123f, " .0000123 "},
      {0.00001234f, " 1.234E-05 "},
      {0.1234567f, " .1234567 "},
      {-0.01234567f, "-1.234567E-02 "},
      // The extremes of the float range, denormals included.
      {FLT_MAX, " 3.402823E+38 "},
      {-FLT_MAX, "-3.402823E+38 "},
      {1e-40f, " 9.999946E-41 "},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
  };
  for (const PlainCase& c : cases) {
    EXPECT_EQ(formatPlain(c.value), c.expected) << "value " << c.value;
  }
  EXPECT_EQ(formatPlain(std::int16_t{0}), " 0 ");
  EXPECT_EQ(formatPlain(std::int16_t{71}), " 71 ");
  EXPECT_EQ(formatPlain(std::int16_t{-32768}), "-32768 ");
  EXPECT_EQ(formatPlain(std::int16_t{32767}), " 32767 ");
}

TEST(NumberFormat, ParseReadsTheLongestFittingNumber) {
  struct ParseCase {
    std::string text;
    double expected;
  };
  const std::vector<ParseCase> cases = {
      {"12abc", 12.0},
      {"abc", 0.0},
      {"1.5e3", 1500.0},
      {"- 3", -3.0},
      {"&H1F", 31.0},
      {"&h1f", 31.0},
      {"  &H10", 16.0},
      {"&O17", 15.0},
      {"&17", 15.0},
      {"&", 0.0},
      {"&H", 0.0},
      {"&8", 0.0},
      // Blanks may not stand inside the radix forms.
      {"&H 10", 0.0},
      {"&H1 0", 1.0},
      {"1D2", 100.0},
      {"1d-2", 0.01},
      {"+.5", 0.5},
      {".5D-1", 0.05},
      {"", 0.0},
      {"   ", 0.0},
      {"1 2", 12.0},
      {" \t1\r\n2 ", 12.0},
      {"3.14159", 3.14159},
      {"-0.000123", -0.000123},
      {"007", 7.0},
      {"1.2.3", 1.2},
      {"1,5", 1.0},
      {"12-3", 12.0},
      {"--3", 0.0},
      {"1e", 1.0},
      {"1e+", 1.0},
      {"1e5.3", 100000.0},
      {"E5", 0.0},
      {".", 0.0},
      {"-", 0.0},
      {"-0", 0.0},
      {"1e-400", 0.0},
      {"1e-99999", 0.0},
  };
  for (const ParseCase& c : cases) {
    const double parsed = parseNumber(c.text);
    EXPECT_EQ(parsed, c.expected) << "text \"" << c.text << "\"";
    EXPECT_FALSE(std::signbit(parsed) && parsed == 0.0) << "text \"" << c.text << "\"";
  }
}

TEST(NumberFormat, ParseOfHugeOrVeryLongTextsStaysBoundedAndExact) {
  const double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(parseNumber("1e999"), infinity);
  EXPECT_EQ(parseNumber("-1e999"), -infinity);
  EXPECT_EQ(parseNumber("1e99999"), infinity);
  EXPECT_EQ(parseNumber("1e99999999999999999999999999999"), infinity);
  EXPECT_EQ(parseNumber("0e99999"), 0.0);
  EXPECT_EQ(parseNumber("1.7976931348623157e308"), DBL_MAX);
  EXPECT_EQ(parseNumber("1e-310"), 1e-310);
  // 400 digits: a value beyond every double, read without a slow path.
  EXPECT_EQ(parseNumber("1" + std::string(399, '0')), infinity);
  // Leading zeros only move the point; the digits after them stay exact.
  EXPECT_EQ(parseNumber(std::string(400, '0') + "25"), 25.0);
  EXPECT_EQ(parseNumber("0." + std::string(300, '0') + "1e301"), 1.0);
  EXPECT_EQ(parseNumber("1" + std::string(300, '0') + "e-300"), 1.0);
  // A long digit string is rounded once, to the nearest double.
  EXPECT_EQ(parseNumber("0." + std::string(300, '3')), 1.0 / 3.0);
  EXPECT_EQ(parseNumber(std::string(100000, '9')), infinity);
  EXPECT_EQ(parseNumber("." + std::string(100000, '0') + "1"), 0.0);
}

TEST(NumberFormat, StoredFloatSaturatesAtTheFloatRange) {
  EXPECT_EQ(toStoredFloat(1e99), FLT_MAX);
  EXPECT_EQ(toStoredFloat(-1e99), -FLT_MAX);
  EXPECT_EQ(toStoredFloat(1e39), FLT_MAX);
  EXPECT_EQ(toStoredFloat(std::numeric_limits<double>::infinity()), FLT_MAX);
  EXPECT_EQ(toStoredFloat(-std::numeric_limits<double>::infinity()), -FLT_MAX);
  EXPECT_EQ(toStoredFloat(std::numeric_limits<double>::quiet_NaN()), 0.0f);
  EXPECT_EQ(toStoredFloat(0.1), 0.1f);
  EXPECT_EQ(toStoredFloat(3.4028235e38), FLT_MAX);
  EXPECT_EQ(toStoredFloat(1e-50), 0.0f);
  EXPECT_EQ(toStoredFloat(parseNumber("1e999")), FLT_MAX);
  EXPECT_EQ(toStoredFloat(parseNumber("-1e39")), -FLT_MAX);
  EXPECT_EQ(toStoredFloat(parseNumber("2.2")), 2.2f);
  EXPECT_EQ(toStoredFloat(parseNumber("1e-45")), std::numeric_limits<float>::denorm_min());
}

TEST(NumberFormat, WriteNumberObeysItemFitAndWriteUsingDoesNot) {
  testing_support::ScriptedKeys keys;
  Console console(keys);
  // 14 characters with 11 columns left: the number starts on the next row.
  console.moveTo(1, 70);
  writeNumber(console, 12345678.0f);
  EXPECT_EQ(console.rowText(1), testing_support::screenRow(""));
  EXPECT_EQ(console.rowText(2), testing_support::screenRow(" 1.234568E+07 "));
  // Exactly enough room: it stays on the row and fills it.
  console.moveTo(3, 78);
  writeNumber(console, std::int16_t{5});
  EXPECT_EQ(console.rowText(3), testing_support::screenRow(std::string(77, ' ') + " 5 "));
  EXPECT_TRUE(console.isBreakPending());
  // A mask is printed character by character, wrapping where the row ends.
  console.moveTo(5, 75);
  writeUsing(console, "######.##", {1.5f}, true);
  EXPECT_EQ(console.rowText(5), testing_support::screenRow(std::string(79, ' ') + "1"));
  EXPECT_EQ(console.rowText(6), testing_support::screenRow(".50"));
  EXPECT_EQ(console.cursor().row, 7);
  EXPECT_EQ(console.cursor().column, 1);
  console.moveTo(8, 1);
  writeUsing(console, "####", {std::int16_t{42}}, false);
  EXPECT_EQ(console.cursor().column, 5);
}

}  // namespace
}  // namespace quellor
