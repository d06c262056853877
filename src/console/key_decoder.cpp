// Key decoding: a small state machine over the bytes of the terminal and one
// table that folds the escape sequences of the common terminals into PC keys.
#include "console/key_decoder.h"

#include <array>
#include <string_view>

namespace quellor {

namespace {

constexpr unsigned char EscapeByte = 0x1B;
constexpr std::size_t MaxSequenceLength = 16;

struct EscapeSequence {
  std::string_view afterEscape;  // the sequence without its ESC, modifiers removed
  unsigned char scanCode;
};

// Every sequence that means a key the program knows. A sequence is looked up
// after its modifier parameter (Shift, Ctrl, Alt: the ";2" of ESC [ 1 ; 2 A,
// the digit of ESC O 2 P) is removed, so a modified key counts as the key.
constexpr auto EscapeSequences = std::to_array<EscapeSequence>({
    // Cursor keys: ESC [ in normal cursor mode, ESC O in application mode.
    {"[A", scan_code::Up},
    {"OA", scan_code::Up},
    {"[B", scan_code::Down},
    {"OB", scan_code::Down},
    {"[C", scan_code::Right},
    {"OC", scan_code::Right},
    {"[D", scan_code::Left},
    {"OD", scan_code::Left},
    // rxvt: Shift+cursor as ESC [ a..d, Ctrl+cursor as ESC O a..d.
    {"[a", scan_code::Up},
    {"Oa", scan_code::Up},
    {"[b", scan_code::Down},
    {"Ob", scan_code::Down},
    {"[c", scan_code::Right},
    {"Oc", scan_code::Right},
    {"[d", scan_code::Left},
    {"Od", scan_code::Left},
    // Home and End: xterm ESC [ H / F and ESC O H / F; VT220, Linux console
    // and PuTTY ESC [ 1 ~ / 4 ~; rxvt ESC [ 7 ~ / 8 ~.
    {"[H", scan_code::Home},
    {"OH", scan_code::Home},
    {"[1~", scan_code::Home},
    {"[7~", scan_code::Home},
    {"[F", scan_code::End},
    {"OF", scan_code::End},
    {"[4~", scan_code::End},
    {"[8~", scan_code::End},
    // The editing keys, numbered as on the VT220.
    {"[2~", scan_code::Insert},
    {"[3~", scan_code::Delete},
    {"[5~", scan_code::PageUp},
    {"[6~", scan_code::PageDown},
    // F1-F4: VT100 ESC O P..S (xterm, tmux); xterm with a modifier sends
    // ESC [ 1 ; m P..S, which folds to ESC [ P..S; rxvt and PuTTY ESC [ 11..14 ~.
    {"OP", scan_code::F1},
    {"OQ", scan_code::F1 + 1},
    {"OR", scan_code::F1 + 2},
    {"OS", scan_code::F1 + 3},
    {"[P", scan_code::F1},
    {"[Q", scan_code::F1 + 1},
    {"[R", scan_code::F1 + 2},
    {"[S", scan_code::F1 + 3},
    {"[11~", scan_code::F1},
    {"[12~", scan_code::F1 + 1},
    {"[13~", scan_code::F1 + 2},
    {"[14~", scan_code::F1 + 3},
    // The Linux console's F1-F5: ESC [ [ A..E.
    {"[[A", scan_code::F1},
    {"[[B", scan_code::F1 + 1},
    {"[[C", scan_code::F1 + 2},
    {"[[D", scan_code::F1 + 3},
    {"[[E", scan_code::F1 + 4},
    // F5-F12 everywhere else: ESC [ n ~, the numbers skipping 16 and 22 as on
    // the VT220.
    {"[15~", scan_code::F1 + 4},
    {"[17~", scan_code::F1 + 5},
    {"[18~", scan_code::F1 + 6},
    {"[19~", scan_code::F1 + 7},
    {"[20~", scan_code::F1 + 8},
    {"[21~", scan_code::F10},
    {"[23~", scan_code::F11},
    {"[24~", scan_code::F12},
});

bool isParameterByte(unsigned char byte) { return byte >= 0x30 && byte <= 0x3F; }
bool isIntermediateByte(unsigned char byte) { return byte >= 0x20 && byte <= 0x2F; }
bool isFinalByte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

// The sequence as the table spells it: a modifier parameter removed, and the
// rxvt modifier finals ($ for Shift, ^ for Ctrl, @ for both) read as ~.
std::string canonicalSequence(const std::string& afterEscape, char finalByte) {
  if (afterEscape.rfind("[[", 0) == 0) return afterEscape + finalByte;
  if (afterEscape[0] == 'O') return std::string("O") + finalByte;  // ESC O digits are modifiers
  std::string parameters = afterEscape.substr(1);
  if (const std::size_t semicolon = parameters.find(';'); semicolon != std::string::npos) {
    parameters.resize(semicolon);
  }
  char canonicalFinal = finalByte;
  const bool isNumbered = !parameters.empty();
  if (isNumbered && (finalByte == '$' || finalByte == '^' || finalByte == '@'))
    canonicalFinal = '~';
  if (canonicalFinal != '~' && parameters == "1") parameters.clear();
  return "[" + parameters + canonicalFinal;
}

}  // namespace

std::string scanCodeKey(unsigned char scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

void KeyDecoder::startEscape() {
  state_ = State::Escape;
  sequence_.clear();
  isSequenceTooLong_ = false;
}

void KeyDecoder::finishSequence(char finalByte, std::vector<std::string>& keys) {
  state_ = State::Ground;
  if (isSequenceTooLong_) return;
  const std::string canonical = canonicalSequence(sequence_, finalByte);
  for (const EscapeSequence& entry : EscapeSequences) {
    if (entry.afterEscape == canonical) {
      keys.push_back(scanCodeKey(entry.scanCode));
      return;
    }
  }
  // Unknown: dropped whole, so none of its letters reaches a prompt.
}

void KeyDecoder::feedGround(unsigned char byte, std::vector<std::string>& keys) {
  if (utf8BytesDue_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      --utf8BytesDue_;
      return;
    }
    utf8BytesDue_ = 0;  // a broken character: the byte starts afresh
  }
  if (byte == EscapeByte) {
    startEscape();
  } else if (byte == '\r') {
    keys.emplace_back(1, '\r');
    wasCarriageReturn_ = true;
  } else if (byte == '\n') {
    keys.emplace_back(1, '\r');
  } else if (byte == 127 || byte == 8) {
    // Backspace sends DEL on most terminals and BS on some.
    keys.emplace_back(1, '\b');
  } else if (byte >= 0xC0 && byte <= 0xF7) {
    // Answers are ASCII: a typed non-ASCII character is skipped whole.
    utf8BytesDue_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
  } else if (byte >= 0x80) {
    // A stray continuation byte, or no UTF-8 at all: dropped.
  } else {
    keys.emplace_back(1, static_cast<char>(byte));
  }
}

void KeyDecoder::feedEscape(unsigned char byte, std::vector<std::string>& keys) {
  if (byte == '[') {
    state_ = State::ControlBody;
    sequence_ = "[";
  } else if (byte == 'O') {
    state_ = State::Ss3Body;
    sequence_ = "O";
  } else if (byte == EscapeByte) {
    keys.emplace_back(1, '\x1b');  // ESC ESC: the first was a lone Escape
    startEscape();
  } else if (byte >= 0x20 && byte < 0x7F) {
    state_ = State::Ground;  // Alt with a letter: no meaning here, dropped
  } else {
    // Escape, then a control key or a non-ASCII byte typed quickly after it.
    keys.emplace_back(1, '\x1b');
    state_ = State::Ground;
    feedGround(byte, keys);
  }
}

void KeyDecoder::feedSequenceBody(unsigned char byte, std::vector<std::string>& keys) {
  if (state_ == State::ControlBody && sequence_ == "[" && byte == '[') {
    state_ = State::LinuxFKey;
    sequence_ = "[[";
  } else if (isParameterByte(byte) || (isIntermediateByte(byte) && byte != '$')) {
    if (sequence_.size() < MaxSequenceLength) {
      sequence_ += static_cast<char>(byte);
    } else {
      isSequenceTooLong_ = true;
    }
  } else if (isFinalByte(byte) || byte == '$') {
    // rxvt ends its Shift sequences with '$', below the final bytes.
    finishSequence(static_cast<char>(byte), keys);
  } else if (byte == EscapeByte) {
    startEscape();  // the unfinished sequence is dropped
  } else {
    // A control byte breaks off the sequence and keeps its own meaning.
    state_ = State::Ground;
    feedGround(byte, keys);
  }
}

void KeyDecoder::feedLinuxFKey(unsigned char byte, std::vector<std::string>& keys) {
  if (isFinalByte(byte)) {
    finishSequence(static_cast<char>(byte), keys);
  } else if (byte == EscapeByte) {
    startEscape();
  } else {
    state_ = State::Ground;
    feedGround(byte, keys);
  }
}

std::vector<std::string> KeyDecoder::feed(unsigned char byte) {
  std::vector<std::string> keys;
  const bool followsCarriageReturn = wasCarriageReturn_;
  wasCarriageReturn_ = false;
  switch (state_) {
    case State::Ground:
      // CR LF is one Enter (a pasted or piped DOS line end).
      if (byte == '\n' && followsCarriageReturn) break;
      feedGround(byte, keys);
      break;
    case State::Escape:
      feedEscape(byte, keys);
      break;
    case State::ControlBody:
    case State::Ss3Body:
      feedSequenceBody(byte, keys);
      break;
    case State::LinuxFKey:
      feedLinuxFKey(byte, keys);
      break;
  }
  return keys;
}

std::vector<std::string> KeyDecoder::escapeTimeout() {
  std::vector<std::string> keys;
  if (state_ == State::Escape) keys.emplace_back(1, '\x1b');
  state_ = State::Ground;
  return keys;
}

}  // namespace quellor
