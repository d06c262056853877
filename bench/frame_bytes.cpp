// The fewest bytes a terminal must receive to show a run as it is typed: the
// keys on standard input are given one at a time, with a refresh before each
// (as when a person types them) and one at the end; for each refresh the
// changed cells in UTF-8 plus the cursor positioning needed to reach them and
// to leave the cursor where the grid has it, the first after clearing the
// terminal. Prints that sum and the number of refreshes. Worked out here from
// the grids alone, apart from the host's own renderer, to measure it against.
//
//   quellor_frame_bytes < keys
#include <algorithm>
#include <cstdio>
#include <deque>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "console/key_source.h"
#include "console/screen_grid.h"

namespace quellor {
namespace {

// One key per wait, the grid of every wait kept.
class TypedKeys : public KeySource {
 public:
  explicit TypedKeys(const std::string& bytes) {
    KeyDecoder decoder;
    for (const char c : bytes) {
      for (std::string& key : decoder.feed(static_cast<unsigned char>(c))) pending_.push_back(key);
    }
    for (std::string& key : decoder.escapeTimeout()) pending_.push_back(key);
  }
  std::string pollKey() override {
    std::string key = std::move(ready_);
    ready_.clear();
    return key;
  }
  void waitForInput(const ScreenGrid& grid) override {
    frames.push_back(grid);
    if (pending_.empty()) throw InputClosed();
    ready_ = std::move(pending_.front());
    pending_.pop_front();
  }
  std::vector<ScreenGrid> frames;

 private:
  std::deque<std::string> pending_;
  std::string ready_;
};

std::size_t digits(int value) { return std::to_string(value).size(); }
// ESC [ row ; column H
std::size_t cursorPositionCost(int row, int column) { return 4 + digits(row) + digits(column); }

std::size_t utf8Length(char32_t cell) {
  std::string text;
  appendUtf8(text, cell);
  return text.size();
}

struct TerminalCursor {
  int row = 0;  // 0: unknown
  int column = 0;
};

// The bytes that bring the terminal from `shown` to `current`, autowrap off.
std::size_t transitionCost(const ScreenGrid& shown, const ScreenGrid& current,
                           TerminalCursor& cursor) {
  std::size_t bytes = 0;
  for (int row = 1; row <= ScreenRows; ++row) {
    int column = 1;
    while (column <= ScreenColumns) {
      if (shown.cell(row, column) == current.cell(row, column)) {
        ++column;
        continue;
      }
      if (cursor.row != row || cursor.column != column) bytes += cursorPositionCost(row, column);
      // Unchanged cells inside a run are resent when that is cheaper than a jump.
      int end = column;
      for (;;) {
        while (end <= ScreenColumns && shown.cell(row, end) != current.cell(row, end)) ++end;
        int next = end;
        std::size_t gapBytes = 0;
        while (next <= ScreenColumns && shown.cell(row, next) == current.cell(row, next)) {
          gapBytes += utf8Length(current.cell(row, next));
          ++next;
        }
        if (next > ScreenColumns || gapBytes >= cursorPositionCost(row, next)) break;
        end = next;
      }
      for (int c = column; c < end; ++c) bytes += utf8Length(current.cell(row, c));
      cursor = {row, std::min(end, ScreenColumns)};
      column = end;
    }
  }
  const int visibleColumn = std::min(current.cursor().column, ScreenColumns);
  if (cursor.row != current.cursor().row || cursor.column != visibleColumn) {
    bytes += cursorPositionCost(current.cursor().row, visibleColumn);
    cursor = {current.cursor().row, visibleColumn};
  }
  return bytes;
}

}  // namespace
}  // namespace quellor

int main() {
  const std::string keys{std::istreambuf_iterator<char>(std::cin),
                         std::istreambuf_iterator<char>()};
  quellor::TypedKeys source(keys);
  quellor::Console console(source);
  quellor::DesignState state;
  quellor::runProgram(state, console);
  source.frames.push_back(console.grid());

  std::size_t bytes = 4;  // ESC [ 2 J: what the terminal showed before is unknown
  quellor::ScreenGrid shown;
  quellor::TerminalCursor cursor;
  std::size_t refreshes = 0;
  for (const quellor::ScreenGrid& frame : source.frames) {
    const std::size_t cost = quellor::transitionCost(shown, frame, cursor);
    if (cost > 0) ++refreshes;
    bytes += cost;
    shown = frame;
  }
  std::printf("minimal bytes %zu over %zu refreshes of %zu waits\n", bytes, refreshes,
              source.frames.size());
  return 0;
}
