// The web host: the KeysAndFrames of the program in a browser page. It plays the
// terminal host's part with the page's terminal widget in place of a real
// terminal: the same frame bytes go to the widget, the bytes the widget sends
// for the keys go through the same key decoder. Waiting hands control back to
// the page (the waits are suspended WebAssembly calls), so an idle question
// costs the page nothing and long work still lets it draw and take keys.
#pragma once

#include <string>

#include "console/host_screen.h"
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
  // From the clock, paced as at a terminal: a frame of long work is due 50 ms
  // after the last refresh.
  // Throws InputClosed when Ctrl-C was pressed meanwhile.
  bool isFrameDue() override;
  // Sends the frame and lets the page run (draw, take keys) before going on.
  void showFrame(const ScreenGrid& grid) override;

  // The last frame of a run: the screen stays on the widget.
  void showFinalScreen(const ScreenGrid& grid) { refresh(grid); }
  // A new run starts on a widget whose contents the page may have changed: the
  // next frame clears it and draws everything. The keys the page holds are
  // this run's: typed while the page loaded or after a new run was asked for.
  void startNewRun();

 private:
  void refresh(const ScreenGrid& grid);
  // Decodes the key bytes the page holds; false when it held none.
  bool takePageBytes();

  // What the widget shows, its keys and the pacing of frames.
  HostScreen screen_;
};

}  // namespace quellor
