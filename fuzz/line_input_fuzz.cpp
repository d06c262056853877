// Fuzz target: Console::readLine over a random script of keys (printable and
// control characters, bytes above 127, two-character keys, Enter, Backspace,
// moments with no key waiting), from a random cursor position and prompt.
// Every line must come back as a model of the line editor and the answer
// rules says it should, and the screen must stay within its repertoire.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/code_page.h"
#include "console/console.h"
#include "console/keys_and_frames.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

constexpr unsigned char ScanCodePrefix = 0x00;
constexpr unsigned char NoKeyWaiting = 0xFE;

// Replays the script; a pause makes pollKey come back empty once, as when the
// next key has not been typed yet. The end of the script ends the input.
class FuzzedKeys : public quellor::KeysAndFrames {
 public:
  explicit FuzzedKeys(std::deque<std::string> keys) : keys_(std::move(keys)) {}
  std::string pollKey() override {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  void waitForInput(const quellor::ScreenGrid&) override {
    if (keys_.empty()) throw quellor::InputClosed();
  }

 private:
  std::deque<std::string> keys_;
};

// The answer a finished line gives, or none when it is refused: blanks
// skipped; a quoted value up to the closing quote, which only blanks may
// follow; otherwise the text before any comma (a comma refuses the line)
// without trailing blanks.
bool modelAnswer(const std::string& line, std::string& answer) {
  std::size_t i = line.find_first_not_of(' ');
  if (i == std::string::npos) {
    answer.clear();
    return true;
  }
  if (line[i] == '"') {
    const std::size_t close = line.find('"', i + 1);
    if (close == std::string::npos) {
      answer = line.substr(i + 1);
      return true;
    }
    answer = line.substr(i + 1, close - i - 1);
    return line.find_first_not_of(' ', close + 1) == std::string::npos;
  }
  if (line.find(',') != std::string::npos) return false;
  answer = line.substr(i);
  answer.erase(answer.find_last_not_of(' ') + 1);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  constexpr std::string_view Prompts[] = {
      "", "C1 in uF", "Load a previously saved data file (Y/N) [N]",
      "A prompt long enough that the question mark and the typed answer have to wrap onto the "
      "next row"};
  const std::string_view prompt = Prompts[data[0] % 4];
  const int startRow = 1 + data[1] % 24;
  const int startColumn = 1 + data[2] % 80;

  std::deque<std::string> keys;
  std::vector<std::string> expected;
  std::string line;
  for (std::size_t i = 3; i < size; ++i) {
    const unsigned char byte = data[i];
    if (byte == NoKeyWaiting) {
      keys.emplace_back();
      continue;
    }
    if (byte == ScanCodePrefix) {
      // Code 0 and a scan code: no editing meaning.
      const char scanCode = i + 1 < size ? static_cast<char>(data[++i]) : 'H';
      keys.push_back(std::string{'\0', scanCode});
      continue;
    }
    keys.emplace_back(1, static_cast<char>(byte));
    if (byte == 13) {
      std::string answer;
      if (modelAnswer(line, answer)) expected.push_back(answer);
      line.clear();
    } else if (byte == 8) {
      if (!line.empty()) line.pop_back();
    } else if (byte >= 0x20 && byte < 0x7F && line.size() < 255) {
      line += static_cast<char>(byte);
    }
  }

  FuzzedKeys source(std::move(keys));
  quellor::Console console(source);
  console.moveTo(static_cast<std::int16_t>(startRow), static_cast<std::int16_t>(startColumn));
  std::vector<std::string> answers;
  try {
    for (;;) {
      answers.push_back(console.readLine(prompt));
      check(console.cursor().column == 1);
    }
  } catch (const quellor::InputClosed&) {
  }
  check(answers == expected);

  const quellor::CursorPosition cursor = console.cursor();
  check(cursor.row >= 1 && cursor.row <= 24 && cursor.column >= 1 && cursor.column <= 81);
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) {
      check(quellor::isShowable(console.grid().cell(row, column)));
    }
  }
  for (int column = 1; column <= 80; ++column) check(console.grid().cell(25, column) == U' ');
  return 0;
}
