// Lengths typed with their units, and the entries turned into the metres the
// core computes in.
#include "geometry/geometry_entries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace quellor {
namespace {

TEST(GeometryEntries, LengthsAreTakenInTheirUnitOrTheOneShown) {
  struct Case {
    const char* answer;
    const char* unitShown;
    // Expected length in unitShown, not in metres; nullopt marks an answer that must be refused.
    std::optional<double> value;
  };
  // A typed unit is converted to the one shown, so 4.5in shown in feet is 4.5 / 12 = 0.375. An
  // unknown unit is refused, but a missing number, with or without a unit, counts as 0.
  const Case cases[] = {
      {"30cm", "inches", 30 / 2.54},
      {"4.5in", "feet", 0.375},
      {"1.5 ft", "inches", 18},
      {"1.5 FT", "inches", 18},
      {"25.4mm", "inches", 1},
      {"2 m", "feet", 2 / 0.3048},
      {"7", "inches", 7},
      {"7", "feet", 7},
      {"  3.5  in  ", "inches", 3.5},
      {"-2in", "inches", -2},
      {"1e2 cm", "inches", 100 / 2.54},
      {"3 yd", "inches", std::nullopt},
      {"12abc", "inches", std::nullopt},
      {"in", "inches", 0},
      {"", "inches", 0},
  };
  for (const Case& c : cases) {
    const std::optional<double> value = parseLength(c.answer, c.unitShown);
    // The assertion ends the test on a mismatch, so *c.value below is never read from an empty
    // optional.
    ASSERT_EQ(value.has_value(), c.value.has_value()) << c.answer;
    if (value) {
      // The added 1 keeps the tolerance above zero when the expected length is 0.
      EXPECT_NEAR(*value, *c.value, 1e-12 * (1 + std::abs(*c.value))) << c.answer;
    }
  }
}

TEST(GeometryEntries, SmallCoilInMetres) {
  GeometryEntries entries = typicalSmallCoil();
  // D is entered in feet: 0.375 ft is 4.5 in, or 0.1143 m.
  entries[GeometryEntryId::D] = 0.375;
  const CoilGeometry geometry = coilGeometryOf(entries);
  EXPECT_DOUBLE_EQ(geometry.secondary.diameterMetres, 4.5 * 0.0254);
  EXPECT_DOUBLE_EQ(windingLengthMetres(geometry.secondary), 20.1 * 0.0254);
  EXPECT_DOUBLE_EQ(geometry.secondary.baseHeightMetres, 0.0254);
  EXPECT_DOUBLE_EQ(geometry.primary.firstTurnRadiusMetres, 3.5 * 0.0254);
  EXPECT_DOUBLE_EQ(geometry.primary.conductorDiameterMetres, 0.25 * 0.0254);
  EXPECT_EQ(geometry.primary.turns, 10);
  EXPECT_EQ(geometry.topload.kind, ToploadKind::Toroid);
  EXPECT_DOUBLE_EQ(geometry.topload.majorDiameterMetres, 16 * 0.0254);
  // Only the letter changes; the toroid's sizes stay in the entries.
  entries.toploadLetter = 'N';
  EXPECT_EQ(coilGeometryOf(entries).topload.kind, ToploadKind::None);
}

}  // namespace
}  // namespace quellor
