// The fixture of the tests that run the real program in a tmux window: a
// wrapper script that keeps the terminal settings before and after the run and
// the exit status, and the checks of what the window shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/screen_grid.h"
#include "e2e/program_runs.h"
#include "support/tmux_session.h"

namespace quellor::testing_support {

class ProgramAtATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::isTmuxAvailable()) {
      GTEST_SKIP() << "tmux is not installed: the end-to-end terminal tests need it";
    }
    directory_ = makeWorkDirectory();
    // The wrapper keeps the terminal settings before and after the run and
    // the exit status, then waits so the last screen can still be read. Its
    // traps let it outlive the signals sent to the program; the program
    // itself starts with the default actions. The shell's own messages (such
    // as "Terminated") go nowhere, so the screen is the program's alone.
    std::ofstream script(directory_ / "run.sh");
    script << "trap : INT TERM HUP QUIT\n"
           << "ulimit -c 0\n"  // the crash signals below leave no core files
           << "exec 3>&2 2>/dev/null\n"
           << "stty -g > before\n"
           << "sh -c 'exec 2>&3 3>&-; echo $$ > pid.tmp && mv pid.tmp pid && exec \"$0\"' '"
           << QUELLOR_BINARY << "'\n"
           << "echo $? > status.tmp\n"
           << "stty -g > after\n"
           << "mv status.tmp status\n"
           << "read ignored\n";
  }

  void TearDown() override {
    session_.reset();
    if (directory_.empty()) return;
    // A process of the run that is still ending may add a file meanwhile.
    waitUntil(
        [&] {
          std::error_code error;
          std::filesystem::remove_all(directory_, error);
          return !error;
        },
        std::chrono::seconds(5));
  }

  // `locale`, when given, is the program's LC_ALL.
  void start(int columns, int rows, const std::string& locale = "") {
    const std::string command =
        locale.empty() ? "sh run.sh" : "env LC_ALL=" + locale + " sh run.sh";
    session_ = std::make_unique<TmuxSession>(command, columns, rows, directory_.string());
    ASSERT_TRUE(session_->isStarted()) << "tmux could not start a session";
    ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(directory_ / "pid"); }))
        << "the program did not start";
    programId_ = std::stoi(readFile(directory_ / "pid"));
  }

  // The exit status the wrapper saw, or -1 when the program did not end in time.
  int waitForExitStatus() {
    if (!waitUntil([&] { return std::filesystem::exists(directory_ / "status"); })) return -1;
    return std::stoi(readFile(directory_ / "status"));
  }

  void expectTerminalSettingsRestored() {
    const std::string before = readFile(directory_ / "before");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(readFile(directory_ / "after"), before) << "stty -g differs after the run";
  }

  // Waits for the whole screen the grid holds, rows and cursor together: a
  // frame's last cursor move may arrive after its rows.
  // In a window of `windowRows`, the screen sits at the top left: rows past
  // the grid's are blank, and a window of 24 rows shows rows 1 to 24.
  void expectScreen(const ScreenGrid& grid, int windowRows = ScreenRows) {
    std::vector<std::string> expected = gridRows(grid);
    expected.resize(static_cast<std::size_t>(windowRows));
    const CursorPosition at = grid.cursor();
    const std::pair<int, int> cursor{std::min(at.column, ScreenColumns) - 1, at.row - 1};
    EXPECT_TRUE(session_->waitForScreen(expected, cursor))
        << "expected:\n"
        << joined(expected) << "cursor " << cursor.first << ',' << cursor.second << "\nshown:\n"
        << joined(session_->lastPane().rows) << "cursor " << session_->lastPane().cursor.first
        << ',' << session_->lastPane().cursor.second;
  }

  // Waits for the end-of-run screen: the rows given (from row 1) still there,
  // the cursor at column 1 of `cursorRow` (zero-based).
  void expectLastScreen(const std::vector<std::string>& topRows, int cursorRow) {
    const bool isShown = session_->waitForPane([&](const PaneState& pane) {
      if (pane.cursor != std::make_pair(0, cursorRow)) return false;
      if (pane.rows.size() < topRows.size()) return false;
      for (std::size_t i = 0; i < topRows.size(); ++i) {
        if (!topRows[i].empty() && pane.rows[i] != topRows[i]) return false;
      }
      return true;
    });
    EXPECT_TRUE(isShown) << "expected the cursor at row " << cursorRow << " below:\n"
                         << joined(topRows) << "shown:\n"
                         << joined(session_->lastPane().rows) << "cursor "
                         << session_->lastPane().cursor.first << ','
                         << session_->lastPane().cursor.second;
  }

  std::filesystem::path directory_;
  std::unique_ptr<TmuxSession> session_;
  int programId_ = 0;
};

}  // namespace quellor::testing_support
