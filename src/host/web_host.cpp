// The web host. Like the terminal host it keeps the grid the widget shows and
// sends only the difference, one write per refresh, made just before a wait;
// unlike it there are no signals, no raw mode and no window size to watch:
// the page owns the widget, always 80 by 24.
#include "host/web_host.h"

#include "host/page_bridge.h"

namespace quellor {

std::string WebHost::pollKey() { return screen_.pollKey(); }

void WebHost::refresh(const ScreenGrid& grid) {
  // The page may have reset the widget since the last whole frame: automatic
  // wrap goes off again with each one.
  const bool isWholeFrame = screen_.needsWholeFrame();
  const std::string frame = screen_.frameFor(grid, HostClock::now());
  page::writeToTerminal(isWholeFrame ? std::string(AutowrapOff) + frame : frame);
}

bool WebHost::takePageBytes() {
  const std::string bytes = page::takeKeyBytes();
  screen_.takeBytes(bytes);
  return !bytes.empty();
}

void WebHost::waitForInput(const ScreenGrid& grid) {
  screen_.pacer().restartStride();
  refresh(grid);
  takePageBytes();
  while (screen_.keys().empty()) {
    if (page::takeInterrupt()) throw InputClosed();
    // Inside an escape sequence the rest comes at once or not at all: after
    // the pause a lone ESC is the Escape key.
    const bool isInsideSequence = screen_.isInsideEscapeSequence();
    page::waitForKeyBytes(isInsideSequence ? EscapeTimeoutMilliseconds : 0);
    if (!takePageBytes() && isInsideSequence) screen_.takeEscapeTimeout();
    if (screen_.needsWholeFrame()) refresh(grid);
  }
}

bool WebHost::isFrameDue() {
  FramePacer& pacer = screen_.pacer();
  if (!pacer.isClockReadDue()) return false;
  const HostClock::time_point now = HostClock::now();
  pacer.clockRead(now);
  if (!pacer.isFrameDue(now)) return false;
  // Asked only when a frame is due, so that the work between frames never
  // leaves the WebAssembly: Ctrl-C still ends it within a frame.
  if (page::takeInterrupt()) throw InputClosed();
  return true;
}

void WebHost::showFrame(const ScreenGrid& grid) {
  refresh(grid);
  // Keys typed meanwhile stay with the page, in order, until the next wait
  // reads them, as a terminal's input queue holds them during long work.
  page::yieldToPage();
}

void WebHost::startNewRun() {
  screen_.startNewRun();
  // The key bytes the page holds stay: they were typed for this run (while
  // the page loaded, or after the Enter that asked for it), as a terminal's
  // input queue holds keys typed before the program reads them. The page
  // drops what was left of the last run when that run ended. An interrupt
  // from before the run has no run to end.
  page::takeInterrupt();
}

}  // namespace quellor
