// What every host of the console does the same way, whatever it draws on: it
// keeps the grid the display shows and sends the whole frame or only the
// difference, turns the bytes of the keyboard into keys (Ctrl-L asking for
// the whole screen again instead), and paces the running display of long work.
// The terminal host and the web host each hold one. Pure: the times are
// handed in, and the bytes go out through the host.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/code_page.h"
#include "console/key_decoder.h"
#include "console/screen_grid.h"

namespace quellor {

using HostClock = std::chrono::steady_clock;

// The running display of long work: about 20 frames a second at most, enough
// to watch a value move, few enough that drawing them costs next to nothing.
inline constexpr std::chrono::milliseconds FrameInterval{50};
// How often long work reads the clock: reading it can cost as much as a step
// of the work, so it is read about this often, whatever a step takes.
inline constexpr std::chrono::microseconds ClockReadInterval{250};
// A ceiling on the stride of the clock reads, for work whose callers ask very
// often: at 35 ns a call, 4096 calls are some 150 us.
inline constexpr int MaxClockStride = 4096;

// Automatic wrap off (DECAWM reset): the frames assume that drawing column 80
// leaves the cursor there, and that column 80 of row 25 never scrolls.
inline constexpr std::string_view AutowrapOff = "\x1b[?7l";
// Ctrl-L, as in less and vim: the whole screen drawn again, whatever it
// shows; no key for the screens.
inline constexpr char RepaintKey = 12;

// When the long work's frames come. Long work asks at every step; the clock
// is read only every clockStride() asks, a stride that doubles while the reads
// come closer together than ClockReadInterval / 2 and halves while they come
// further apart than twice it, so a read comes about every ClockReadInterval
// whether a step takes 30 ns or 30 ms.
class FramePacer {
 public:
  // Counts one ask of long work; true when this one reads the clock.
  bool isClockReadDue();
  // The clock as that ask read it: the stride follows the time since the read
  // before.
  void clockRead(HostClock::time_point now);
  // A frame is due FrameInterval after the last one shown.
  bool isFrameDue(HostClock::time_point now) const { return now - lastFrame_ >= FrameInterval; }
  void frameShown(HostClock::time_point now) { lastFrame_ = now; }
  // A key was taken: the work after it may take longer steps than the work
  // before it, so the stride starts again at 1.
  void restartStride();
  int clockStride() const { return clockStride_; }

 private:
  HostClock::time_point lastFrame_;
  HostClock::time_point lastClockRead_;
  int clockStride_ = 1;
  int callsSinceClockRead_ = 0;
};

class HostScreen {
 public:
  explicit HostScreen(CharacterSet characterSet = CharacterSet::Utf8)
      : characterSet_(characterSet) {}

  // The display's character set; the cells go out in it.
  CharacterSet characterSet() const { return characterSet_; }
  void setCharacterSet(CharacterSet characterSet) { characterSet_ = characterSet; }

  // What the display shows is not known (the first frame, a resize, a
  // resume, another program's output over it): the next frame clears it and
  // draws everything.
  void requireWholeFrame() { needsWholeFrame_ = true; }
  bool needsWholeFrame() const { return needsWholeFrame_; }
  // The bytes that bring the display from what it shows to the grid (the
  // whole frame when required, else the difference), shown at that time; the
  // grid is then what the display shows.
  std::string frameFor(const ScreenGrid& grid, HostClock::time_point now);

  // Decodes the keyboard's bytes into keys. True when one of them was Ctrl-L,
  // which is no key: it requires the whole frame.
  bool takeBytes(std::string_view bytes);
  // The pause after an ESC that began no sequence: it was the Escape key.
  bool takeEscapeTimeout();
  bool isInsideEscapeSequence() const { return decoder_.isInsideEscapeSequence(); }
  // The next key, never waiting: "" when none is waiting.
  std::string pollKey();
  const std::deque<std::string>& keys() const { return keys_; }

  // A new run on a display that may have changed meanwhile: no key kept, no
  // sequence begun, the whole frame next.
  void startNewRun();

  FramePacer& pacer() { return pacer_; }

 private:
  bool queueKeys(const std::vector<std::string>& keys);

  CharacterSet characterSet_;
  ScreenGrid shown_;             // what the display shows now
  bool needsWholeFrame_ = true;  // unknown contents: clear and draw all
  KeyDecoder decoder_;
  std::deque<std::string> keys_;
  FramePacer pacer_;
};

// The character set of the user's locale, from LC_ALL, LC_CTYPE and LANG
// ("" when unset or empty) and the character set the C library names for that
// locale (none when the locale is not installed). The name says it: any
// spelling of UTF-8 ("UTF-8", "utf8", "en_US.UTF-8") is UTF-8, every other
// name ASCII. A locale that is named but not installed still says in its name
// whether it is UTF-8. Where none of the three is set at all (a bare service
// or container environment, `env -i`), nobody has chosen a character set, and
// the program keeps the UTF-8 it has always written; a locale that is set and
// not UTF-8 (LANG=C, Latin-1) gets the stand-ins.
CharacterSet localeCharacterSet(std::string_view lcAll, std::string_view lcCtype,
                                std::string_view lang,
                                std::optional<std::string_view> installedCodeset);

}  // namespace quellor
