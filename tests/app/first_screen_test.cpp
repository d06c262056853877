// The page shows web/first_screen.txt while its program loads: the program's
// own first screen, which this test holds it to, byte for byte, so that the
// two never part.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST(FirstScreen, PageShowsTheProgramsFirstScreenWhileItLoads) {
  std::ifstream file(QUELLOR_SOURCE_DIR "/web/first_screen.txt", std::ios::binary);
  ASSERT_TRUE(file) << "web/first_screen.txt";
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  // 24 rows without trailing blanks, then "cursor <row> <column>".
  ASSERT_EQ(lines.size(), 25u);

  testing_support::ScriptedKeys keys;
  keys.thenStop();
  Console console(keys);
  DesignState state;
  EXPECT_THROW(runProgram(state, console), testing_support::ScriptExhausted);
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(lines[row - 1], withoutTrailingBlanks(console.rowText(row))) << "row " << row;
  }
  const CursorPosition cursor = console.cursor();
  EXPECT_EQ(lines[24],
            "cursor " + std::to_string(cursor.row) + ' ' + std::to_string(cursor.column));
}

}  // namespace
}  // namespace quellor
