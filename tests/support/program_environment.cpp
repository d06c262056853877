// The environment every program the tests start inherits: a UTF-8 locale and
// a terminal type that can place its cursor, whatever the environment of the
// test run (a CI job often has neither LANG nor TERM). The program's frames
// and transcripts are compared with the grid in UTF-8, so they must not fall
// back to ASCII stand-ins or refuse the terminal. A test that wants another
// locale or terminal type sets it for its own child.
#include <stdlib.h>

namespace quellor::testing_support {
namespace {

bool setProgramEnvironment() {
  // LC_ALL wins over LANG and LC_CTYPE. A system without C.UTF-8 still has
  // the name, from which the program takes the character set.
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("TERM", "xterm", 1);
  return true;
}

[[maybe_unused]] const bool isProgramEnvironmentSet = setProgramEnvironment();

}  // namespace
}  // namespace quellor::testing_support
