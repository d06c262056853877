// quellor-screens: the terminal program's screens for a list of keys, as the
// browser tests compare them with the page. Each line of standard input is
// one key press, its bytes in hexadecimal ("0d" Enter, "1b5b41" Up); the
// screen at every wait for a key, before the first key and after each one,
// goes to standard output as one JSON line: the 24 rows without trailing
// blanks and the cursor as the terminal shows it. The run's files go to the
// working folder. With --charconv N it prints instead the native conversions
// of N test values (see charconv_values.h), one per line. Each screen also
// gives "ms", the time from the key press read to that wait.
#include <chrono>
#include <cstdio>
#include <deque>
#include <iostream>
#include <string>
#include <vector>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "console/keys_and_frames.h"
#include "web/charconv_values.h"

namespace {

std::string jsonString(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + '"';
}

std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The time from the last key press read to this wait: the work the press
// started, for the browser tests to hold the page's time against.
std::chrono::steady_clock::time_point lastPressAt = std::chrono::steady_clock::now();

void printScreen(const quellor::ScreenGrid& grid) {
  const double workMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - lastPressAt)
          .count();
  std::string line = "{\"rows\":[";
  for (int row = 1; row <= quellor::TextAreaRows; ++row) {
    if (row > 1) line += ',';
    line += jsonString(withoutTrailingBlanks(grid.rowText(row)));
  }
  // A pending break leaves the terminal's cursor on column 80.
  const quellor::CursorPosition cursor = grid.cursor();
  const int column =
      cursor.column > quellor::ScreenColumns ? quellor::ScreenColumns : cursor.column;
  line += "],\"cursor\":[" + std::to_string(cursor.row) + ',' + std::to_string(column) +
          "],\"ms\":" + std::to_string(workMilliseconds) + "}";
  std::cout << line << '\n' << std::flush;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One key press of standard input per wait, through the terminal's decoder;
// the pause after a press ends a lone ESC as a terminal's pause does.
class OneKeyPressPerWait : public quellor::KeysAndFrames {
 public:
  std::string pollKey() override {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }

  void waitForInput(const quellor::ScreenGrid& grid) override {
    while (keys_.empty()) {
      printScreen(grid);
      std::string line;
      if (!std::getline(std::cin, line)) throw quellor::InputClosed();
      lastPressAt = std::chrono::steady_clock::now();
      for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
        const int high = hexValue(line[i]);
        const int low = hexValue(line[i + 1]);
        if (high < 0 || low < 0) break;
        add(decoder_.feed(static_cast<unsigned char>(high * 16 + low)));
      }
      if (decoder_.isInsideEscapeSequence()) add(decoder_.escapeTimeout());
    }
  }

 private:
  // Ctrl-L repaints at a terminal and is no key for the screens.
  void add(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      if (key != "\x0c") keys_.push_back(key);
    }
  }

  quellor::KeyDecoder decoder_;
  std::deque<std::string> keys_;
};

}  // namespace

int main(int argumentCount, char** arguments) {
  if (argumentCount == 3 && std::string(arguments[1]) == "--charconv") {
    quellor::charconv_values::printConversions(std::stoi(arguments[2]));
    return 0;
  }
  OneKeyPressPerWait keys;
  quellor::Console console(keys);
  quellor::DesignState state;
  try {
    quellor::runProgram(state, console);
  } catch (const quellor::InputClosed&) {
  }
  // The last screen, which stays after the run.
  printScreen(console.grid());
  return 0;
}
