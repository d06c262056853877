// Fuzz target: random bytes fed to the KeyDecoder, with escape timeouts at
// random points. Every key must be one the screens can receive (a character
// below 128, or code 0 and a scan code the decoder's table holds), never more
// keys than bytes, and no sequence left open after a timeout. Without an ESC
// in the input, the keys must be exactly what a model of the plain bytes says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "console/key_decoder.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// A byte of 0xFF in the input stands for a pause long enough for the escape
// timeout (0xFF is never valid UTF-8, so nothing is lost by taking it).
constexpr unsigned char Pause = 0xFF;

const std::set<unsigned char> KnownScanCodes = {quellor::scan_code::Home,
                                                quellor::scan_code::Up,
                                                quellor::scan_code::PageUp,
                                                quellor::scan_code::Left,
                                                quellor::scan_code::Right,
                                                quellor::scan_code::End,
                                                quellor::scan_code::Down,
                                                quellor::scan_code::PageDown,
                                                quellor::scan_code::Insert,
                                                quellor::scan_code::Delete,
                                                quellor::scan_code::F11,
                                                quellor::scan_code::F12,
                                                59,
                                                60,
                                                61,
                                                62,
                                                63,
                                                64,
                                                65,
                                                66,
                                                67,
                                                68};

// The keys of input without ESC: CR, LF and CR LF are Enter (13), DEL and BS
// Backspace (8), other ASCII itself; a UTF-8 character is skipped whole (its
// lead byte announces its continuation bytes, and a byte that is not one ends
// it early and counts afresh); any other byte above 127 is dropped.
std::vector<std::string> plainKeys(const std::vector<unsigned char>& bytes) {
  std::vector<std::string> keys;
  int due = 0;
  bool afterCarriageReturn = false;
  for (const unsigned char byte : bytes) {
    const bool followsCarriageReturn = afterCarriageReturn;
    afterCarriageReturn = false;
    if (byte == '\n' && followsCarriageReturn) continue;
    if (due > 0) {
      if ((byte & 0xC0) == 0x80) {
        --due;
        continue;
      }
      due = 0;
    }
    if (byte == '\r' || byte == '\n') {
      keys.emplace_back(1, '\r');
      afterCarriageReturn = byte == '\r';
    } else if (byte == 127 || byte == 8) {
      keys.emplace_back(1, '\b');
    } else if (byte >= 0xF0 && byte <= 0xF7) {
      due = 3;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      due = 2;
    } else if (byte >= 0xC0 && byte <= 0xDF) {
      due = 1;
    } else if (byte < 0x80) {
      keys.emplace_back(1, static_cast<char>(byte));
    }
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quellor::KeyDecoder decoder;
  std::vector<std::string> keys;
  std::vector<unsigned char> fed;
  bool hasEscape = false;
  for (std::size_t i = 0; i < size; ++i) {
    std::vector<std::string> more;
    if (data[i] == Pause) {
      more = decoder.escapeTimeout();
      check(!decoder.isInsideEscapeSequence());
    } else {
      hasEscape = hasEscape || data[i] == 0x1B;
      fed.push_back(data[i]);
      more = decoder.feed(data[i]);
    }
    keys.insert(keys.end(), more.begin(), more.end());
  }
  const std::vector<std::string> last = decoder.escapeTimeout();
  keys.insert(keys.end(), last.begin(), last.end());
  check(!decoder.isInsideEscapeSequence());

  check(keys.size() <= fed.size());
  for (const std::string& key : keys) {
    if (key.size() == 1) {
      const auto code = static_cast<unsigned char>(key[0]);
      // NUL (Ctrl-Space) is a control key like any other.
      check(code < 0x80 && code != 127 && code != '\n');
    } else {
      check(key.size() == 2 && key[0] == '\0');
      check(KnownScanCodes.count(static_cast<unsigned char>(key[1])) == 1);
    }
  }
  // A pause means nothing outside an escape sequence.
  if (!hasEscape) check(keys == plainKeys(fed));
  return 0;
}
