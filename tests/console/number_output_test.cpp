// Numbers printed through the console: where they land on the grid.
#include "console/number_output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/console.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

TEST(NumberFormat, WriteNumberObeysItemFitAndWriteUsingDoesNot) {
  testing_support::ScriptedKeys keys;
  Console console(keys);
  // 14 characters with 11 columns left: the number starts on the next row.
  console.moveTo(1, 70);
  writeNumber(console, 12345678.0f);
  EXPECT_EQ(console.rowText(1), testing_support::screenRow(""));
  EXPECT_EQ(console.rowText(2), testing_support::screenRow(" 1.234568E+07 "));
  // Exactly enough room: it stays on the row and fills it.
  console.moveTo(3, 78);
  writeNumber(console, std::int16_t{5});
  EXPECT_EQ(console.rowText(3), testing_support::screenRow(std::string(77, ' ') + " 5 "));
  EXPECT_TRUE(console.isBreakPending());
  // A mask is printed character by character, wrapping where the row ends.
  console.moveTo(5, 75);
  writeUsing(console, "######.##", {1.5f}, true);
  EXPECT_EQ(console.rowText(5), testing_support::screenRow(std::string(79, ' ') + "1"));
  EXPECT_EQ(console.rowText(6), testing_support::screenRow(".50"));
  EXPECT_EQ(console.cursor().row, 7);
  EXPECT_EQ(console.cursor().column, 1);
  console.moveTo(8, 1);
  writeUsing(console, "####", {std::int16_t{42}}, false);
  EXPECT_EQ(console.cursor().column, 5);
}

}  // namespace
}  // namespace quellor
