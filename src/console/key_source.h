// Where keys come from: the terminal host in the program, a script in tests.
// The Console only ever asks for the next key and, when none is waiting, to wait.
#pragma once

#include <stdexcept>
#include <string>

#include "console/screen_grid.h"

namespace quellor {

// No key will ever come again (end of input, or a signal that ends the run).
// Thrown by a key source from waitForInput; the screen loop ends the run on it
// exactly as it does on Q, without writing anything.
class InputClosed : public std::runtime_error {
 public:
  InputClosed() : std::runtime_error("input closed") {}
};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next key, never waiting: "" when none is waiting, one character for an
  // ordinary key (Enter 13, Backspace 8), or code 0 and a scan code.
  virtual std::string pollKey() = 0;
  // Shows the grid, then blocks until a key may be waiting. Throws InputClosed
  // when none ever will.
  virtual void waitForInput(const ScreenGrid& grid) = 0;
};

}  // namespace quellor
