// The manual page lists the limits and the 1899 value of every parameter row:
// read back from the page, they must be those of the built table, so that the
// page cannot drift from what the entry dialog enforces.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "params/parameter_table.h"

namespace quellor {
namespace {

std::string manualPage() {
  std::ifstream file(QUELLOR_SOURCE_DIR "/doc/quellor.1", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The number as typed in the page, roff's "\-" a minus, read as a float.
float pageNumber(std::string text) {
  if (text.rfind("\\-", 0) == 0) text.replace(0, 2, "-");
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  EXPECT_EQ(*end, '\0') << text;
  return value;
}

TEST(ManualPage, ListsTheLimitsAndTheReferenceValueOfEveryRow) {
  const std::string page = manualPage();
  const std::size_t section = page.find("\n.SH VALUE LIMITS\n");
  ASSERT_NE(section, std::string::npos);
  const std::size_t sectionEnd = page.find("\n.SH ", section + 1);
  const std::string limits = page.substr(section, sectionEnd - section);
  const ParameterTable parameters = buildParameterTable();
  for (std::int16_t i = 1; i <= ParameterRowCount; ++i) {
    const ParameterRow& row = parameters.row(i);
    SCOPED_TRACE(row.name);
    // ".B name", then "low to high unit (reference)..." on the next line.
    const std::size_t entry = limits.find("\n.B " + row.name + "\n");
    ASSERT_NE(entry, std::string::npos);
    std::istringstream line(limits.substr(entry + 5 + row.name.size()));
    std::string low, to, high, rest;
    line >> low >> to >> high;
    std::getline(line, rest);
    EXPECT_EQ(to, "to");
    EXPECT_EQ(pageNumber(low), row.lowLimit);
    EXPECT_EQ(pageNumber(high), row.highLimit);
    const std::size_t open = rest.find('(');
    ASSERT_NE(open, std::string::npos) << rest;
    EXPECT_EQ(pageNumber(rest.substr(open + 1, rest.find(')') - open - 1)), row.referenceValue);
  }
}

}  // namespace
}  // namespace quellor
