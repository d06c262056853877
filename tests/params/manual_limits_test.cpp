// The manual page lists the limits of every parameter row and of every entry
// of the geometry and supply screens, with the value a refusal names: read back from the
// page, they must be those of the built tables, so that the page cannot drift
// from what the entry dialogs enforce.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/geometry_entries.h"
#include "params/parameter_table.h"
#include "supply/supply_entries.h"

namespace quellor {
namespace {

std::string manualPage() {
  std::ifstream file(QUELLOR_SOURCE_DIR "/doc/quellor.1", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The lines from a heading of the page to the next heading, either level;
// the first such heading after `from`.
std::string pagePart(const std::string& page, const std::string& heading, std::size_t from = 0) {
  const std::size_t start = page.find("\n" + heading + "\n", from);
  if (start == std::string::npos) return {};
  return page.substr(start, page.find("\n.S", start + 1) - start);
}

// The number as typed in the page, roff's "\-" a minus, read as a float.
float pageNumber(std::string text) {
  if (text.rfind("\\-", 0) == 0) text.replace(0, 2, "-");
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  EXPECT_EQ(*end, '\0') << text;
  return value;
}

struct PageLimits {
  float low;
  float high;
  std::string unit;
  float reference;
  std::string text;  // the whole entry, up to the next one, on one line
};

// ".B name", then "low to high unit (reference)..." on the next line.
std::optional<PageLimits> pageLimits(const std::string& part, std::string_view name) {
  const std::string heading = "\n.B " + std::string(name) + "\n";
  const std::size_t entry = part.find(heading);
  if (entry == std::string::npos) return std::nullopt;
  const std::size_t start = entry + heading.size();
  std::string text = part.substr(start, part.find("\n.", start) - start);
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::istringstream line(text);
  std::string low, to, high, rest;
  line >> low >> to >> high;
  std::getline(line, rest);
  EXPECT_EQ(to, "to") << text;
  const std::size_t open = rest.find(" (");
  const std::size_t close = rest.find(')', open);
  if (open == std::string::npos || close == std::string::npos) {
    ADD_FAILURE() << "no (reference value) in: " << text;
    return std::nullopt;
  }
  return PageLimits{pageNumber(low), pageNumber(high), rest.substr(1, open - 1),
                    pageNumber(rest.substr(open + 2, close - open - 2)), text};
}

std::size_t entryCount(const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = part.find("\n.B "); at != std::string::npos;
       at = part.find("\n.B ", at + 1)) {
    ++count;
  }
  return count;
}

// A row or an entry of a screen as the program holds it.
struct ProgramLimits {
  std::string_view name;
  float low;
  float high;
  std::string_view unit;
  float reference;
};

// The part of VALUE LIMITS under `heading` (the rows' list, or a screen's
// subsection) holds every one of them and no other, each with the program's
// limits, unit and value.
void expectListed(const std::string& heading, const std::vector<ProgramLimits>& entries) {
  const std::string page = manualPage();
  const std::string limits = pagePart(page, heading, page.find("\n.SH VALUE LIMITS\n"));
  ASSERT_FALSE(limits.empty()) << heading;
  EXPECT_EQ(entryCount(limits), entries.size());
  for (const ProgramLimits& entry : entries) {
    SCOPED_TRACE(entry.name);
    const std::optional<PageLimits> listed = pageLimits(limits, entry.name);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->low, entry.low);
    EXPECT_EQ(listed->high, entry.high);
    EXPECT_EQ(listed->unit, entry.unit);
    EXPECT_EQ(listed->reference, entry.reference);
  }
}

TEST(ManualPage, ListsTheLimitsAndTheReferenceValueOfEveryRow) {
  const ParameterTable parameters = buildParameterTable();
  std::vector<ProgramLimits> expected;
  for (std::int16_t i = 1; i <= ParameterRowCount; ++i) {
    const ParameterRow& row = parameters.row(i);
    expected.push_back({row.name, row.lowLimit, row.highLimit, row.unit, row.referenceValue});
  }
  expectListed(".SH VALUE LIMITS", expected);
}

TEST(ManualPage, ListsTheLimitsUnitAndRefusalValueOfEveryGeometryEntry) {
  const ParameterTable parameters = buildParameterTable();
  // The widest toroid, so that its tube is held to its own limits alone; the
  // page names the other bound, half the major diameter, in words.
  GeometryEntries entries = typicalSmallCoil();
  entries[GeometryEntryId::Dt] = static_cast<double>(geometryEntry(GeometryEntryId::Dt).highLimit);
  std::vector<ProgramLimits> expected;
  const auto add = [&](const GeometryEntry& entry) {
    const EntryLimits limits = entryLimits(entry, parameters, entries);
    expected.push_back(
        {entry.name, limits.lowLimit, limits.highLimit, limits.unit, limits.referenceValue});
  };
  for (std::size_t i = 0; i < GeometryEntryCount; ++i) {
    add(geometryEntry(static_cast<GeometryEntryId>(i)));
  }
  // A primary of strap, entered at dp as width x thickness.
  add(strapWidthEntry());
  add(strapThicknessEntry());
  // The capacitance the tap is found for, asked after the sizes.
  add(primaryCapacitanceEntry());
  expectListed(".SS Geometry (G)", expected);

  const std::string page = manualPage();
  const std::optional<PageLimits> tube =
      pageLimits(pagePart(page, ".SS Geometry (G)", page.find("\n.SH VALUE LIMITS\n")), "dt");
  ASSERT_TRUE(tube);
  EXPECT_NE(tube->text.find("at most half of Dt"), std::string::npos) << tube->text;
}

TEST(ManualPage, ListsTheLimitsUnitAndRefusalValueOfEverySupplyEntry) {
  const ParameterTable parameters = buildParameterTable();
  std::vector<ProgramLimits> expected;
  for (std::size_t i = 0; i < SupplyEntryCount; ++i) {
    const SupplyEntry& entry = supplyEntry(static_cast<SupplyEntryId>(i));
    const SupplyLimits limits = supplyLimits(entry, parameters);
    expected.push_back(
        {entry.name, limits.lowLimit, limits.highLimit, entry.unit, limits.referenceValue});
  }
  expectListed(".SS Supply (P)", expected);
}

}  // namespace
}  // namespace quellor
