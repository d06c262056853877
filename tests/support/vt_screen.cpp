// The test terminal: CUP, CHA, VPA, CUU, CUD, CUF, CUB, ED 2, SGR 0, DECAWM,
// CR, LF and BS, over UTF-8 text.
#include "support/vt_screen.h"

#include <algorithm>

namespace quellor::testing_support {

VtScreen::VtScreen(int columns, int rows)
    : columns_(columns),
      rows_(rows),
      cells_(static_cast<std::size_t>(rows),
             std::u32string(static_cast<std::size_t>(columns), U' ')) {}

std::string VtScreen::rowText(int row) const {
  std::string out;
  // Rows are numbered from 1 and cells_ from 0. Code points are encoded again by size: U+2500
  // takes the three-byte branch and becomes E2 94 80.
  for (const char32_t c : cells_[static_cast<std::size_t>(row - 1)]) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void VtScreen::lineFeed() {
  if (row_ < rows_) {
    ++row_;
    return;
  }
  // On the bottom row the top row is dropped and a blank one added, so cells_ keeps its height and
  // the cursor its row.
  cells_.erase(cells_.begin());
  cells_.emplace_back(static_cast<std::size_t>(columns_), U' ');
}

void VtScreen::put(char32_t character) {
  // The wrap is put off until another character arrives. On 80 columns the 80th character leaves
  // the cursor in column 80, and the 81st goes to column 1 of the next row, so filling the bottom
  // right cell does not scroll.
  if (isWrapPending_) {
    isWrapPending_ = false;
    column_ = 1;
    lineFeed();
  }
  cells_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] = character;
  if (column_ < columns_) {
    ++column_;
  } else if (isAutowrapOn_) {
    isWrapPending_ = true;
  }
}

bool VtScreen::control(char final, const std::string& parameters) {
  // Handled ahead of the number parser, which would refuse the question mark.
  if (parameters == "?7" && (final == 'l' || final == 'h')) {
    isAutowrapOn_ = final == 'h';
    return true;
  }
  std::vector<int> numbers;
  std::string current;
  // The added semicolon closes the last number, so the list has at least one entry and at(0) below
  // cannot throw: "" gives 0, and ";7" gives 0 and 7.
  for (const char c : parameters + ';') {
    if (c == ';') {
      numbers.push_back(current.empty() ? 0 : std::stoi(current));
      current.clear();
    } else if (c >= '0' && c <= '9') {
      current += c;
    } else {
      return false;
    }
  }
  // A missing or zero parameter means 1, so ESC [H goes to row 1, column 1, and ESC [A moves up
  // one row.
  const auto count = [&](std::size_t i) {
    return i < numbers.size() && numbers[i] > 0 ? numbers[i] : 1;
  };
  // After a cursor move the next character must land where the cursor was put, not on the
  // following row.
  isWrapPending_ = false;
  switch (final) {
    case 'H':
      row_ = std::min(count(0), rows_);
      column_ = std::min(count(1), columns_);
      return true;
    case 'G':
      column_ = std::min(count(0), columns_);
      return true;
    case 'd':
      row_ = std::min(count(0), rows_);
      return true;
    case 'A':
      row_ = std::max(1, row_ - count(0));
      return true;
    case 'B':
      row_ = std::min(rows_, row_ + count(0));
      return true;
    case 'C':
      column_ = std::min(columns_, column_ + count(0));
      return true;
    case 'D':
      column_ = std::max(1, column_ - count(0));
      return true;
    case 'J':
      // A bare ESC [J parses as 0 and is refused. Clearing leaves the cursor in place.
      if (numbers.at(0) != 2) return false;
      for (std::u32string& row : cells_) std::fill(row.begin(), row.end(), U' ');
      return true;
    case 'm':
      return numbers.at(0) == 0;
    default:
      return false;
  }
}

bool VtScreen::apply(std::string_view bytes) {
  // The tail kept from the last call goes in front of the new bytes, then partial_ is emptied so
  // that it can take a new tail.
  std::string input = partial_ + std::string(bytes);
  partial_.clear();
  std::size_t i = 0;
  while (i < input.size()) {
    const auto byte = static_cast<unsigned char>(input[i]);
    if (byte == 0x1b) {
      // An unfinished sequence is not an error: it is kept, and the call succeeds.
      if (i + 1 >= input.size()) {
        partial_ = input.substr(i);
        return true;
      }
      if (input[i + 1] != '[') {
        error_ = "unknown escape at byte " + std::to_string(i);
        return false;
      }
      std::size_t end = i + 2;
      while (end < input.size() && (input[end] < 0x40 || input[end] > 0x7e)) ++end;
      if (end >= input.size()) {
        partial_ = input.substr(i);
        return true;
      }
      if (!control(input[end], input.substr(i + 2, end - i - 2))) {
        // One character longer than the text passed to control, so that the message shows the
        // final byte too.
        error_ = "unknown sequence ESC [" + input.substr(i + 2, end - i - 1);
        return false;
      }
      i = end + 1;
    } else if (byte == '\r') {
      column_ = 1;
      isWrapPending_ = false;
      ++i;
    } else if (byte == '\n') {
      lineFeed();  // no newline mode: the column stays
      isWrapPending_ = false;
      ++i;
    } else if (byte == '\b') {
      column_ = std::max(1, column_ - 1);
      isWrapPending_ = false;
      ++i;
    } else if (byte < 0x20 || byte == 0x7f) {
      error_ = "unknown control byte " + std::to_string(byte);
      return false;
    } else if (byte < 0x80) {
      put(byte);
      ++i;
    } else {
      // The lead byte gives the length; 0x80 to 0xbf cannot start a character and gives 0.
      const std::size_t length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 0;
      if (length == 0) {
        error_ = "stray UTF-8 continuation byte";
        return false;
      }
      if (i + length > input.size()) {
        partial_ = input.substr(i);
        return true;
      }
      // The mask keeps the payload of the lead byte, 0x0f for a length of 3. E2 94 80 thus builds
      // 0x2, 0x94 and at last 0x2500.
      char32_t code = byte & (0xff >> (length + 1));
      for (std::size_t k = 1; k < length; ++k) {
        code = (code << 6) | (static_cast<unsigned char>(input[i + k]) & 0x3f);
      }
      put(code);
      i += length;
    }
  }
  return true;
}

}  // namespace quellor::testing_support
