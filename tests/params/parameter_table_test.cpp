// The built table: reference values, names and limits.
#include "params/parameter_table.h"

#include <gtest/gtest.h>

#include "app/design_state.h"
#include "console/console.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

TEST(ParameterTable, CurrentValuesStartAtTheReferenceValues) {
  DesignState state;
  state.showPresentValue = true;
  buildParameterTable(state);
  EXPECT_FALSE(state.showPresentValue);
  for (std::int16_t i = 1; i <= ParameterRowCount; ++i) {
    EXPECT_EQ(state.parameters.row(i).currentValue, state.parameters.row(i).referenceValue);
    EXPECT_FALSE(state.parameters.row(i).name.empty());
    EXPECT_EQ(state.parameters.row(i).prompt.substr(state.parameters.row(i).prompt.size() - 5),
              " ... ");
  }
  EXPECT_EQ(state.parameters.row(Row::C1).currentValue, 0.127f);
  EXPECT_EQ(state.parameters.row(Row::Tspark).currentValue, 10.5f);
  EXPECT_EQ(state.parameters.row(Row::Tsst).currentValue, 0.1f);
  // The drawing cells hang from the top row of the drawing.
  EXPECT_EQ(state.parameters.row(Row::C1).screenRow, 13);
  EXPECT_EQ(state.parameters.row(Row::BPS).screenRow, 15);
  EXPECT_EQ(state.parameters.row(Row::V0).screenRow, 9);
}

TEST(ParameterTable, OnlyVbaseRangeIncludesZeroAndNegatives) {
  DesignState state;
  buildParameterTable(state);
  for (std::int16_t i = 1; i <= ParameterRowCount; ++i) {
    EXPECT_EQ(state.parameters.row(i).lowLimit <= 0.0f, i == Row::Vbase) << i;
  }
}

TEST(ParameterTable, FindRowByNameIsExactAndCaseSensitive) {
  DesignState state;
  buildParameterTable(state);
  const struct {
    const char* name;
    std::optional<std::int16_t> row;
  } cases[] = {
      {"C1", 1},           {"Tsst", 19},       {"s", 10},
      {"n", 11},           {"Vbase", 14},      {"c1", std::nullopt},
      {"S", std::nullopt}, {"", std::nullopt}, {"C1 ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(findRowByName(state.parameters, c.name), c.row) << c.name;
}

TEST(ParameterTable, BlankLineClearsRow24WithoutReachingColumn80) {
  // One blank more and the next character on row 24 would scroll the screen.
  testing_support::ScriptedKeys keys;
  Console console(keys);
  console.moveTo(24, 1);
  console.write(std::string(80, 'x'));
  console.moveTo(24, 1);
  console.write(BlankLine);
  EXPECT_EQ(console.rowText(24), std::string(79, ' ') + "x");
  EXPECT_EQ(console.cursor(), (CursorPosition{24, 80}));
  EXPECT_FALSE(console.isBreakPending());
}

}  // namespace
}  // namespace quellor
