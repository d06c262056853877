// Turns the bytes a terminal sends into the keys the screens read: Enter as 13,
// Backspace as 8, the editing and function keys as code 0 plus the PC scan
// code. Pure: it is fed bytes and told when a pause followed an escape; it owns
// no file descriptor and reads no clock.
#pragma once

#include <string>
#include <vector>

namespace quellor {

// How long the host waits after an escape byte for the rest of a sequence
// before it calls escapeTimeout(): terminals send a whole sequence at once, a
// person cannot type ESC and the next key this fast.
inline constexpr int EscapeTimeoutMilliseconds = 50;

// PC scan codes: the second character of the two-character keys.
namespace scan_code {
inline constexpr unsigned char F1 = 59;  // F1 to F10 are 59 to 68
inline constexpr unsigned char F10 = 68;
inline constexpr unsigned char Home = 71;
inline constexpr unsigned char Up = 72;
inline constexpr unsigned char PageUp = 73;
inline constexpr unsigned char Left = 75;
inline constexpr unsigned char Right = 77;
inline constexpr unsigned char End = 79;
inline constexpr unsigned char Down = 80;
inline constexpr unsigned char PageDown = 81;
inline constexpr unsigned char Insert = 82;
inline constexpr unsigned char Delete = 83;
inline constexpr unsigned char F11 = 133;
inline constexpr unsigned char F12 = 134;
}  // namespace scan_code

// The key text of a key without a character: code 0, then the scan code.
std::string scanCodeKey(unsigned char scanCode);

class KeyDecoder {
 public:
  // The keys completed by this byte, in the form pollKey returns them.
  std::vector<std::string> feed(unsigned char byte);
  // No byte came for a while: a lone ESC becomes the Escape key (27); an
  // unfinished sequence is dropped.
  std::vector<std::string> escapeTimeout();
  // True while an escape sequence has begun and not ended: the host then
  // waits only EscapeTimeoutMilliseconds for the next byte.
  bool isInsideEscapeSequence() const { return state_ != State::Ground; }

 private:
  enum class State {
    Ground,
    Escape,       // ESC seen
    ControlBody,  // ESC [ seen: parameters up to a final byte
    LinuxFKey,    // ESC [ [ seen: one letter follows (the Linux console's F1-F5)
    Ss3Body,      // ESC O seen: optional modifier digits, then a final byte
  };

  void startEscape();
  void finishSequence(char finalByte, std::vector<std::string>& keys);
  void feedGround(unsigned char byte, std::vector<std::string>& keys);
  // The byte after ESC, inside an ESC [ or ESC O sequence, inside ESC [ [.
  void feedEscape(unsigned char byte, std::vector<std::string>& keys);
  void feedSequenceBody(unsigned char byte, std::vector<std::string>& keys);
  void feedLinuxFKey(unsigned char byte, std::vector<std::string>& keys);

  State state_ = State::Ground;
  // The sequence after ESC, at most MaxSequenceLength bytes; a longer one is
  // still followed to its end, then dropped.
  std::string sequence_;
  bool isSequenceTooLong_ = false;
  // Continuation bytes still due for the UTF-8 character being skipped.
  int utf8BytesDue_ = 0;
  // A CR was the last byte: an LF right after it belongs to the same Enter.
  bool wasCarriageReturn_ = false;
};

}  // namespace quellor
