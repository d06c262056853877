// A small terminal of the test's own: it applies the bytes the host sends
// (the VT sequences the host uses, and a few more) to a grid of code points,
// so a test can see what a real terminal would show after any frame. It
// rejects what it does not know rather than guessing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quellor::testing_support {

class VtScreen {
 public:
  VtScreen(int columns, int rows);
  // False, with `error()` saying why, at a byte sequence it does not know.
  bool apply(std::string_view bytes);
  const std::string& error() const { return error_; }
  // A row (1-based) as UTF-8 with its trailing blanks cut.
  std::string rowText(int row) const;
  int cursorRow() const { return row_; }        // 1-based
  int cursorColumn() const { return column_; }  // 1-based
  bool isAutowrapOn() const { return isAutowrapOn_; }

 private:
  void put(char32_t character);
  void lineFeed();
  bool control(char final, const std::string& parameters);

  int columns_;
  int rows_;
  std::vector<std::u32string> cells_;
  int row_ = 1;
  int column_ = 1;
  bool isAutowrapOn_ = true;
  bool isWrapPending_ = false;
  std::string error_;
  // A sequence or UTF-8 character cut between two calls of apply.
  std::string partial_;
};

}  // namespace quellor::testing_support
