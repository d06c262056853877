// The supply entries: answers read with their units, the rules a value must
// follow besides its limits, and the figures the entries give.
#include "supply/supply_entries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace quellor {
namespace {

using Id = SupplyEntryId;

TEST(SupplyEntries, AnswersAreReadInTheEntrysUnitWhateverUnitTheyAreTypedIn) {
  const struct {
    Id id;
    const char* answer;
    double value;  // in the entry's unit, by hand
  } cases[] = {
      {Id::Vout, "12", 12},
      {Id::Vout, "12kV", 12},
      {Id::Vout, " 12 KV ", 12},
      {Id::Vout, "12000 V", 12},
      {Id::Vout, "1.2e1", 12},
      {Id::Vout, "+12", 12},
      {Id::Iout, "60", 60},
      {Id::Iout, "60mA", 60},
      {Id::Iout, "0.06 A", 60},
      // A rating over the 12 KV in force: 720 VA / 12 KV = 60 mA.
      {Id::Iout, "720VA", 60},
      {Id::Iout, "0.72 kVA", 60},
      {Id::f, "60 Hz", 60},
      {Id::f, "50", 50},
      {Id::rpm, "3600 RPM", 3600},
      {Id::E, "8", 8},
      {Id::Ccap, "0.15", 0.15},
      {Id::Ccap, "150nF", 0.15},
      {Id::Ccap, "150000 pF", 0.15},
      {Id::Ccap, ".15uF", 0.15},
      {Id::Vcap, "2000V", 2},
      {Id::margin, "2.5x", 2.5},
      {Id::C1want, "20 nF", 0.02},
  };
  const SupplyEntries entries = typicalNeonSupply();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const SupplyReading reading = readSupplyAnswer(c.id, c.answer, entries);
    ASSERT_TRUE(reading.value.has_value()) << reading.problem;
    EXPECT_NEAR(*reading.value, c.value, 1e-12 * c.value);
  }
}

TEST(SupplyEntries, NothingIsTakenFromAnAnswerThatIsNotWhollyANumberAndAUnit) {
  const SupplyEntries entries = typicalNeonSupply();
  for (const char* answer : {"", " ", "kV", "12abc", "12 k V", "1 2", "12kV6", "nan", "inf", "0x10",
                             "12,5", "--12", "12 V kV"}) {
    SCOPED_TRACE(answer);
    const SupplyReading reading = readSupplyAnswer(Id::Vout, answer, entries);
    EXPECT_FALSE(reading.value.has_value());
    EXPECT_FALSE(reading.problem.empty());
  }
}

TEST(SupplyEntries, EveryProblemFitsOneRowOfTheDialog) {
  SupplyEntries entries = typicalNeonSupply();
  entries.gapLetter = 'R';
  entries.synchronousLetter = 'Y';
  for (const double hertz : {50.0, 60.0}) {
    entries[Id::f] = hertz;
    for (std::size_t i = 0; i < SupplyEntryCount; ++i) {
      const SupplyReading reading = readSupplyAnswer(static_cast<Id>(i), "1 furlong", entries);
      EXPECT_LE(reading.problem.size(), 79u) << reading.problem;
      EXPECT_LE(supplyValueProblem(Id::rpm, 1234, entries).size(), 79u);
    }
  }
}

TEST(SupplyEntries, ValuesTheEntryCannotHoldBesidesItsLimits) {
  SupplyEntries entries = typicalNeonSupply();
  EXPECT_NE(supplyValueProblem(Id::f, 55, entries), "");
  EXPECT_EQ(supplyValueProblem(Id::f, 50, entries), "");
  EXPECT_NE(supplyValueProblem(Id::E, 2.5, entries), "");
  // Any speed for a gap that is not synchronous, or not rotary at all.
  EXPECT_EQ(supplyValueProblem(Id::rpm, 2000, entries), "");
  entries.synchronousLetter = 'Y';
  EXPECT_EQ(supplyValueProblem(Id::rpm, 2000, entries), "");
  entries.gapLetter = 'R';
  EXPECT_NE(supplyValueProblem(Id::rpm, 2000, entries), "");
  EXPECT_EQ(supplyValueProblem(Id::rpm, 1800, entries), "");
}

TEST(SupplyEntries, FiguresOfTheTypicalNeonSupply) {
  // As in supply_figures_test, through the entries' units (KV, mA, uF).
  const SupplyFigures figures = supplyFigures(typicalNeonSupply());
  EXPECT_NEAR(figures.transformer.V0volts, 16970.56274847714, 1e-8);
  EXPECT_NEAR(figures.transformer.impedanceOhms, 200000, 1e-7);
  EXPECT_EQ(figures.breaksPerSecond, 120);
  EXPECT_EQ(figures.synchronousPoles, 0);
  EXPECT_EQ(figures.bank.inSeries, 17);
  EXPECT_EQ(figures.bank.strings, 2);
  EXPECT_NEAR(figures.energyJoules, 2.541176470588235, 1e-12);
  EXPECT_NEAR(figures.breakWatts, 304.9411764705882, 1e-10);
  EXPECT_NEAR(figures.powerInWatts, 304.9411764705882, 1e-10);
  EXPECT_NEAR(figures.sparkInches, 29.68636050444716, 1e-10);
}

// The manual page states every entry's limits: read back from the page, they
// must be the table's, so that the page cannot drift from what is refused.
TEST(SupplyEntries, TheManualStatesEachEntrysLimits) {
  std::ifstream file(QUELLOR_SOURCE_DIR "/doc/quellor.1", std::ios::binary);
  std::ostringstream page;
  page << file.rdbuf();
  std::string text = page.str();
  const std::size_t start = text.find("The limits, both included: Vout");
  ASSERT_NE(start, std::string::npos);
  text = text.substr(start, text.find(".PP", start) - start);
  for (char& c : text) {
    if (c == '\n' || c == ',') c = ' ';
  }
  for (std::size_t i = 0; i < SupplyEntryCount; ++i) {
    const SupplyEntry& entry = supplyEntry(static_cast<Id>(i));
    // C1want has the C1 row's limits, and the mains are "50 or 60".
    if (entry.parameterRow != 0 || entry.name == "f") continue;
    // "the margin 1 to 10": the margin is named in words.
    const std::string name = std::string(entry.name == "margin" ? "the margin" : entry.name) + " ";
    const std::size_t at = text.find(" " + name);
    ASSERT_NE(at, std::string::npos) << name;
    std::istringstream numbers(text.substr(at + name.size() + 1));
    std::string low, to, high;
    numbers >> low >> to >> high;
    EXPECT_EQ(to, "to") << name;
    EXPECT_EQ(std::strtof(low.c_str(), nullptr), entry.lowLimit) << name;
    EXPECT_EQ(std::strtof(high.c_str(), nullptr), entry.highLimit) << name;
  }
}

}  // namespace
}  // namespace quellor
