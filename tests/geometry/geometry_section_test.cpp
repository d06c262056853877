// The geometry section of a values file: its lines, its reading back, and a
// damaged section that is never half used.
#include "geometry/geometry_section.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <sstream>
#include <string>

namespace quellor {
namespace {

// The end of a saved report: its recap, as far as the section's reader cares.
const std::string RecapPart =
    "Master Oscillator Values\r\n"
    " \r\n"
    "----[ Recap of Component Values ]----\r\n"
    " \r\n"
    "C1             .127 microfarads\r\n"
    " \r\n"
    "----[ EOF ]----\r\n";

GeometryEntries enteredCoil() {
  GeometryEntries entries = typicalSmallCoil();
  entries[GeometryEntryId::D] = 0.375;
  entries[GeometryEntryId::Rp] = 30 / 2.54;  // typed as 30cm
  entries[GeometryEntryId::hb] = -2;
  entries[GeometryEntryId::Np] = 8.25;
  entries.toploadLetter = 'S';
  entries.isPartOfDesign = true;
  return entries;
}

TEST(GeometrySection, LinesInTheStyleOfTheRecap) {
  const std::string expected =
      "----[ Coil Geometry ]----\r\n"
      "D              0.375 feet\r\n"
      "s              0.0201 inches\r\n"
      "n              1000 turns\r\n"
      "dw             0.018 inches\r\n"
      "hb            -2 inches\r\n"
      "Rp             11.811023622047244 inches\r\n"
      "pp             0.5 inches\r\n"
      "dp             0.25 inches\r\n"
      "Np             8.25 turns\r\n"
      "ap             0 degrees\r\n"
      "Dt             16 inches\r\n"
      "dt             4 inches\r\n"
      "Ds             10 inches\r\n"
      "hg             1 inches\r\n"
      "Topload        Sphere\r\n"
      "----[ End of Coil Geometry ]----\r\n";
  EXPECT_EQ(geometrySectionText(enteredCoil()), expected);
}

// A section saved before the base's height above the ground was asked: the
// primary lay on the floor, so the base stood hb above the ground (and on it
// when below the primary).
TEST(GeometrySection, SectionWithoutTheHeightAboveTheGroundTakesThePrimaryOnTheFloor) {
  const ParameterTable parameters = buildParameterTable();
  for (const double hb : {-2.0, 7.5}) {
    GeometryEntries coil = enteredCoil();
    coil[GeometryEntryId::hb] = hb;
    std::string section = geometrySectionText(coil);
    const std::size_t hg = section.find("hg ");
    section.erase(hg, section.find("\r\n", hg) + 2 - hg);
    std::istringstream input(RecapPart + section);
    const std::optional<GeometryEntries> read = readGeometrySection(input, parameters).entries;
    ASSERT_TRUE(read.has_value()) << hb;
    EXPECT_EQ((*read)[GeometryEntryId::hg], hb < 0 ? 0.0 : hb);
    EXPECT_EQ((*read)[GeometryEntryId::hb], hb);
  }
}

TEST(GeometrySection, ReadsBackEveryEntryExactly) {
  const ParameterTable parameters = buildParameterTable();
  std::istringstream input(RecapPart + "\r\n" + geometrySectionText(enteredCoil()) +
                           "anything after\r\n");
  const std::optional<GeometryEntries> read = readGeometrySection(input, parameters).entries;
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->values, enteredCoil().values);
  EXPECT_EQ(read->toploadLetter, 'S');
  EXPECT_TRUE(read->isPartOfDesign);
}

TEST(GeometrySection, DamagedOrMissingSectionIsNotUsed) {
  const ParameterTable parameters = buildParameterTable();
  const std::string whole = geometrySectionText(enteredCoil());
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = whole;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string cases[] = {
      "",                                                       // no section: a file of today
      "\r\n\r\n",                                               // blank lines only
      "something else\r\n" + whole,                             // not the heading first
      whole.substr(0, whole.size() - 34),                       // no end line
      replaced("Np             8.25 turns\r\n", ""),            // an entry missing
      replaced("8.25 turns", "8.25 inches"),                    // another unit
      replaced("8.25 turns", "8x25 turns"),                     // not a number
      replaced("8.25 turns", "101 turns"),                      // beyond the limits
      replaced("D              0.375", "D              0.01"),  // beyond row 9's limits
      replaced("dt             4 inches", "dt             9 inches"),  // tube over half of 16
      replaced("Topload        Sphere", "Topload        Cube"),
      replaced("Dt ", "Qq "),  // unknown name
      // Regression: one minus was taken off and the conversion took the
      // second, so "--4.25" read as 4.25 and the geometry "was reloaded".
      replaced("Np             8.25", "Np            --8.25"),
      replaced("8.25 turns", "8.25x turns"),  // trailing text
      replaced("8.25 turns", "+8.25 turns"),  // a sign never written
      replaced("8.25 turns", "inf turns"),
      replaced("Topload        Sphere\r\n", ""),  // no topload line
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::istringstream input(RecapPart + cases[i]);
    const SectionReading<GeometryEntries> reading = readGeometrySection(input, parameters);
    EXPECT_FALSE(reading.entries.has_value()) << cases[i];
    // The first three hold no section where one is read; the rest are damaged
    // sections, which the load says it did not reload.
    EXPECT_EQ(reading.isDamaged(), i >= 3) << cases[i];
  }
  // A section with no recap before it belongs to no saved report.
  std::istringstream alone(whole);
  EXPECT_FALSE(readGeometrySection(alone, parameters).entries.has_value());
}

// A primary of strap: its two sizes after dp's line, read back exactly; a
// section of a tube (every one saved before straps) has neither line.
TEST(GeometrySection, StrapPrimaryHasItsSizesAfterTheConductor) {
  const ParameterTable parameters = buildParameterTable();
  GeometryEntries strap = enteredCoil();
  strap.strapWidthInches = 2;
  strap.strapThicknessInches = 0.03;
  const std::string text = geometrySectionText(strap);
  EXPECT_NE(text.find("dp             0.25 inches\r\n"
                      "wp             2 inches\r\n"
                      "tp             0.03 inches\r\n"
                      "Np "),
            std::string::npos)
      << text;
  EXPECT_EQ(geometrySectionText(enteredCoil()).find("wp "), std::string::npos);
  std::istringstream input(RecapPart + text);
  const std::optional<GeometryEntries> read = readGeometrySection(input, parameters).entries;
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->strapWidthInches, 2);
  EXPECT_EQ(read->strapThicknessInches, 0.03);
  EXPECT_EQ(read->values, strap.values);
  std::istringstream tube(RecapPart + geometrySectionText(enteredCoil()));
  const std::optional<GeometryEntries> tubeRead = readGeometrySection(tube, parameters).entries;
  ASSERT_TRUE(tubeRead.has_value());
  EXPECT_FALSE(tubeRead->isStrapPrimary());

  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string changed = text;
    changed.replace(changed.find(from), from.size(), to);
    return changed;
  };
  for (const std::string& damaged : {
           replaced("tp             0.03 inches\r\n", ""),  // half a strap
           replaced("wp             2 inches\r\n", ""),
           replaced("tp             0.03", "tp             0.6"),  // beyond 0.5 inch
           replaced("wp             2", "wp             0.02"),    // thinner than it is thick
           replaced("wp             2", "wp             10"),      // beyond 9 inches
           replaced("tp             0.03 inches", "tp             0.03 feet"),
       }) {
    std::istringstream bad(RecapPart + damaged);
    EXPECT_FALSE(readGeometrySection(bad, parameters).entries.has_value()) << damaged;
  }
}

}  // namespace
}  // namespace quellor
