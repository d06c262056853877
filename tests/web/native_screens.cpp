// quellor-screens: the terminal program's screens for a list of keys, as the
// browser tests compare them with the page. Each line of standard input is
// one key press, its bytes in hexadecimal ("0d" Enter, "1b5b41" Up); the
// screen at every wait for a key, before the first key and after each one,
// goes to standard output as one JSON line: the 24 rows without trailing
// blanks and the cursor as the terminal shows it. The run's files go to the
// working folder. With --charconv N it prints instead the native conversions
// of N test values (see charconv_values.h), one per line. With --plots it
// prints no screens but, after the run, one JSON line of the plots (SVG) of
// the charts computed for the run's last design, as the page draws them.
#include <cstdio>
#include <deque>
#include <iostream>
#include <string>
#include <vector>

#include "app/design_state.h"
#include "app/design_views.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "console/keys_and_frames.h"
#include "oscillator/circuit_waveforms.h"
#include "plot/chart_svg.h"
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

bool isScreenPrinted = true;

void printScreen(const quellor::ScreenGrid& grid) {
  if (!isScreenPrinted) return;
  std::string line = "{\"rows\":[";
  for (int row = 1; row <= quellor::TextAreaRows; ++row) {
    if (row > 1) line += ',';
    line += jsonString(withoutTrailingBlanks(grid.rowText(row)));
  }
  // A pending break leaves the terminal's cursor on column 80.
  const quellor::CursorPosition cursor = grid.cursor();
  const int column =
      cursor.column > quellor::ScreenColumns ? quellor::ScreenColumns : cursor.column;
  line += "],\"cursor\":[" + std::to_string(cursor.row) + ',' + std::to_string(column) + "]}";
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
  const bool isPlotPrinted = argumentCount == 2 && std::string(arguments[1]) == "--plots";
  isScreenPrinted = !isPlotPrinted;
  OneKeyPressPerWait keys;
  quellor::Console console(keys);
  quellor::DesignState state;
  try {
    quellor::runProgram(state, console);
  } catch (const quellor::InputClosed&) {
  }
  if (isPlotPrinted) {
    const bool isExact = quellor::exactCircuitInForce(state) != nullptr;
    std::string line = "{";
    const auto add = [&line](const char* name, const std::string& svg) {
      if (line.size() > 1) line += ',';
      line += jsonString(name) + ':' + jsonString(svg);
    };
    if (state.timeTable.usefulPeak != 0) {
      add("vind", quellor::timeChartSvg(state.timeTable, quellor::TimeChartKind::Vind, isExact));
    }
    if (state.timeTable.vc2Peak != 0) {
      add("vc2", quellor::timeChartSvg(state.timeTable, quellor::TimeChartKind::Vc2, isExact));
    }
    if (state.spectrum.spectrumMax > 0) {
      add("spectrum", quellor::spectrumSvg(state.spectrum,
                                           quellor::modeFrequencies(quellor::circuitWaveforms(
                                               state.oscillator, state.isExactCircuitInForce)),
                                           isExact));
    }
    std::cout << line << "}\n";
    return 0;
  }
  // The last screen, which stays after the run.
  printScreen(console.grid());
  return 0;
}
