// The built table: reference values, names and limits.
#include "params/parameter_table.h"

#include <gtest/gtest.h>

namespace quellor {
namespace {

TEST(ParameterTable, CurrentValuesStartAtTheReferenceValues) {
  const ParameterTable parameters = buildParameterTable();
  // Rows are numbered from 1, so the loop includes ParameterRowCount itself.
  for (std::int16_t i = 1; i <= ParameterRowCount; ++i) {
    EXPECT_EQ(parameters.row(i).currentValue, parameters.row(i).referenceValue);
    EXPECT_FALSE(parameters.row(i).name.empty());
    // A prompt under five characters makes size() - 5 wrap round, and substr then throws
    // std::out_of_range instead of reporting a mismatch.
    EXPECT_EQ(parameters.row(i).prompt.substr(parameters.row(i).prompt.size() - 5), " ... ");
  }
  // The f suffix matters: 0.127f widened to double is not 0.127, so an exact comparison with the
  // double literal would fail.
  EXPECT_EQ(parameters.row(Row::C1).currentValue, 0.127f);
  EXPECT_EQ(parameters.row(Row::Tspark).currentValue, 10.5f);
  EXPECT_EQ(parameters.row(Row::Tsst).currentValue, 0.1f);
  // The drawing cells hang from the top row of the drawing.
  EXPECT_EQ(parameters.row(Row::C1).screenRow, 13);
  EXPECT_EQ(parameters.row(Row::BPS).screenRow, 15);
  EXPECT_EQ(parameters.row(Row::V0).screenRow, 9);
}

TEST(ParameterTable, OnlyVbaseRangeIncludesZeroAndNegatives) {
  const ParameterTable parameters = buildParameterTable();
  for (std::int16_t i = 1; i <= ParameterRowCount; ++i) {
    // Comparing the two truth values tests both directions: Vbase must reach down to zero or
    // below, and a low limit of exactly 0 in another row fails.
    EXPECT_EQ(parameters.row(i).lowLimit <= 0.0f, i == Row::Vbase) << i;
  }
}

TEST(ParameterTable, FindRowByNameIsExactAndCaseSensitive) {
  const ParameterTable parameters = buildParameterTable();
  const struct {
    const char* name;
    std::optional<std::int16_t> row;
  } cases[] = {
      {"C1", 1},           {"Tsst", 19},       {"s", 10},
      {"n", 11},           {"Vbase", 14},      {"c1", std::nullopt},
      {"S", std::nullopt}, {"", std::nullopt}, {"C1 ", std::nullopt},
  };
  // An empty optional equals no row number, so a miss reported as row 0 would fail here.
  for (const auto& c : cases) EXPECT_EQ(findRowByName(parameters, c.name), c.row) << c.name;
}

}  // namespace
}  // namespace quellor
