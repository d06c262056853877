// Replay of scripted keys for screen tests.
#include "support/scripted_keys.h"

#include <gtest/gtest.h>

namespace quellor::testing_support {

ScriptedKeys& ScriptedKeys::type(std::string_view text) {
  for (const char c : text) {
    if (c == '\n') {
      keys_.emplace_back(1, '\r');
    } else {
      keys_.emplace_back(1, c);
    }
  }
  return *this;
}

ScriptedKeys& ScriptedKeys::answer(std::string_view text) {
  type(text);
  keys_.emplace_back(1, '\r');
  return *this;
}

ScriptedKeys& ScriptedKeys::press(std::string key) {
  keys_.push_back(std::move(key));
  return *this;
}

ScriptedKeys& ScriptedKeys::thenEndInput() {
  endsInput_ = true;
  return *this;
}

ScriptedKeys& ScriptedKeys::thenStop() {
  stopsQuietly_ = true;
  return *this;
}

ScriptedKeys& ScriptedKeys::frameDueEvery(std::int64_t checks) {
  framePeriod_ = checks;
  return *this;
}

ScriptedKeys& ScriptedKeys::endInputAtCheck(std::int64_t checks) {
  stopAtCheck_ = checks;
  return *this;
}

// The counter rises before either test, so with frameDueEvery(3) questions 3, 6 and 9 answer true.
// The stop is tested first and with >=, so it wins over a frame due at the same question and
// throws again at later ones.
bool ScriptedKeys::isFrameDue() {
  ++checkCount_;
  if (stopAtCheck_ > 0 && checkCount_ >= stopAtCheck_) throw InputClosed();
  return framePeriod_ > 0 && checkCount_ % framePeriod_ == 0;
}

void ScriptedKeys::showFrame(const ScreenGrid& grid) {
  ++frameCount_;
  lastFrame_ = grid;
}

std::string ScriptedKeys::pollKey() {
  // Each poll notes its own stack address, even when no key is left, so screens opened by nested
  // calls widen stackSpread.
  const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (frame < lowestFrame_) lowestFrame_ = frame;
  if (frame > highestFrame_) highestFrame_ = frame;
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void ScriptedKeys::waitForInput(const ScreenGrid&) {
  ++waitCount_;
  // Keys still queued win over both flags, which act only once the script is used up.
  if (!keys_.empty()) return;
  if (endsInput_) throw InputClosed();
  if (stopsQuietly_) throw ScriptExhausted();
  ADD_FAILURE() << "the program waited for a key after the script ran out";
  throw ScriptExhausted();
}

std::string screenRow(std::string_view utf8) {
  std::size_t characters = 0;
  for (const char c : utf8) {
    // Continuation bytes (10xxxxxx) are skipped, so the three bytes of ┼ count as one character.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  }
  std::string row(utf8);
  // Without this test the unsigned 80 - characters would wrap round for a text longer than a row.
  if (characters < 80) row.append(80 - characters, ' ');
  return row;
}

}  // namespace quellor::testing_support
