/*
 * Turns grids into terminal bytes and keyboard bytes into queued keys, and decides how often long
 * work looks at the clock. Keyboard bytes pass through the decoder into queueKeys, which keeps
 * Ctrl-L out of the queue and makes it force a full redraw in the next frameFor. Each frameFor
 * also remembers its grid, the base of the next difference, so the bytes it returns must reach the
 * display.
 */
#include "console/host_screen.h"

#include "console/frame_diff.h"

namespace quellor {

bool FramePacer::isClockReadDue() {
  if (++callsSinceClockRead_ < clockStride_) return false;
  callsSinceClockRead_ = 0;
  return true;
}

void FramePacer::clockRead(HostClock::time_point now) {
  const auto sinceLastRead = now - lastClockRead_;
  lastClockRead_ = now;
  // Below 125 us the stride doubles, above 500 us it halves. One doubling from under 125 us stays
  // under 250 us, so steady steps do not make it swing back and forth.
  if (sinceLastRead < ClockReadInterval / 2 && clockStride_ < MaxClockStride) {
    clockStride_ *= 2;
  } else if (sinceLastRead > ClockReadInterval * 2 && clockStride_ > 1) {
    clockStride_ /= 2;
  }
}

void FramePacer::restartStride() {
  clockStride_ = 1;
  callsSinceClockRead_ = 0;
}

std::string HostScreen::frameFor(const ScreenGrid& grid, HostClock::time_point now) {
  pacer_.frameShown(now);
  std::string frame = needsWholeFrame_ ? renderWholeFrame(grid, characterSet_)
                                       : renderFrameDiff(shown_, grid, characterSet_);
  needsWholeFrame_ = false;
  // Copied only after rendering, since the difference needs the old grid.
  shown_ = grid;
  return frame;
}

bool HostScreen::queueKeys(const std::vector<std::string>& keys) {
  bool isRepaintAsked = false;
  for (const std::string& key : keys) {
    if (key.size() == 1 && key[0] == RepaintKey) {
      needsWholeFrame_ = true;
      isRepaintAsked = true;
      continue;
    }
    keys_.push_back(key);
  }
  return isRepaintAsked;
}

bool HostScreen::takeBytes(std::string_view bytes) {
  bool isRepaintAsked = false;
  for (const char byte : bytes) {
    // Every byte is fed even after a repaint request, so keys typed behind Ctrl-L are kept.
    if (queueKeys(decoder_.feed(static_cast<unsigned char>(byte)))) isRepaintAsked = true;
  }
  return isRepaintAsked;
}

bool HostScreen::takeEscapeTimeout() { return queueKeys(decoder_.escapeTimeout()); }

std::string HostScreen::pollKey() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void HostScreen::startNewRun() {
  needsWholeFrame_ = true;
  keys_.clear();
  // A fresh decoder drops a half-read escape sequence, which would otherwise swallow the new run's
  // first bytes.
  decoder_ = KeyDecoder();
}

namespace {

// "UTF-8", "utf8", "en_US.UTF-8": any spelling of the name.
bool namesUtf8(std::string_view name) {
  std::string folded;
  for (const char c : name) {
    if (c == '-' || c == '_') continue;
    folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  // "en_US.UTF-8" folds to "enus.utf8", which contains the name.
  return folded.find("utf8") != std::string::npos;
}

}  // namespace

CharacterSet localeCharacterSet(std::string_view lcAll, std::string_view lcCtype,
                                std::string_view lang,
                                std::optional<std::string_view> installedCodeset) {
  if (lcAll.empty() && lcCtype.empty() && lang.empty()) return CharacterSet::Utf8;
  if (installedCodeset)
    return namesUtf8(*installedCodeset) ? CharacterSet::Utf8 : CharacterSet::Ascii;
  // The first that is set names the locale that the C library does not have.
  const std::string_view named = !lcAll.empty() ? lcAll : !lcCtype.empty() ? lcCtype : lang;
  // LC_ALL=C with LANG=en_US.UTF-8 gives Ascii: the first non-empty name decides alone.
  return namesUtf8(named) ? CharacterSet::Utf8 : CharacterSet::Ascii;
}

}  // namespace quellor
