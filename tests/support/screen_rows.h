// Row-by-row expectations on the in-memory screen.
#pragma once

#include <string>
#include <vector>

namespace quellor {
class Console;
}

namespace quellor::testing_support {

// Each text, padded to 80 characters, is the row from firstRow on.
void expectRows(const Console& console, int firstRow, const std::vector<std::string>& rows);

}  // namespace quellor::testing_support
