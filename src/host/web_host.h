// The web host: the KeysAndFrames of the program in a browser page. It plays the
// terminal host's part with the page's terminal widget in place of a real
// terminal: the same frame bytes go to the widget, the bytes the widget sends
// for the keys go through the same key decoder. Waiting hands control back to
// the page (the waits are suspended WebAssembly calls), so an idle question
// costs the page nothing and long work still lets it draw and take keys.
#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "console/keys_and_frames.h"
#include "console/screen_grid.h"

namespace quellor {

class WebHost : public KeysAndFrames {
 public:
  // The next key already decoded, never waiting.
  std::string pollKey() override;
  // Sends the frame to the widget, then suspends until the page has keys.
  // Throws InputClosed after Ctrl-C, which ends the run as at a terminal.
  void waitForInput(const ScreenGrid& grid) override;
  // From the clock: a frame of long work is due 50 ms after the last refresh.
  // Throws InputClosed when Ctrl-C was pressed meanwhile.
  bool isFrameDue() override;
  // Sends the frame and lets the page run (draw, take keys) before going on.
  void showFrame(const ScreenGrid& grid) override;

  // The last frame of a run: the screen stays on the widget.
  void showFinalScreen(const ScreenGrid& grid) { refresh(grid); }
  // A new run starts on a widget whose contents the page may have changed: the
  // next frame clears it and draws everything; keys typed before are dropped.
  void startNewRun();

 private:
  void refresh(const ScreenGrid& grid);
  // Keys for the screens; Ctrl-L instead asks for the whole screen again.
  void queueKeys(const std::vector<std::string>& keys);
  // Decodes the key bytes the page holds; false when it held none.
  bool takePageBytes();

  ScreenGrid shown_;             // what the widget shows now
  bool needsWholeFrame_ = true;  // the first frame of a run clears and draws all
  std::chrono::steady_clock::time_point lastFrame_;
  KeyDecoder decoder_;
  std::deque<std::string> keys_;
};

}  // namespace quellor
