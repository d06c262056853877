// A host that replays a script of keys, for tests. It never blocks: when the
// script runs out the test fails at once, unless the test asked for the end of
// input, which then ends the run as it does at a real terminal.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/keys_and_frames.h"

namespace quellor::testing_support {

class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

class ScriptedKeys : public KeysAndFrames {
 public:
  // Each character is one key; '\n' is typed as Enter (13), '\b' as Backspace.
  ScriptedKeys& type(std::string_view text);
  // "text" then Enter.
  ScriptedKeys& answer(std::string_view text);
  // One key as the host delivers it (for example "\0H" for Up).
  ScriptedKeys& press(std::string key);
  // When the script runs out, end the input instead of failing the test.
  ScriptedKeys& thenEndInput();
  // When the script runs out, stop the code under test with ScriptExhausted
  // without failing: for looking at a screen while it waits for a key.
  ScriptedKeys& thenStop();
  // Long work gets a frame due at every `checks`-th question (never, unless
  // asked), and InputClosed at question number `checks` when asked to stop.
  ScriptedKeys& frameDueEvery(std::int64_t checks);
  ScriptedKeys& endInputAtCheck(std::int64_t checks);

  std::string pollKey() override;
  void waitForInput(const ScreenGrid& grid) override;
  bool isFrameDue() override;
  void showFrame(const ScreenGrid& grid) override;

  bool isEmpty() const { return keys_.empty(); }
  // How far the stack has grown between the shallowest and the deepest call
  // of pollKey so far, in bytes: constant when screens do not nest.
  std::size_t stackSpread() const { return highestFrame_ - lowestFrame_; }
  std::size_t waitCount() const { return waitCount_; }
  std::int64_t checkCount() const { return checkCount_; }
  std::int64_t frameCount() const { return frameCount_; }
  // The grid of the last frame shown by long work.
  const ScreenGrid& lastFrame() const { return lastFrame_; }

 private:
  std::deque<std::string> keys_;
  bool endsInput_ = false;
  bool stopsQuietly_ = false;
  std::size_t waitCount_ = 0;
  std::int64_t framePeriod_ = 0;
  std::int64_t stopAtCheck_ = 0;
  std::int64_t checkCount_ = 0;
  std::int64_t frameCount_ = 0;
  ScreenGrid lastFrame_;
  std::uintptr_t lowestFrame_ = UINTPTR_MAX;
  std::uintptr_t highestFrame_ = 0;
};

// The text padded with blanks to the 80 characters of a screen row.
std::string screenRow(std::string_view utf8);

}  // namespace quellor::testing_support
