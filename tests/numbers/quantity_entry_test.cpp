// Typed quantities read whole or refused with the reason: numbers, fractions,
// units and compound lengths, against values worked by hand.
#include "numbers/quantity_entry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace quellor {
namespace {

// Inches and feet in metres; a bare number in inches.
constexpr std::array<QuantityUnit, 3> Units{{{"in", 0.0254}, {"ft", 0.3048}, {"\"", 0.0254}}};
const QuantityRules Compound{Units, 0.0254, true};
const QuantityRules Single{Units, 0.0254, false};

// An empty value means the answer must be refused, and problem is then the exact text of the
// refusal.
struct Case {
  const char* answer;
  std::optional<double> value;
  const char* problem;
};

void expectReadings(const QuantityRules& rules, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const QuantityReading reading = readQuantity(c.answer, rules);
    // A mismatch leaves the function here, so the optional is not dereferenced while empty; the
    // remaining cases of the table are then skipped.
    ASSERT_EQ(reading.value.has_value(), c.value.has_value()) << c.answer << " " << reading.problem;
    if (c.value) {
      // The tolerance grows with the value, 4.3e-11 at 42, and the added 1 keeps it above zero for
      // an expected 0.
      EXPECT_NEAR(*reading.value, *c.value, 1e-12 * (1 + std::abs(*c.value))) << c.answer;
      EXPECT_EQ(reading.problem, "") << c.answer;
    } else {
      EXPECT_EQ(reading.problem, c.problem) << c.answer;
      // Typed text is quoted in the refusal, so a long word has to be cut to keep this bound: the
      // 26 letters in the last refused case appear as 13 and three dots.
      EXPECT_LE(reading.problem.size(), 79u) << c.answer;
    }
  }
}

// A leading sign covers the whole mixed number: "-3 1/2" is -(3 + 0.5) = -3.5, not -2.5. The order
// of the units does not matter, and a fraction may stand in either part: "3 1/2 ft 6 in" is 42 + 6
// = 48.
TEST(QuantityEntry, NumbersFractionsAndUnits) {
  expectReadings(Compound, {
                               {"4.5", 4.5, ""},
                               {"  4.5  ", 4.5, ""},
                               {".5", 0.5, ""},
                               {"5.", 5, ""},
                               {"-2", -2, ""},
                               {"+2in", 2, ""},
                               {"1e2", 100, ""},
                               {"1E-2 in", 0.01, ""},
                               {"4.5in", 4.5, ""},
                               {"4.5 IN", 4.5, ""},
                               {"4.5\"", 4.5, ""},
                               {"1/2", 0.5, ""},
                               {"1/4in", 0.25, ""},
                               {"1 / 4 in", 0.25, ""},
                               {"3 1/2", 3.5, ""},
                               {"3 1/2 in", 3.5, ""},
                               {"-3 1/2", -3.5, ""},
                               {"-1/4", -0.25, ""},
                               {"1.5 ft", 18, ""},
                               {"3 ft 6 in", 42, ""},
                               {"3ft6in", 42, ""},
                               {"6 in 3 ft", 42, ""},
                               {"3 ft 1/2 in", 36.5, ""},
                               {"3 1/2 ft 6 in", 48, ""},
                           });
}

// The refusal names the number at fault: in "3 ft 6" it is the 6 after a complete part, in "3 6
// in" the 3 before one. An exponent without digits is no exponent, so "1e" is the number 1 with an
// unknown unit "e".
TEST(QuantityEntry, AnythingElseIsRefusedWithItsReason) {
  expectReadings(
      Compound,
      {
          {"", std::nullopt, "No number was given."},
          {"   ", std::nullopt, "No number was given."},
          {"in", std::nullopt, "\"in\" has no number before it."},
          {"\"", std::nullopt, "\"\"\" has no number before it."},
          {"4.5in6", std::nullopt, "\"6\" after \"4.5in\" has no unit."},
          {"3 ft 6", std::nullopt, "\"6\" after \"3 ft\" has no unit."},
          {"3 6 in", std::nullopt, "\"3\" before \"6 in\" has no unit."},
          {"4.5 yd", std::nullopt, "\"yd\" is not a unit taken here."},
          {"12abc", std::nullopt, "\"abc\" is not a unit taken here."},
          {"3 ft 6 ft", std::nullopt, "\"ft\" is given twice."},
          {"4,5", std::nullopt, "\",\" is not understood here: type a number and its unit."},
          {"3 ft -6 in", std::nullopt, "Only the first number may have a sign: \"-6\"."},
          {"1/0", std::nullopt, "\"1/0\" divides by zero."},
          {"1.5/2", std::nullopt, "\"1.5/2\": a fraction is written 1/4 or 3 1/2."},
          {"1/", std::nullopt, "\"1/\": a fraction is written 1/4 or 3 1/2."},
          {"3.5 1/2", std::nullopt, "\"3.5 1/2\": a fraction is written 1/4 or 3 1/2."},
          {"/4", std::nullopt, "\"/\" has no number before it."},
          {"1e", std::nullopt, "\"e\" is not a unit taken here."},
          {"12345678901234567890 yd", std::nullopt, "\"yd\" is not a unit taken here."},
          {"4.5in abcdefghijklmnopqrstuvwxyz", std::nullopt,
           "\"abcdefghijklm...\" has no number before it."},
      });
}

// A whole number with its fraction still counts as one number, so "3 1/2" passes where "6 6" does
// not.
TEST(QuantityEntry, OneNumberWhereCompoundsAreNotTaken) {
  expectReadings(
      Single, {
                  {"3 1/2", 3.5, ""},
                  {"2 ft", 24, ""},
                  {"0.375 ft 9", std::nullopt, "One number is taken: \"9\" follows \"0.375 ft\"."},
                  {"6 6", std::nullopt, "One number is taken: \"6\" follows \"6\"."},
              });
}

// 1e999 is beyond the largest double, about 1.8e308, yet it is a reading and not a refusal; a
// caller must check its range.
TEST(QuantityEntry, HugeNumbersReadAsInfinityForTheLimitsToRefuse) {
  const QuantityReading reading = readQuantity("1e999", Compound);
  ASSERT_TRUE(reading.value);
  EXPECT_TRUE(std::isinf(*reading.value));
}

}  // namespace
}  // namespace quellor
