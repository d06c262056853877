// The tests that run a program at a terminal (in tmux or in a pseudo-terminal)
// sit in suites whose names end in "AtATerminal": CTest gives exactly those the
// label "terminal" by that name (tests/CMakeLists.txt), so that
// `ctest -LE terminal` leaves every one of them out on a machine without tmux.
// The terminal helpers check the name, so a new suite cannot miss the label.
#pragma once

#include <string_view>

namespace quellor::testing_support {

inline constexpr std::string_view TerminalSuiteSuffix = "AtATerminal";

// Fails the running test unless its suite's name ends in TerminalSuiteSuffix.
void expectTerminalSuite();

}  // namespace quellor::testing_support
