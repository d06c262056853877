// Row-by-row expectations on the in-memory screen.
#include "support/screen_rows.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "support/scripted_keys.h"

namespace quellor::testing_support {

// clang-format off
void expectRows(const Console& console, int firstRow, const std::vector<std::string>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = firstRow + static_cast<int>(i);
    EXPECT_EQ(console.rowText(row), screenRow(rows[i])) << "row " << row;
  }
}
// clang-format on

}  // namespace quellor::testing_support
