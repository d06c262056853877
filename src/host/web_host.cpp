// The web host. Like the terminal host it keeps the grid the widget shows and
// sends only the difference, one write per refresh, made just before a wait;
// unlike it there are no signals, no raw mode and no window size to watch:
// the page owns the widget, always 80 by 24.
#include "host/web_host.h"

#include "console/frame_diff.h"
#include "host/page_bridge.h"

namespace quellor {

namespace {

// The running display of long work, as at a terminal: about 20 frames a
// second, each one also a moment in which the page draws and takes keys.
constexpr std::chrono::milliseconds FrameInterval{50};

// Automatic wrap off, as the terminal host sets it: the frames assume that
// drawing column 80 leaves the cursor there.
constexpr std::string_view AutowrapOff = "\x1b[?7l";  // DECAWM reset

// Ctrl-L, as at a terminal: the whole screen drawn again; no key for the screens.
constexpr char RepaintKey = 12;

}  // namespace

std::string WebHost::pollKey() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void WebHost::refresh(const ScreenGrid& grid) {
  lastFrame_ = std::chrono::steady_clock::now();
  const std::string frame = needsWholeFrame_ ? std::string(AutowrapOff) + renderWholeFrame(grid)
                                             : renderFrameDiff(shown_, grid);
  needsWholeFrame_ = false;
  shown_ = grid;
  page::writeToTerminal(frame);
}

void WebHost::queueKeys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    if (key.size() == 1 && key[0] == RepaintKey) {
      needsWholeFrame_ = true;
      continue;
    }
    keys_.push_back(key);
  }
}

bool WebHost::takePageBytes() {
  const std::string bytes = page::takeKeyBytes();
  for (const char byte : bytes) queueKeys(decoder_.feed(static_cast<unsigned char>(byte)));
  return !bytes.empty();
}

void WebHost::waitForInput(const ScreenGrid& grid) {
  refresh(grid);
  takePageBytes();
  while (keys_.empty()) {
    if (page::takeInterrupt()) throw InputClosed();
    // Inside an escape sequence the rest comes at once or not at all: after
    // the pause a lone ESC is the Escape key.
    const bool isInsideSequence = decoder_.isInsideEscapeSequence();
    page::waitForKeyBytes(isInsideSequence ? EscapeTimeoutMilliseconds : 0);
    if (!takePageBytes() && isInsideSequence) queueKeys(decoder_.escapeTimeout());
    if (needsWholeFrame_) refresh(grid);
  }
}

bool WebHost::isFrameDue() {
  if (std::chrono::steady_clock::now() - lastFrame_ < FrameInterval) return false;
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
  needsWholeFrame_ = true;
  keys_.clear();
  decoder_ = KeyDecoder();
  page::takeKeyBytes();
  page::takeInterrupt();
}

}  // namespace quellor
