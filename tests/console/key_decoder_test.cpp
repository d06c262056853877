// Key decoding: what each byte sequence a terminal sends becomes.
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quellor {
namespace {

using Keys = std::vector<std::string>;

Keys feedAll(KeyDecoder& decoder, const std::string& bytes) {
  Keys keys;
  for (const char c : bytes) {
    for (std::string& key : decoder.feed(static_cast<unsigned char>(c))) keys.push_back(key);
  }
  return keys;
}

// Feeds the bytes, then lets the escape timeout pass, as the host does when
// no further byte arrives.
Keys decode(const std::string& bytes) {
  KeyDecoder decoder;
  Keys keys = feedAll(decoder, bytes);
  for (std::string& key : decoder.escapeTimeout()) keys.push_back(key);
  return keys;
}

const std::string Enter = "\r";
const std::string Backspace = "\b";
const std::string Escape = "\x1b";
std::string scan(unsigned char code) { return scanCodeKey(code); }

struct DecodeCase {
  std::string bytes;
  Keys expected;
};

TEST(KeyDecoder, MapsTerminalBytesToKeys) {
  const std::vector<DecodeCase> cases = {
      // Ordinary and control keys pass as they are.
      {"a", {"a"}},
      {"Q", {"Q"}},
      {" ", {" "}},
      {"\t", {"\t"}},
      {"\x03", {"\x03"}},
      {std::string(1, '\0'), {std::string(1, '\0')}},
      // Enter in every form the terminals and pipes send.
      {"\r", {Enter}},
      {"\n", {Enter}},
      {"\r\n", {Enter}},
      {"\r\r", {Enter, Enter}},
      {"\n\n", {Enter, Enter}},
      {"\n\r", {Enter, Enter}},
      {"\r\n\r\n", {Enter, Enter}},
      {"1\r\n2", {"1", Enter, "2"}},
      // Backspace as DEL or BS.
      {"\x7f", {Backspace}},
      {"\b", {Backspace}},
      // Cursor keys, normal and application mode, with and without modifiers.
      {"\x1b[A", {scan(scan_code::Up)}},
      {"\x1bOA", {scan(scan_code::Up)}},
      {"\x1b[B", {scan(scan_code::Down)}},
      {"\x1bOB", {scan(scan_code::Down)}},
      {"\x1b[C", {scan(scan_code::Right)}},
      {"\x1bOC", {scan(scan_code::Right)}},
      {"\x1b[D", {scan(scan_code::Left)}},
      {"\x1bOD", {scan(scan_code::Left)}},
      {"\x1b[1;5A", {scan(scan_code::Up)}},  // xterm Ctrl+Up
      {"\x1b[a", {scan(scan_code::Up)}},     // rxvt Shift+Up
      {"\x1bOd", {scan(scan_code::Left)}},   // rxvt Ctrl+Left
      // Home and End in the xterm, VT220 and rxvt forms.
      {"\x1b[H", {scan(scan_code::Home)}},
      {"\x1bOH", {scan(scan_code::Home)}},
      {"\x1b[1~", {scan(scan_code::Home)}},
      {"\x1b[7~", {scan(scan_code::Home)}},
      {"\x1b[7$", {scan(scan_code::Home)}},  // rxvt Shift+Home
      {"\x1b[F", {scan(scan_code::End)}},
      {"\x1bOF", {scan(scan_code::End)}},
      {"\x1b[4~", {scan(scan_code::End)}},
      {"\x1b[8~", {scan(scan_code::End)}},
      {"\x1b[8^", {scan(scan_code::End)}},  // rxvt Ctrl+End
      // Editing keys.
      {"\x1b[2~", {scan(scan_code::Insert)}},
      {"\x1b[3~", {scan(scan_code::Delete)}},
      {"\x1b[3;2~", {scan(scan_code::Delete)}},  // xterm Shift+Delete
      {"\x1b[5~", {scan(scan_code::PageUp)}},
      {"\x1b[6~", {scan(scan_code::PageDown)}},
      // Function keys in the VT100, xterm, rxvt and Linux console forms.
      {"\x1bOP", {scan(59)}},
      {"\x1bOQ", {scan(60)}},
      {"\x1bOR", {scan(61)}},
      {"\x1bOS", {scan(62)}},
      {"\x1b[1;2P", {scan(59)}},  // xterm Shift+F1
      {"\x1bO2Q", {scan(60)}},    // older xterm Shift+F2
      {"\x1b[11~", {scan(59)}},
      {"\x1b[12~", {scan(60)}},
      {"\x1b[13~", {scan(61)}},
      {"\x1b[14~", {scan(62)}},
      {"\x1b[[A", {scan(59)}},
      {"\x1b[[E", {scan(63)}},
      {"\x1b[15~", {scan(63)}},
      {"\x1b[17~", {scan(64)}},
      {"\x1b[18~", {scan(65)}},
      {"\x1b[19~", {scan(66)}},
      {"\x1b[20~", {scan(67)}},
      {"\x1b[21~", {scan(68)}},
      {"\x1b[23~", {scan(scan_code::F11)}},
      {"\x1b[24~", {scan(scan_code::F12)}},
      // Keys in a row keep their order.
      {"\x1b[Ax\x1b[B", {scan(scan_code::Up), "x", scan(scan_code::Down)}},
      // Unknown sequences vanish whole, whatever letters they hold.
      {"\x1b[99~", {}},
      {"\x1b[E", {}},  // keypad 5
      {"\x1b[1;5Z", {}},
      {"\x1b[200~y", {"y"}},
      {"\x1bOx", {}},
      {"\x1b[[Z", {}},
      {"\x1b[" + std::string(40, '1') + "~z", {"z"}},  // longer than any known one
      {"\x1bq", {}},                                   // Alt+q
      // An unfinished sequence is dropped at the timeout.
      {"\x1b[", {}},
      {"\x1b[1;", {}},
      {"\x1bO", {}},
      // A control byte breaks off a sequence and keeps its own meaning.
      {"\x1b[1\r", {Enter}},
      {"\x1b[\x7f", {Backspace}},
      // Escape: alone, twice, and right before another key's sequence.
      {"\x1b", {Escape}},
      {"\x1b\x1b", {Escape, Escape}},
      {"\x1b\x1b[A", {Escape, scan(scan_code::Up)}},
      {"\x1b\r", {Escape, Enter}},
      // Non-ASCII characters are skipped whole: two, three and four bytes
      // (octal escapes here, as they end after three digits).
      {"\303\251", {}},
      {"a\303\251b", {"a", "b"}},
      {"\342\202\2541", {"1"}},
      {"\360\237\230\2002", {"2"}},
      // Broken UTF-8 drops only the broken bytes.
      {"\200a", {"a"}},
      {"\377a", {"a"}},
      {"\342\202a", {"a"}},
      {"\xc3\r", {Enter}},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(decode(c.bytes), c.expected) << "bytes: " << ::testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoder, LoneEscapeWaitsForTheTimeout) {
  KeyDecoder decoder;
  // Before the timeout, what follows the ESC completes a sequence.
  EXPECT_EQ(feedAll(decoder, "\x1b[A"), Keys{scanCodeKey(scan_code::Up)});
  EXPECT_TRUE(decoder.feed(0x1b).empty());
  // Before the timeout the ESC may still start a sequence.
  EXPECT_TRUE(decoder.isInsideEscapeSequence());
  EXPECT_EQ(decoder.escapeTimeout(), Keys{Escape});
  EXPECT_FALSE(decoder.isInsideEscapeSequence());
  // After it, the next '[' and 'A' are plain keys again.
  EXPECT_EQ(feedAll(decoder, "[A"), (Keys{"[", "A"}));
  // A timeout with nothing pending gives nothing.
  EXPECT_TRUE(decoder.escapeTimeout().empty());
}

TEST(KeyDecoder, SequenceSplitByteByByteGivesOneKey) {
  for (const std::string bytes : {"\x1b[A", "\x1b[21~", "\x1bOP", "\x1b[[C", "\x1b[1;5D"}) {
    KeyDecoder decoder;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
      EXPECT_TRUE(decoder.feed(static_cast<unsigned char>(bytes[i])).empty()) << bytes;
      EXPECT_TRUE(decoder.isInsideEscapeSequence()) << bytes;
    }
    EXPECT_EQ(decoder.feed(static_cast<unsigned char>(bytes.back())).size(), 1u) << bytes;
    EXPECT_FALSE(decoder.isInsideEscapeSequence()) << bytes;
  }
}

TEST(KeyDecoder, LineFeedAfterCarriageReturnInAnEarlierReadIsStillOneEnter) {
  // A CR LF split across two reads of a pipe must not give a second Enter.
  KeyDecoder decoder;
  EXPECT_EQ(decoder.feed('\r'), Keys{Enter});
  EXPECT_TRUE(decoder.feed('\n').empty());
  EXPECT_EQ(decoder.feed('\n'), Keys{Enter});
}

}  // namespace
}  // namespace quellor
