// Lengths typed with their units, and the entries turned into the metres the
// core computes in.
#include "geometry/geometry_entries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometry/length_entry.h"

namespace quellor {
namespace {

// Checks how typed answers become numbers and how the stored entries become metres. Lengths and
// wire gauges run through expectLengths into readLength, and whole entries through
// readGeometryAnswer. A strap goes through isStrapAnswer and then readStrapAnswer, and
// coilGeometryOf makes the final conversion. Most checks are tables of cases in which an empty
// optional marks an answer that must be refused. The tests share no state: those that need a coil
// start from a fresh typicalSmallCoil.
struct LengthCase {
  const char* answer;
  const char* unitShown;
  std::optional<double> value;
  // Compared only when the answer is refused, so rows that expect a value leave it out.
  const char* problem = "";
};

void expectLengths(bool takesWireGauge, const std::vector<LengthCase>& cases,
                   double tolerance = 1e-12) {
  for (const LengthCase& c : cases) {
    const QuantityReading reading = readLength(c.answer, c.unitShown, takesWireGauge);
    // An ASSERT here because the lines below dereference both optionals. It returns from this
    // helper alone, so the remaining cases of the table are skipped while the calling test goes
    // on.
    ASSERT_EQ(reading.value.has_value(), c.value.has_value()) << c.answer << " " << reading.problem;
    if (reading.value) {
      // The 1 + |value| factor makes the bound relative for large values and nearly absolute for
      // small ones: 36 inches may be off by 3.7e-11 at the default tolerance, and an expected 0
      // would still have a usable bound.
      EXPECT_NEAR(*reading.value, *c.value, tolerance * (1 + std::abs(*c.value))) << c.answer;
    } else {
      EXPECT_EQ(reading.problem, c.problem) << c.answer;
    }
  }
}

// The result is in the unit shown, whatever unit was typed: 30cm shown in inches gives 30 / 2.54 =
// 11.81, and 3' 6" shown in feet gives 3 + 6/12 = 3.5. A bare number is already in the unit shown.
// A negative length is read as it stands, since limits are a separate check.
TEST(GeometryEntries, LengthsAreTakenInTheirUnitOrTheOneShown) {
  expectLengths(
      false,
      {
          {"30cm", "inches", 30 / 2.54},
          {"4.5in", "feet", 0.375},
          {"4.5\"", "feet", 0.375},
          {"4.5\"", "inches", 4.5},
          {"3'", "inches", 36},
          {"3'", "feet", 3},
          {"3' 6\"", "feet", 3.5},
          {"3 ft 6 in", "feet", 3.5},
          {"1 foot", "inches", 12},
          {"2 inches", "inches", 2},
          {"1.5 ft", "inches", 18},
          {"1.5 FT", "inches", 18},
          {"25.4mm", "inches", 1},
          {"2 m", "feet", 2 / 0.3048},
          {"7", "inches", 7},
          {"7", "feet", 7},
          {"1/2", "inches", 0.5},
          {"1/4in", "feet", 0.25 / 12},
          {"3 1/2", "inches", 3.5},
          {"  3.5  in  ", "inches", 3.5},
          {"-2in", "inches", -2},
          {"1e2 cm", "inches", 100 / 2.54},
          {"3 yd", "inches", std::nullopt, "\"yd\" is not a unit taken here."},
          {"12abc", "inches", std::nullopt, "\"abc\" is not a unit taken here."},
          {"in", "inches", std::nullopt, "\"in\" has no number before it."},
          {"4.5in6", "feet", std::nullopt, "\"6\" after \"4.5in\" has no unit."},
          {"0.375 ft 9", "feet", std::nullopt, "\"9\" after \"0.375 ft\" has no unit."},
          {"#26", "inches", std::nullopt, "A wire gauge gives the diameter of a wire only."},
          {"10 AWG", "feet", std::nullopt, "A wire gauge gives the diameter of a wire only."},
      });
}

// Bare copper diameters of a published wire table (mm), to its four digits.
TEST(GeometryEntries, WireGaugesGiveTheBareCopperDiameter) {
  // Inches per millimetre, because the cases are shown in inches while the table's diameters are
  // metric: #26 is 0.4049 / 25.4 = 0.01594 inches.
  const double mm = 1 / 25.4;
  // With gauges allowed, ordinary lengths must still be read. Zeros alone count the gauge, so #00
  // equals 2/0 and #0000 equals 4/0, but a zero before other digits, as in #026, is refused.
  expectLengths(
      true,
      {
          {"#26", "inches", 0.4049 * mm},
          {"# 26", "inches", 0.4049 * mm},
          {"26 AWG", "inches", 0.4049 * mm},
          {"26awg", "inches", 0.4049 * mm},
          {"AWG 24", "inches", 0.5106 * mm},
          {"#36", "inches", 0.1270 * mm},
          {"#10", "inches", 2.588 * mm},
          {"#0", "inches", 8.251 * mm},
          {"2/0 AWG", "inches", 9.266 * mm},
          {"#00", "inches", 9.266 * mm},
          {"4/0 AWG", "inches", 11.684 * mm},
          {"#0000", "inches", 11.684 * mm},
          {"#40", "inches", 0.07987 * mm},
          {"0.5mm", "inches", 0.5 * mm},
          {"1/4\"", "inches", 0.25},
          {"#", "inches", std::nullopt, "\"#\" is no gauge: write #26, 26 AWG or 4/0 AWG."},
          {"#26.5", "inches", std::nullopt, "\"#26.5\" is no gauge: write #26, 26 AWG or 4/0 AWG."},
          {"#026", "inches", std::nullopt, "\"#026\" is no gauge: write #26, 26 AWG or 4/0 AWG."},
          {"5/0 AWG", "inches", std::nullopt,
           "\"5/0 AWG\" is no gauge: write #26, 26 AWG or 4/0 AWG."},
          {"#51", "inches", std::nullopt, "Wire gauges run from 0000 (4/0) to 50."},
      },
      /* a table's four digits */ 2e-4);
  // Gauges beyond 0 count downwards as integers, so -3 stands for 4/0. The bound is purely
  // relative and leaves room for the rounded 0.0799 of gauge 40, which is about 4e-4 away from the
  // 0.07987 used above.
  for (const auto& [gauge, millimetres] :
       std::vector<std::pair<int, double>>{{26, 0.4049}, {10, 2.588}, {-3, 11.684}, {40, 0.0799}}) {
    EXPECT_NEAR(wireGaugeDiameterMetres(gauge) * 1000, millimetres, 6e-4 * millimetres) << gauge;
  }
}

// Each entry reads its own kind of answer.
TEST(GeometryEntries, EachEntryReadsItsOwnKindOfAnswer) {
  using Id = GeometryEntryId;
  struct Case {
    const GeometryEntry& entry;
    const char* answer;
    std::optional<double> value;
  };
  // Expected values are in each entry's own unit: D in feet, so 4.5" is 4.5 / 12 = 0.375, and C1
  // in microfarads, so 20nF is 0.02. The same #10 is a diameter for dp and refused for Rp, which
  // is no wire.
  const Case cases[] = {
      {geometryEntry(Id::n), "1000", 1000},
      {geometryEntry(Id::n), "1000 turns", 1000},
      {geometryEntry(Id::n), "1000in", std::nullopt},
      {geometryEntry(Id::Np), "10 1/2", 10.5},
      {geometryEntry(Id::ap), "30 deg", 30},
      {geometryEntry(Id::ap), "30 degrees 5", std::nullopt},
      {geometryEntry(Id::dw), "#26", 0.4049 / 25.4},
      {geometryEntry(Id::dp), "#10", 2.588 / 25.4},
      {geometryEntry(Id::Rp), "#10", std::nullopt},
      {geometryEntry(Id::D), "4.5\"", 0.375},
      {primaryCapacitanceEntry(), ".02", 0.02},
      {primaryCapacitanceEntry(), "20nF", 0.02},
      {primaryCapacitanceEntry(), "20000 pF", 0.02},
      {primaryCapacitanceEntry(), "0.02uF", 0.02},
      {primaryCapacitanceEntry(), "20 mF", std::nullopt},
  };
  for (const Case& c : cases) {
    const QuantityReading reading = readGeometryAnswer(c.entry, c.answer);
    ASSERT_EQ(reading.value.has_value(), c.value.has_value()) << c.answer;
    if (c.value) {
      // A relative bound with no absolute part, which works only while the expected values are
      // above zero.
      EXPECT_NEAR(*reading.value, *c.value, 2e-4 * *c.value) << c.answer;
    }
  }
}

// The stated bounds are inside: .1 feet for D is the float the row stores
// (a hair above the double 0.1), and is taken; a value a float step outside
// the bound is refused.
TEST(GeometryEntries, StatedLimitsAreInclusive) {
  ParameterTable table = buildParameterTable();
  // The limits depend on the other entries too: dt may reach half of Dt, and the typical coil's 16
  // inches give the 8 tested below.
  const GeometryEntries entries = typicalSmallCoil();
  struct Case {
    GeometryEntryId id;
    double value;
    bool isInside;
  };
  const Case cases[] = {
      {GeometryEntryId::D, 0.1, true},         {GeometryEntryId::D, 0.0999999, false},
      {GeometryEntryId::D, 500, true},         {GeometryEntryId::D, 500.0001, false},
      {GeometryEntryId::s, 0.001, true},       {GeometryEntryId::s, 0.000999, false},
      {GeometryEntryId::dw, 0.001, true},      {GeometryEntryId::dw, 9, true},
      {GeometryEntryId::dp, 0.01, true},       {GeometryEntryId::dt, 0.1, true},
      {GeometryEntryId::dt, 0.09999, false},   {GeometryEntryId::hb, -100, true},
      {GeometryEntryId::hb, -100.0001, false}, {GeometryEntryId::dt, 8, true},
      {GeometryEntryId::dt, 8.0001, false},
  };
  // Establishes the premise of the first case: were the float no larger than the double, a plain
  // comparison would accept 0.1 and the case would prove nothing.
  ASSERT_LT(0.1, static_cast<double>(0.1f));
  for (const Case& c : cases) {
    const EntryLimits limits = entryLimits(geometryEntry(c.id), table, entries);
    EXPECT_EQ(isWithinLimits(c.value, limits.lowLimit, limits.highLimit), c.isInside)
        << geometryEntry(c.id).name << " " << c.value;
  }
  // NaN compares false with both bounds, so a check that only looks for values below or above the
  // range would let it through.
  EXPECT_FALSE(isWithinLimits(std::nan(""), 0, 1));
  EXPECT_FALSE(isWithinLimits(std::numeric_limits<double>::infinity(), 0, 1000));
}

TEST(GeometryEntries, SmallCoilInMetres) {
  GeometryEntries entries = typicalSmallCoil();
  // D is held in feet, unlike the other lengths here, which are in inches: 0.375 ft is the 4.5
  // inches expected below.
  entries[GeometryEntryId::D] = 0.375;
  const CoilGeometry geometry = coilGeometryOf(entries);
  EXPECT_DOUBLE_EQ(geometry.secondary.diameterMetres, 4.5 * 0.0254);
  // Turns times pitch: 1000 x 0.0201 = 20.1 inches.
  EXPECT_DOUBLE_EQ(windingLengthMetres(geometry.secondary), 20.1 * 0.0254);
  EXPECT_DOUBLE_EQ(geometry.secondary.baseHeightMetres, 0.0254);
  EXPECT_DOUBLE_EQ(geometry.primary.firstTurnRadiusMetres, 3.5 * 0.0254);
  EXPECT_DOUBLE_EQ(geometry.primary.conductorDiameterMetres, 0.25 * 0.0254);
  EXPECT_EQ(geometry.primary.turns, 10);
  EXPECT_EQ(geometry.topload.kind, ToploadKind::Toroid);
  EXPECT_DOUBLE_EQ(geometry.topload.majorDiameterMetres, 16 * 0.0254);
  // The letter alone decides the kind; the toroid's sizes are still in the entries.
  entries.toploadLetter = 'N';
  EXPECT_EQ(coilGeometryOf(entries).topload.kind, ToploadKind::None);
}

TEST(GeometryEntries, StrapIsReadAsWidthByThickness) {
  struct Case {
    const char* answer;
    std::optional<double> width, thickness;
    const char* problem;
  };
  const Case cases[] = {
      {"2in x 0.03in", 2, 0.03, ""},
      {"2 x .03", 2, 0.03, ""},
      {"0.03 X 2", 2, 0.03, ""},  // the larger stands on edge
      {"2\" \xC3\x97 1/32\"", 2, 1.0 / 32, ""},
      {"50mm x 0.8mm", 50 / 25.4, 0.8 / 25.4, ""},
      {"2 x", std::nullopt, std::nullopt, "No number was given."},
      {"2 x 0.03 x 1", std::nullopt, std::nullopt,
       "A strap has two sizes: its width x its thickness."},
      {"2 x #10", std::nullopt, std::nullopt, "A wire gauge gives the diameter of a wire only."},
      {"2 yd x 0.03", std::nullopt, std::nullopt, "\"yd\" is not a unit taken here."},
  };
  for (const Case& c : cases) {
    // Malformed straps such as "2 x" must be recognised as well, so that the refusal comes from
    // the strap reader.
    EXPECT_TRUE(isStrapAnswer(c.answer)) << c.answer;
    const StrapReading reading = readStrapAnswer(c.answer);
    if (c.width) {
      // Both sizes must be present before either is dereferenced.
      ASSERT_TRUE(reading.widthInches && reading.thicknessInches) << c.answer;
      EXPECT_NEAR(*reading.widthInches, *c.width, 1e-12) << c.answer;
      EXPECT_NEAR(*reading.thicknessInches, *c.thickness, 1e-12) << c.answer;
    } else {
      EXPECT_FALSE(reading.widthInches) << c.answer;
      EXPECT_EQ(reading.problem, c.problem) << c.answer;
    }
  }
  // A tube's answers hold no x.
  for (const char* tube : {"0.25", "1/4\"", "#10", "6.35mm", "1e-1"}) {
    EXPECT_FALSE(isStrapAnswer(tube)) << tube;
  }
  // Filling in the two strap sizes is enough to turn the primary into a strap; the untouched
  // typical coil at the end stays a tube.
  GeometryEntries entries = typicalSmallCoil();
  entries.strapWidthInches = 2;
  entries.strapThicknessInches = 0.03;
  const PrimaryCoil primary = coilGeometryOf(entries).primary;
  EXPECT_EQ(primary.conductor, PrimaryConductor::Strap);
  EXPECT_DOUBLE_EQ(primary.strapWidthMetres, 2 * 0.0254);
  EXPECT_DOUBLE_EQ(primary.strapThicknessMetres, 0.03 * 0.0254);
  EXPECT_EQ(coilGeometryOf(typicalSmallCoil()).primary.conductor, PrimaryConductor::Tube);
}

}  // namespace
}  // namespace quellor
