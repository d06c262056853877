// Fuzz target: random bytes fed to the KeyDecoder, with escape timeouts at
// random points. Every key must be one the screens can receive (a character
// below 128, or code 0 and a scan code the decoder's table holds), never more
// keys than bytes, and no sequence left open after a timeout. Without an ESC
// in the input, the keys must be exactly what a model of the plain bytes says.
// And the same bytes, each read as the choice of one entry of a table of what
// terminals send (the escape sequences of every key the program knows, with
// and without modifiers, plain keys, lone Escapes, sequences no key has) and
// the key each must give, make a stream whose keys must be those of the
// entries in turn. The table gives the PC scan codes as numbers, apart from
// the decoder's own names for them.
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

// What one entry of a stream sends and the keys it must give; a lone Escape
// is followed by the pause that ends it.
struct Sent {
  std::string bytes;
  std::vector<std::string> keys;
  bool isPausedAfter = false;
};

std::string scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

// PC scan codes: Home 71, Up 72, PgUp 73, Left 75, Right 77, End 79, Down 80,
// PgDn 81, Ins 82, Del 83, F1 to F10 59 to 68, F11 133, F12 134.
const std::vector<Sent> SentByTerminals = {
    {"\x1b[A", {scan(72)}},
    {"\x1bOA", {scan(72)}},
    {"\x1b[B", {scan(80)}},
    {"\x1bOB", {scan(80)}},
    {"\x1b[C", {scan(77)}},
    {"\x1bOC", {scan(77)}},
    {"\x1b[D", {scan(75)}},
    {"\x1bOD", {scan(75)}},
    {"\x1b[1;5A", {scan(72)}},
    {"\x1b[1;2B", {scan(80)}},
    {"\x1b[a", {scan(72)}},
    {"\x1bOb", {scan(80)}},
    {"\x1b[c", {scan(77)}},
    {"\x1bOd", {scan(75)}},
    {"\x1b[H", {scan(71)}},
    {"\x1bOH", {scan(71)}},
    {"\x1b[1~", {scan(71)}},
    {"\x1b[7~", {scan(71)}},
    {"\x1b[F", {scan(79)}},
    {"\x1bOF", {scan(79)}},
    {"\x1b[4~", {scan(79)}},
    {"\x1b[8~", {scan(79)}},
    {"\x1b[2~", {scan(82)}},
    {"\x1b[3~", {scan(83)}},
    {"\x1b[3;5~", {scan(83)}},
    {"\x1b[5~", {scan(73)}},
    {"\x1b[6~", {scan(81)}},
    {"\x1b[5^", {scan(73)}},
    {"\x1b[6$", {scan(81)}},
    {"\x1bOP", {scan(59)}},
    {"\x1bOQ", {scan(60)}},
    {"\x1bOR", {scan(61)}},
    {"\x1bOS", {scan(62)}},
    {"\x1b[1;2P", {scan(59)}},
    {"\x1bO5S", {scan(62)}},
    {"\x1b[11~", {scan(59)}},
    {"\x1b[14~", {scan(62)}},
    {"\x1b[[A", {scan(59)}},
    {"\x1b[[E", {scan(63)}},
    {"\x1b[15~", {scan(63)}},
    {"\x1b[17~", {scan(64)}},
    {"\x1b[18~", {scan(65)}},
    {"\x1b[19~", {scan(66)}},
    {"\x1b[20~", {scan(67)}},
    {"\x1b[21~", {scan(68)}},
    {"\x1b[23~", {scan(133)}},
    {"\x1b[24~", {scan(134)}},
    {"\x1b[24;2~", {scan(134)}},
    // Sequences of no key the program knows, and Alt with a letter: nothing.
    {"\x1b[99~", {}},
    {"\x1b[Z", {}},
    {"\x1bx", {}},
    {"\x1b[16~", {}},
    {"\x1b[?1;2c", {}},
    // Plain keys.
    {"a", {"a"}},
    {"Q", {"Q"}},
    {"7", {"7"}},
    {" ", {" "}},
    {".", {"."}},
    {"\x01", {"\x01"}},
    {"\r", {"\r"}},
    {"\r\n", {"\r"}},
    {"\x7f", {"\b"}},
    {"\b", {"\b"}},
    {"\t", {"\t"}},
    // Characters beyond ASCII are skipped whole.
    {"\xc3\xa9", {}},
    {"\xe2\x82\xac", {}},
    {"\xf0\x9f\x94\x8c", {}},
    // Escape alone, and twice, each ended by the pause.
    {"\x1b", {"\x1b"}, true},
    {"\x1b\x1b", {"\x1b", "\x1b"}, true},
};

// The stream of entries the bytes choose, decoded: its keys must be theirs.
void checkSentStream(const std::uint8_t* data, std::size_t size) {
  quellor::KeyDecoder decoder;
  std::vector<std::string> keys;
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < size; ++i) {
    const Sent& sent = SentByTerminals[data[i] % SentByTerminals.size()];
    for (const char byte : sent.bytes) {
      const std::vector<std::string> more = decoder.feed(static_cast<unsigned char>(byte));
      keys.insert(keys.end(), more.begin(), more.end());
    }
    if (sent.isPausedAfter) {
      const std::vector<std::string> more = decoder.escapeTimeout();
      keys.insert(keys.end(), more.begin(), more.end());
    }
    check(!decoder.isInsideEscapeSequence());
    expected.insert(expected.end(), sent.keys.begin(), sent.keys.end());
  }
  check(keys == expected);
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
  checkSentStream(data, size);
  return 0;
}
