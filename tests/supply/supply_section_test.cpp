// The supply section of a values file: its lines, its reading back after the
// recap and after a geometry section, and a damaged section that is never
// half used.
#include "supply/supply_section.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "geometry/geometry_section.h"
#include "support/reference_recap.h"

namespace quellor {
namespace {

// The end of a saved report: the 1899 design's recap and the end line.
const std::string RecapPart = "Master Oscillator Values\r\n" +
                              testing_support::crlfText(testing_support::referenceRecapLines(""));

// A supply typed with units the section keeps in the entries' own.
SupplyEntries enteredSupply() {
  // Entries not overwritten below keep the typical values, and the expected text shows them: E 4,
  // Vcap 2, margin 2, C1want 0.02.
  SupplyEntries entries = typicalNeonSupply();
  entries[SupplyEntryId::Vout] = 9;
  // 1000 VA over 9 kV is 111.111... mA, which has no exact short decimal, so reading it back
  // unchanged shows that the section writes enough digits.
  entries[SupplyEntryId::Iout] = 1000.0 / 9;  // typed as 1 kVA
  entries[SupplyEntryId::f] = 50;
  // The speed has to suit the 50 Hz mains set above: the damage cases below expect the same
  // section with 1800 rpm to be refused.
  entries[SupplyEntryId::rpm] = 1500;
  entries[SupplyEntryId::Ccap] = 0.0942;
  entries.transformerLetter = 'P';
  entries.gapLetter = 'R';
  entries.synchronousLetter = 'Y';
  // No line of the section carries this flag. The reader itself has to set it, which is why the
  // round trip below checks it separately.
  entries.isPartOfDesign = true;
  return entries;
}

// Gives the whole reading, so that a caller can tell a damaged section from a file with no supply.
// Each call has its own stream and a newly built parameter table, so no case affects the next.
SectionReading<SupplyEntries> readingFrom(const std::string& text) {
  std::istringstream input(text);
  return readSupplySection(input, buildParameterTable());
}

// Drops the damage flag, for tests that only need the entries.
std::optional<SupplyEntries> readFrom(const std::string& text) { return readingFrom(text).entries; }

TEST(SupplySection, LinesInTheStyleOfTheRecap) {
  // The text is compared byte for byte, CRLF line ends and column padding included. The 17
  // significant digits of Iout are enough to tell one double from another; a rounded 111.11 would
  // read back as a different value.
  const std::string expected =
      "----[ Supply ]----\r\n"
      "Vout           9 KV\r\n"
      "Iout           111.11111111111111 mA\r\n"
      "f              50 Hz\r\n"
      "rpm            1500 rpm\r\n"
      "E              4 electrodes\r\n"
      "Ccap           0.0942 uF\r\n"
      "Vcap           2 KV\r\n"
      "margin         2 times V0\r\n"
      "C1want         0.02 uF\r\n"
      "Transformer    Pole/potential\r\n"
      "Gap            Rotary\r\n"
      "Synchronous    Yes\r\n"
      "----[ End of Supply ]----\r\n";
  EXPECT_EQ(supplySectionText(enteredSupply()), expected);
}

TEST(SupplySection, ReadsBackEveryEntryExactlyWithOrWithoutAGeometryBeforeIt) {
  const SupplyEntries saved = enteredSupply();
  const std::string section = supplySectionText(saved);
  GeometryEntries geometry = typicalSmallCoil();
  const std::string files[] = {
      RecapPart + section,
      RecapPart + "\r\n" + section + "anything after\r\n",
      RecapPart + geometrySectionText(geometry) + section,
      // Another section this reader does not know is passed over whole.
      RecapPart + "----[ Notes ]----\r\nC1 by hand\r\n----[ End of Notes ]----\r\n" + section,
  };
  for (const std::string& file : files) {
    const std::optional<SupplyEntries> read = readFrom(file);
    // An assertion that ends the test, since the lines below dereference the optional. The file's
    // text is printed to show which of the four layouts failed.
    ASSERT_TRUE(read.has_value()) << file;
    // Compared with no tolerance: a last digit lost in writing or reading fails here.
    EXPECT_EQ(read->values, saved.values);
    EXPECT_EQ(read->transformerLetter, 'P');
    EXPECT_EQ(read->gapLetter, 'R');
    EXPECT_EQ(read->synchronousLetter, 'Y');
    EXPECT_TRUE(read->isPartOfDesign);
  }
}

TEST(SupplySection, DamagedIncompleteOrOutOfLimitsSectionsAreNotUsed) {
  // Its last 27 bytes are the end line, 25 characters and CRLF, which the "no end line" case cuts
  // off. A change to the wording of that line changes this count too.
  const std::string good = supplySectionText(enteredSupply());
  // Changes only the first match, in a copy, so each case has one fault. The text sought must be
  // in the section: otherwise find gives npos and replace throws std::out_of_range.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // A section whose heading is read is damaged (the load says so); the
  // others are files with no supply where one is read.
  const struct {
    const char* what;
    std::string file;
    // Most cases keep this default; those that give false have no supply heading where the reader
    // looks for one.
    bool isDamaged = true;
  } cases[] = {
      {"no section", RecapPart, false},
      {"no recap before it", good, false},
      {"a section before the recap's end", "----[ Recap of Component Values ]----\r\n" + good,
       false},
      {"no end line", RecapPart + good.substr(0, good.size() - 27)},
      {"a line missing", RecapPart + replaced("E              4 electrodes\r\n", "")},
      {"a letter line missing", RecapPart + replaced("Gap            Rotary\r\n", "")},
      {"a line twice", RecapPart + replaced("f              50 Hz\r\n",
                                            "f              50 Hz\r\nf              50 Hz\r\n")},
      {"an unknown line", RecapPart + replaced("Gap ", "Gapx")},
      {"a unit changed", RecapPart + replaced("9 KV", "9 V")},
      {"a value that is not a number", RecapPart + replaced("9 KV", "nine KV")},
      {"a value with more after it", RecapPart + replaced("9 KV", "9x KV")},
      {"a value beyond its limits", RecapPart + replaced("9 KV", "301 KV")},
      {"a wanted C1 beyond the C1 row's", RecapPart + replaced("0.02 uF", "1 uF")},
      {"mains between 50 and 60", RecapPart + replaced("50 Hz", "55 Hz")},
      {"a synchronous speed of another mains", RecapPart + replaced("1500 rpm", "1800 rpm")},
      {"electrodes not whole", RecapPart + replaced("4 electrodes", "4.5 electrodes")},
      {"an unknown transformer", RecapPart + replaced("Pole/potential", "Tesla")},
      {"junk between the recap and the section", RecapPart + "junk\r\n" + good, false},
      {"another section never ended", RecapPart + "----[ Notes ]----\r\n" + good, false},
      {"a line too long", RecapPart + replaced("9 KV", std::string(300, '9') + " KV")},
  };
  for (const auto& c : cases) {
    const SectionReading<SupplyEntries> reading = readingFrom(c.file);
    // Both kinds of case must give no entries at all, even when only one line is bad; the flag
    // checked next is what separates them.
    EXPECT_FALSE(reading.entries.has_value()) << c.what;
    EXPECT_EQ(reading.isDamaged(), c.isDamaged) << c.what;
  }
}

}  // namespace
}  // namespace quellor
