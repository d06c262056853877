// Character output, line input and key polling over the in-memory screen.
#include "console/console.h"

#include <cassert>
#include <cctype>

#include "console/code_page.h"

namespace quellor {

void Console::clearScreen() { grid_.clear(); }

void Console::moveTo(std::int16_t row, std::int16_t column) { grid_.moveTo(row, column); }

void Console::putCells(std::u32string_view cells) {
  for (const char32_t c : cells) grid_.putChar(c);
}

void Console::write(std::string_view text) {
  const std::u32string cells = decodeScreenText(text);
  // Item fit: an item that does not fit in the rest of the row starts on the
  // next one, unless it already starts in column 1 (then it simply wraps).
  const auto length = static_cast<int>(cells.size());
  const int column = grid_.cursor().column;
  if (column != 1 && PendingBreakColumn - column < length) grid_.newLine();
  putCells(cells);
}

void Console::writeLine(std::string_view text) {
  write(text);
  newLine();
}

void Console::newLine() { grid_.newLine(); }

void Console::writeCharacters(std::string_view text) { putCells(decodeScreenText(text)); }

std::string Console::pollKey() {
  std::string key = keys_.pollKey();
  if (key.size() == 1 && key[0] == EnterKey) keys_.answerTaken(grid_);
  return key;
}

void Console::waitAnyKey() {
  // Whatever the key, it answers the wait.
  while (keys_.pollKey().empty()) waitForInput();
  keys_.answerTaken(grid_);
}

void Console::eraseLastEcho() {
  CursorPosition at = grid_.cursor();
  if (at.column > 1) {
    // Also covers the pending break: the last echo is in column 80.
    at.column -= 1;
  } else if (at.row > 1) {
    at.row -= 1;
    at.column = ScreenColumns;
  } else {
    return;
  }
  grid_.moveTo(at.row, at.column);
  grid_.putChar(U' ');
  grid_.moveTo(at.row, at.column);
}

std::string Console::readRawLine() {
  std::string line;
  for (;;) {
    const std::string key = pollKey();
    if (key.empty()) {
      waitForInput();
      continue;
    }
    if (key.size() != 1) continue;  // arrows, function keys: no editing meaning here
    const char c = key[0];
    if (c == EnterKey) break;
    if (c == BackspaceKey) {
      if (!line.empty()) {
        line.pop_back();
        eraseLastEcho();
      }
      continue;
    }
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code >= 0x7F) continue;
    if (line.size() >= MaxInputLineLength) continue;
    line += c;
    grid_.putChar(static_cast<char32_t>(code));
  }
  grid_.newLine();
  return line;
}

ParsedLine parseInputLine(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\n')) ++i;
  ParsedLine parsed;
  if (i < line.size() && line[i] == '"') {
    const std::size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) {
      parsed.value = std::string(line.substr(i + 1));
      return parsed;
    }
    parsed.value = std::string(line.substr(i + 1, close - i - 1));
    for (std::size_t k = close + 1; k < line.size(); ++k) {
      if (line[k] != ' ') parsed.isAccepted = false;
    }
    return parsed;
  }
  const std::size_t comma = line.find(',', i);
  std::string_view value =
      line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  parsed.value = std::string(value);
  parsed.isAccepted = comma == std::string_view::npos;
  return parsed;
}

std::string firstCapital(std::string_view answer) {
  if (answer.empty()) return {};
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(answer[0]))));
}

void clearRows(Console& console, std::int16_t first, std::int16_t last) {
  assert(last < TextAreaRows);
  console.moveTo(first, 1);
  for (std::int16_t row = first; row <= last; ++row) console.writeLine(BlankLine);
}

void blankRow(Console& console, std::int16_t row, BlankReach reach) {
  console.moveTo(row, 1);
  console.write(BlankLine);
  // The 80th blank leaves a line break pending, which the next moveTo drops.
  if (reach == BlankReach::WholeRow) console.write(" ");
}

void blankRows(Console& console, std::int16_t first, std::int16_t last, BlankReach reach) {
  for (std::int16_t row = first; row <= last; ++row) blankRow(console, row, reach);
}

std::string Console::readLine(std::string_view prompt) {
  for (;;) {
    writeCharacters(prompt);
    writeCharacters("? ");
    const ParsedLine parsed = parseInputLine(readRawLine());
    if (parsed.isAccepted) return parsed.value;
    // The refused line stays visible with a blank row under it.
    grid_.newLine();
    writeCharacters("Redo from start");
    grid_.newLine();
  }
}

}  // namespace quellor
