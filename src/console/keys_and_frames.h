// Where the console's keys come from and its frames go: the terminal host or
// the web host in the programs, a script in tests. The Console asks for the
// next key and, when none is waiting, to show its grid and wait; long work asks
// whether a frame of its running display is due and hands it over.
#pragma once

#include <stdexcept>
#include <string>

#include "console/screen_grid.h"

namespace quellor {

// No key will ever come again (end of input, or a signal that ends the run).
// Thrown by a host from waitForInput; the screen loop ends the run on it
// exactly as it does on Q, without writing anything.
class InputClosed : public std::runtime_error {
 public:
  InputClosed() : std::runtime_error("input closed") {}
};

class KeysAndFrames {
 public:
  virtual ~KeysAndFrames() = default;
  // The next key, never waiting: "" when none is waiting, one character for an
  // ordinary key (Enter 13, Backspace 8), or code 0 and a scan code.
  virtual std::string pollKey() = 0;
  // Shows the grid, then blocks until a key may be waiting. Throws InputClosed
  // when none ever will.
  virtual void waitForInput(const ScreenGrid& grid) = 0;

  // Long work asks between its steps (work of very short steps every so many
  // of them), and this never waits: true when a frame of its running display
  // is due (the host has one due at most about 20 times a second). Throws
  // InputClosed when the run must end at once (Ctrl-C, SIGTERM, SIGHUP),
  // whatever is computing. A source without a clock, such as a test's script,
  // never has a frame due and never stops the work.
  virtual bool isFrameDue() { return false; }
  // Shows the grid at once, without waiting for a key: a frame of long work.
  virtual void showFrame(const ScreenGrid& grid) { static_cast<void>(grid); }
  // An answer was taken (the Enter that ends a typed line or a menu choice,
  // the key of a press-any-key wait), with the screen as it stands then: the
  // moment a transcript of the run keeps the screen as a page.
  virtual void answerTaken(const ScreenGrid& grid) { static_cast<void>(grid); }
};

}  // namespace quellor
