// The fewest bytes a terminal could receive to show a run as it is typed: the
// keys on standard input are given one at a time, with a refresh before each
// (as when a person types them) and one at the end; for each refresh the
// changed cells in UTF-8 plus the cheapest conceivable cursor moves to reach
// them and to leave the cursor where the grid has it, the first from a blank
// screen. Prints that sum and the number of refreshes. Worked out from the
// grids alone, apart from the host's own renderer, to measure it against.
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
#include "console/keys_and_frames.h"
#include "console/screen_grid.h"

namespace quellor {
namespace {

// One key per wait, the grid of every wait kept.
class TypedKeys : public KeysAndFrames {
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

std::size_t utf8Length(char32_t cell) {
  std::string text;
  appendUtf8(text, cell);
  return text.size();
}

struct TerminalCursor {
  int row = 0;  // 0: unknown
  int column = 0;
};

// The cheapest cursor move conceivable: none; a resend of the cells passed
// over on the same row; CR, or BS bytes, back along it; CR LF to column 1 of
// the next row; otherwise 3 bytes, the shortest escape sequence.
std::size_t moveCost(const ScreenGrid& current, const TerminalCursor& from, int row, int column) {
  if (from.row == row && from.column == column) return 0;
  std::size_t cheapest = 3;
  if (from.row == row && column > from.column) {
    std::size_t passed = 0;
    for (int c = from.column; c < column; ++c) passed += utf8Length(current.cell(row, c));
    cheapest = std::min(cheapest, passed);
  }
  if (from.row == row && column < from.column) {
    cheapest = std::min<std::size_t>(cheapest, column == 1 ? 1 : from.column - column);
  }
  if (from.row != 0 && row == from.row + 1 && column == 1)
    cheapest = std::min<std::size_t>(cheapest, 2);
  return cheapest;
}

// The bytes that bring the terminal from `shown` to `current`, autowrap off:
// every changed cell in UTF-8, the moves between them, and the move to the
// visible cursor.
std::size_t transitionCost(const ScreenGrid& shown, const ScreenGrid& current,
                           TerminalCursor& cursor) {
  std::size_t bytes = 0;
  for (int row = 1; row <= TextAreaRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      if (shown.cell(row, column) == current.cell(row, column)) continue;
      bytes += moveCost(current, cursor, row, column) + utf8Length(current.cell(row, column));
      cursor = {row, std::min(column + 1, ScreenColumns)};
    }
  }
  const TerminalCursor visible{current.cursor().row,
                               std::min(current.cursor().column, ScreenColumns)};
  bytes += moveCost(current, cursor, visible.row, visible.column);
  cursor = visible;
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

  // From a blank screen with the cursor unknown: the terminal's own modes and
  // its clearing are left out.
  std::size_t bytes = 0;
  quellor::ScreenGrid shown;
  quellor::TerminalCursor cursor;
  std::size_t refreshes = 0;
  for (const quellor::ScreenGrid& frame : source.frames) {
    const std::size_t cost = quellor::transitionCost(shown, frame, cursor);
    if (cost > 0) ++refreshes;
    bytes += cost;
    shown = frame;
  }
  std::printf("least conceivable %zu bytes over %zu refreshes of %zu waits, terminal modes aside\n",
              bytes, refreshes, source.frames.size());
  return 0;
}
