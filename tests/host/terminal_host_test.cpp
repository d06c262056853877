// The host at a real terminal (a pseudo-terminal of the test's own): the
// exact bytes of its frames and how few they are, its ways out (a terminal
// that stopped reading, one that hangs up, signals in the middle of the
// widest search, during the reload of a huge file, every signal that ends a
// process, a save past the file size limit) and its repaints. Each run's time
// to end and CPU are reported.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "console/frame_diff.h"
#include "console/screen_grid.h"
#include "e2e/program_runs.h"
#include "support/key_steps.h"
#include "support/pty_process.h"
#include "support/tmux_session.h"
#include "support/vt_screen.h"

namespace quellor {
namespace {

namespace steps = testing_support::steps;
using testing_support::FileRun;
using testing_support::LoadQuestion;
using testing_support::ProcessEnd;
using testing_support::PtyProcess;
using testing_support::ReferenceRun;
using testing_support::runInMemory;
using testing_support::runWithFiles;
using testing_support::sameSettings;
using testing_support::waitUntil;
using testing_support::withoutTrailingBlanks;

std::vector<std::string> rowsOf(const testing_support::VtScreen& terminal) {
  std::vector<std::string> rows;
  for (int row = 1; row <= 25; ++row) rows.push_back(terminal.rowText(row));
  return rows;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Regression: a frame written to a terminal that had stopped reading blocked
// inside write, with the signals held off, so SIGTERM did nothing.
TEST(TerminalHostAtATerminal, EndingSignalsGetThroughAWriteThatCannotGoOut) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    PtyProcess run(QUELLOR_BINARY, {});
    ASSERT_TRUE(run.isStarted());
    ASSERT_TRUE(run.readUntil(LoadQuestion.substr(0, 40)));
    // The terminal stops taking output, as on Ctrl-S or a window that hangs.
    ASSERT_EQ(tcflow(run.terminalSide(), TCOOFF), 0);
    const long readBefore = testing_support::bytesRead(run.processId());
    run.type("N\r");  // the introduction screen: a frame that cannot go out
    // Both keys read, and asleep again: the only wait left is for the terminal.
    ASSERT_TRUE(testing_support::waitUntilReadAndAsleep(run.processId(), readBefore + 2));
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(kill(run.processId(), signalNumber), 0);
    const ProcessEnd end = run.waitForEnd(std::chrono::seconds(5));
    const double seconds = secondsSince(sent);
    tcflow(run.terminalSide(), TCOON);
    ASSERT_TRUE(end.hasEnded) << "the run did not end while its output was blocked";
    EXPECT_TRUE(end.isSignaled);
    EXPECT_EQ(end.signalNumber, signalNumber);
    EXPECT_LT(seconds, 1.0);
    EXPECT_TRUE(sameSettings(run.settings(), run.initialSettings()))
        << "the terminal settings were not restored";
    std::cout << "[ figures  ] signal " << signalNumber << " with the output blocked: ended in "
              << seconds * 1000 << " ms\n";
  }
}

// Closing the window: the run ends at once, without spinning on a terminal
// that has gone, whether SIGHUP ends it or (under nohup) the hang-up does.
TEST(TerminalHostAtATerminal, HangUpEndsTheRunAtOnceWithoutSpinning) {
  for (const bool ignoresHangUp : {false, true}) {
    SCOPED_TRACE(ignoresHangUp ? "SIGHUP ignored" : "SIGHUP default");
    PtyProcess run(QUELLOR_BINARY, {80, 25, ignoresHangUp, {}});
    ASSERT_TRUE(run.isStarted());
    ASSERT_TRUE(run.readUntil(LoadQuestion.substr(0, 40)));
    const auto closed = std::chrono::steady_clock::now();
    run.hangUp();
    const ProcessEnd end = run.waitForEnd(std::chrono::seconds(5));
    const double seconds = secondsSince(closed);
    ASSERT_TRUE(end.hasEnded) << "the run went on after its terminal hung up";
    if (ignoresHangUp) {
      // The end of input, then writes to a terminal that is gone: status 1.
      EXPECT_FALSE(end.isSignaled);
      EXPECT_EQ(end.exitStatus, 1);
    } else {
      EXPECT_TRUE(end.isSignaled);
      EXPECT_EQ(end.signalNumber, SIGHUP);
    }
    EXPECT_LT(seconds, 1.0);
    EXPECT_LT(end.cpuSeconds, 0.5) << "CPU spent on a terminal that hung up";
    std::cout << "[ figures  ] hang-up, " << (ignoresHangUp ? "SIGHUP ignored" : "SIGHUP default")
              << ": ended in " << seconds * 1000 << " ms, " << end.cpuSeconds * 1000
              << " ms of CPU for the whole run\n";
  }
}

// TERM of dumb, or none: frames would arrive as a stream of escape sequences,
// so the run ends at once with one line saying why, and status 1, the
// terminal untouched.
TEST(TerminalHostAtATerminal, ATerminalThatCannotPlaceItsCursorGetsOneLineAndStatusOne) {
  for (const std::string& term : {std::string("TERM=dumb"), std::string("TERM")}) {
    SCOPED_TRACE(term);
    PtyProcess run(QUELLOR_BINARY, {80, 25, false, {term}});
    ASSERT_TRUE(run.isStarted());
    const ProcessEnd end = run.waitForEnd(std::chrono::seconds(5));
    ASSERT_TRUE(end.hasEnded);
    EXPECT_EQ(end.exitStatus, 1);
    // Standard error is the terminal too; its own output processing ends
    // the line with CR LF.
    const std::string& shown = run.output();
    EXPECT_EQ(shown.rfind("quellor: ", 0), 0u) << shown;
    EXPECT_EQ(shown.find('\n'), shown.size() - 1) << "one line: " << shown;
    EXPECT_EQ(shown.find('\x1b'), std::string::npos) << "an escape sequence: " << shown;
    EXPECT_NE(shown.find("redirect the output"), std::string::npos) << shown;
    EXPECT_TRUE(sameSettings(run.settings(), run.initialSettings()));
  }
}

// Ctrl-L at a key wait draws the whole screen again, over whatever the
// terminal shows, as in less and vim; it is no key for the screens: at the
// analysis menu the letter typed before it still counts.
TEST(TerminalHostAtATerminal, CtrlLRepaintsTheWholeScreenAndIsNoKey) {
  PtyProcess run(QUELLOR_BINARY, {});
  ASSERT_TRUE(run.isStarted());
  ASSERT_TRUE(run.readUntil(LoadQuestion));
  run.type(steps::asTerminalBytes(steps::toTheAnalysisMenu()));
  ASSERT_TRUE(run.readUntil("(T/F/R/M/C/S/V)? "));
  const std::size_t beforeEcho = run.output().size();
  run.type("t");
  ASSERT_TRUE(run.readUntilSize(beforeEcho + 1));  // the echo
  testing_support::VtScreen terminal(80, 25);
  ASSERT_TRUE(terminal.apply(run.output())) << terminal.error();
  ASSERT_EQ(terminal.rowText(24).substr(58), " (T/F/R/M/C/S/V)? T");
  const std::vector<std::string> before = rowsOf(terminal);
  // Something else wrote over the screen meanwhile (a message of another
  // program, line noise).
  ASSERT_TRUE(terminal.apply("\x1b[H\x1b[2Jnoise\x1b[12;30Hmore noise"));
  const std::size_t sent = run.output().size();
  run.type("\x0c");
  // The repaint ends with the menu row and the cursor after it.
  const auto isRepainted = [&] {
    return run.output().find("(T/F/R/M/C/S/V)? T", sent) != std::string::npos;
  };
  while (!isRepainted() && run.readUntilSize(run.output().size() + 1, std::chrono::seconds(5))) {
  }
  ASSERT_TRUE(isRepainted()) << "no repaint after Ctrl-L";
  const std::string repaint = run.output().substr(sent);
  EXPECT_EQ(repaint.rfind("\x1b[0m\x1b[2J", 0), 0u) << "the repaint clears the terminal first";
  ASSERT_TRUE(terminal.apply(repaint)) << terminal.error();
  EXPECT_EQ(rowsOf(terminal), before);
  // Enter: the T chosen before Ctrl-L opens the Vind(t) screen.
  run.type("\r");
  ASSERT_TRUE(run.readUntil("Select Time Range", std::chrono::seconds(5)));
  run.type("X\r");
  EXPECT_TRUE(run.waitForEnd().hasEnded);
}

// What the host must send for a run in memory: autowrap off, a whole frame at
// the first wait, a diff at every later wait and at the end, then the cursor
// below the text area and autowrap on.
std::string expectedBytes(const ReferenceRun& run) {
  std::string bytes = "\x1b[?7l";  // DECAWM reset
  bytes += renderWholeFrame(run.waitGrids.at(0));
  for (std::size_t i = 1; i < run.waitGrids.size(); ++i) {
    bytes += renderFrameDiff(run.waitGrids[i - 1], run.waitGrids[i]);
  }
  bytes += renderFrameDiff(run.waitGrids.back(), run.finalGrid);
  bytes +=
      "\x1b[24H"   // CUP row 24, column 1
      "\n"         // LF: row 25, or one row of scrolling in a window of 24
      "\x1b[?7h";  // DECAWM set
  return bytes;
}

// Keys from a file, the screen on a terminal: the frames, byte for byte.
TEST(TerminalHostAtATerminal, KeysFromAFileSendExactlyTheFramesOfTheGrid) {
  for (const std::string keys : {"", "q\r", "N\r\n", "x\ry\r\n\x1b[A\x1b"}) {
    SCOPED_TRACE(::testing::PrintToString(keys));
    const FileRun run = runWithFiles(keys, {}, true);
    EXPECT_EQ(run.exitStatus, 0) << "the end of input ends the run as Q does";
    EXPECT_EQ(run.output, expectedBytes(runInMemory(keys)));
  }
}

// The figures for the note on refresh cost, from the real program's output.
TEST(TerminalHostAtATerminal, ReportsTheBytesOfARealRefresh) {
  const ReferenceRun run = runInMemory("N\r");
  ASSERT_EQ(run.waitGrids.size(), 2u);
  const std::string whole = renderWholeFrame(run.waitGrids[0]);
  const std::string next = renderFrameDiff(run.waitGrids[0], run.waitGrids[1]);
  const std::string echo =
      renderFrameDiff(runInMemory("").waitGrids[0], runInMemory("N").waitGrids[1]);
  EXPECT_EQ(runWithFiles("N\r", {}, true).output.size(), 5 + whole.size() + next.size() + 11);
  std::cout << "[ figures  ] first screen, whole: " << whole.size()
            << " bytes; banner to introduction screen (diff): " << next.size()
            << " bytes; one typed letter echoed: " << echo.size() << " bytes\n";
}

// The least any terminal output could take from one screen to the next: the
// UTF-8 of every cell that changed, and for each cursor move needed the
// cheapest conceivable one: a blank-free resend of the cells passed over, one
// CR or BS byte where it applies, CR LF to the next row, and otherwise 3 bytes,
// the shortest escape sequence. Every frame's final cursor move counts too.
std::size_t minimalBytes(const ScreenGrid& before, bool isCursorKnown, const ScreenGrid& after) {
  std::size_t bytes = 0;
  int atRow = isCursorKnown ? before.cursor().row : 0;
  int atColumn = isCursorKnown ? std::min(before.cursor().column, ScreenColumns) : 0;
  const auto move = [&](int row, int column) -> std::size_t {
    if (row == atRow && column == atColumn) return 0;
    std::size_t cheapest = 3;
    if (row == atRow && column > atColumn) {
      std::string passed;
      for (int c = atColumn; c < column; ++c) appendUtf8(passed, after.cell(row, c));
      cheapest = std::min(cheapest, passed.size());
    }
    if (row == atRow && column < atColumn) {
      cheapest = std::min<std::size_t>(cheapest, column == 1 ? 1 : atColumn - column);
    }
    if (row == atRow + 1 && column == 1) cheapest = std::min<std::size_t>(cheapest, 2);
    return cheapest;
  };
  for (int row = 1; row <= TextAreaRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      if (before.cell(row, column) == after.cell(row, column)) continue;
      bytes += move(row, column);
      std::string cell;
      appendUtf8(cell, after.cell(row, column));
      bytes += cell.size();
      atRow = row;
      atColumn = std::min(column + 1, ScreenColumns);
    }
  }
  return bytes + move(after.cursor().row, std::min(after.cursor().column, ScreenColumns));
}

// Delivers one key at each wait, as a user who types while watching: the
// host refreshes at every one of them.
class OneKeyPerWait : public KeysAndFrames {
 public:
  explicit OneKeyPerWait(std::string keys) : keys_(std::move(keys)) {}
  std::string pollKey() override {
    if (!isKeyReady_ || next_ >= keys_.size()) return {};
    isKeyReady_ = false;
    return std::string(1, keys_[next_++]);
  }
  void waitForInput(const ScreenGrid& grid) override {
    grids.push_back(grid);
    if (next_ >= keys_.size()) throw InputClosed();
    isKeyReady_ = true;
  }
  std::vector<ScreenGrid> grids;

 private:
  std::string keys_;
  std::size_t next_ = 0;
  bool isKeyReady_ = false;
};

// The typical run at a terminal, typed one key at a time: no load, the nine
// component values, no search, Vind(t) over the range of the empty answer, X.
// What the host writes is exactly the frames of the grids it waited on, and
// it is counted against the least any terminal output could take.
TEST(TerminalHostAtATerminal, TypicalRunSendsLittleMoreThanTheCellsThatChanged) {
  const std::string keys = "N\r.127\r57\r8\r425\r9\r300\rN\r45\r70\r1\r N\rT\r\rX\r";
  OneKeyPerWait source(keys);
  Console console(source);
  DesignState state;
  runProgram(state, console);  // X ends it: no InputClosed
  const std::vector<ScreenGrid>& grids = source.grids;
  ASSERT_EQ(grids.size(), keys.size());
  ASSERT_NE(console.rowText(24).find("(T/F/R/M/C/S/V)? X"), std::string::npos);

  // The frame each key must bring: the host writes it before the next wait.
  std::vector<std::string> frames{"\x1b[?7l" + renderWholeFrame(grids[0])};  // DECAWM reset
  std::size_t minimal = minimalBytes(ScreenGrid(), false, grids[0]);
  for (std::size_t i = 1; i <= grids.size(); ++i) {
    const ScreenGrid& next = i < grids.size() ? grids[i] : console.grid();
    frames.push_back(renderFrameDiff(grids[i - 1], next));
    minimal += minimalBytes(grids[i - 1], true, next);
  }
  frames.back() += "\x1b[24H\n\x1b[?7h";  // CUP row 24, LF, DECAWM set
  std::string expected;
  for (const std::string& frame : frames) expected += frame;

  testing_support::PtyProcess run(QUELLOR_BINARY, {});
  ASSERT_TRUE(run.isStarted());
  std::size_t expectedSize = frames[0].size();
  ASSERT_TRUE(run.readUntilSize(expectedSize));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // A key only once the frame of the one before is out, so that every key
    // meets the program in its wait, as a user's would.
    run.type(std::string(1, keys[i]));
    expectedSize += frames[i + 1].size();
    ASSERT_TRUE(run.readUntilSize(expectedSize)) << "key " << i << ":\n" << run.output();
  }
  const testing_support::ProcessEnd end = run.waitForEnd();
  ASSERT_TRUE(end.hasEnded);
  EXPECT_EQ(end.exitStatus, 0);
  EXPECT_EQ(run.output(), expected);

  // Autowrap off and on, the clear and the end-of-run placement are what the
  // host adds around the frames.
  const std::size_t modes = 5 + 8 + 6 + 5;
  const double ratio =
      static_cast<double>(run.output().size()) / static_cast<double>(minimal + modes);
  EXPECT_LE(ratio, 1.1);
  std::cout << "[ figures  ] typical run: " << run.output().size() << " bytes sent in "
            << grids.size() + 1 << " frames; least conceivable " << minimal << " bytes + " << modes
            << " of terminal modes; ratio " << ratio << '\n';

  testing_support::VtScreen terminal(80, 25);
  ASSERT_TRUE(terminal.apply(run.output())) << terminal.error();
  for (int row = 1; row <= TextAreaRows; ++row) {
    EXPECT_EQ(terminal.rowText(row), withoutTrailingBlanks(console.rowText(row))) << "row " << row;
  }
  EXPECT_EQ(terminal.cursorRow(), 25);
  EXPECT_EQ(terminal.cursorColumn(), 1);
  EXPECT_TRUE(terminal.isAutowrapOn());
}

// Every answer to the widest spark-duration search, 0.1 to 9999 usec by 0.01
// (about a million points), but the Enter that starts it.
const std::string UpToTheWidestSearch = steps::asTerminalBytes(
    steps::declineTheLoad() + steps::keepEveryComponent() + " Y\n.1\n9999\n.01");

// Starts the widest search at a terminal: the keys before the last Enter
// are read first, so the search starts when the Enter is typed.
void startWidestSearch(testing_support::PtyProcess& run) {
  ASSERT_TRUE(run.readUntil(LoadQuestion));
  const long before = testing_support::bytesRead(run.processId());
  run.type(UpToTheWidestSearch);
  ASSERT_TRUE(testing_support::waitUntilReadAndAsleep(
      run.processId(), before + static_cast<long>(UpToTheWidestSearch.size())));
  run.type("\r");
}

// Regression: signals were blocked outside the key wait, so Ctrl-C ended the
// run only when the search was over. SIGTERM and SIGHUP end it as fast.
TEST(TerminalHostAtATerminal, CtrlCSigtermAndSighupEndTheWidestSearchAtOnce) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    // A busy machine can keep the test itself from running until the search
    // is over; such an attempt shows nothing about the search, so it is made
    // again, a few times at most.
    bool hasSignalledDuringSearch = false;
    for (int attempt = 1; attempt <= 5 && !hasSignalledDuringSearch; ++attempt) {
      testing_support::PtyProcess run(QUELLOR_BINARY, {});
      ASSERT_TRUE(run.isStarted());
      startWidestSearch(run);
      waitUntil([] { return false; }, std::chrono::milliseconds(20));
      const auto sent = std::chrono::steady_clock::now();
      if (signalNumber == SIGINT) {
        run.type("\x03");  // Ctrl-C at the keyboard
      } else {
        ASSERT_EQ(kill(run.processId(), signalNumber), 0);
      }
      const testing_support::ProcessEnd end = run.waitForEnd(std::chrono::seconds(5));
      const double milliseconds =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
              .count();
      ASSERT_TRUE(end.hasEnded);
      EXPECT_TRUE(end.isSignaled);
      EXPECT_EQ(end.signalNumber, signalNumber);
      EXPECT_TRUE(testing_support::sameSettings(run.settings(), run.initialSettings()));
      if (run.output().find("Optimum") != std::string::npos) continue;  // the search was over
      hasSignalledDuringSearch = true;
      // The bound is the behaviour's (50 ms) with a wide margin for a busy machine.
      EXPECT_LT(milliseconds, 1000.0);
      std::cout << "[ figures  ] signal " << signalNumber
                << " 20 ms into the widest search: the run ended " << milliseconds << " ms later\n";
    }
    EXPECT_TRUE(hasSignalledDuringSearch) << "the search was over before the signal every time";
  }
}

// The widest search at a terminal: a frame that comes while it runs shows its
// running display, and it ends on the screen, and the Tspark, it always did.
// The search now ends in about the 50 ms that a frame waits for, so the frame
// is the one a window resize asks for, 20 ms into it.
TEST(TerminalHostAtATerminal, WidestSearchShowsItsRunningDisplay) {
  const ScreenGrid expected = runInMemory(UpToTheWidestSearch + "\r").finalGrid;
  EXPECT_EQ(withoutTrailingBlanks(expected.rowText(6)),
            "   0.1 usec   (     9 mh      C2   ───┴───");
  // A busy machine can keep the test itself from running until the search is
  // over; such an attempt shows no running display, so it is made again, a
  // few times at most.
  bool hasShownRunningDisplay = false;
  for (int attempt = 1; attempt <= 5 && !hasShownRunningDisplay; ++attempt) {
    SCOPED_TRACE(attempt);
    testing_support::PtyProcess run(QUELLOR_BINARY, {});
    ASSERT_TRUE(run.isStarted());
    startWidestSearch(run);
    const auto started = std::chrono::steady_clock::now();
    waitUntil([] { return false; }, std::chrono::milliseconds(20));
    ASSERT_EQ(kill(run.processId(), SIGWINCH), 0);
    // Replayed byte by byte: some state in between shows T and Vind running.
    // Byte by byte, because a test that was kept from running (a busy machine)
    // may find the running frame and the result in one read.
    testing_support::VtScreen terminal(80, 25);
    std::size_t applied = 0;
    for (;;) {
      for (; applied < run.output().size(); ++applied) {
        ASSERT_TRUE(terminal.apply(std::string_view(run.output()).substr(applied, 1)));
        hasShownRunningDisplay =
            hasShownRunningDisplay || (terminal.rowText(5).rfind("   Tspark", 0) == 0 &&
                                       terminal.rowText(4).rfind("   Optimum", 0) != 0 &&
                                       terminal.rowText(6).find(" usec") != std::string::npos);
      }
      if (run.output().find("Optimum") != std::string::npos) break;
      ASSERT_TRUE(run.readUntilSize(applied + 1)) << "the search never ended";
    }
    const double searchSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_TRUE(run.readUntil("(T/F/R/M/C/S/V)? "));
    ASSERT_TRUE(terminal.apply(std::string_view(run.output()).substr(applied)));
    for (int row = 1; row <= TextAreaRows; ++row) {
      EXPECT_EQ(terminal.rowText(row), withoutTrailingBlanks(expected.rowText(row)))
          << "row " << row;
    }
    run.type("X\r");
    EXPECT_EQ(run.waitForEnd().exitStatus, 0);
    std::cout << "[ figures  ] widest search at a terminal: about " << searchSeconds * 1000
              << " ms from its Enter to its result\n";
  }
  EXPECT_TRUE(hasShownRunningDisplay) << "no frame of the search reached the terminal";
}

// ---------------------------------------------------------------------------
// Every signal that ends a process, and the values file at a terminal
// ---------------------------------------------------------------------------

namespace fs = std::filesystem;

// A fresh folder of the test's own, removed again at the end.
struct ScratchFolder {
  fs::path path;
  explicit ScratchFolder(const std::string& name)
      : path(fs::path(::testing::TempDir()) /
             ("quellor-host-" + std::to_string(getpid()) + "-" + name)) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// The program started in `folder`, as a shell started in it would.
std::unique_ptr<PtyProcess> startIn(const fs::path& folder) {
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  auto run = std::make_unique<PtyProcess>(QUELLOR_BINARY, PtyProcess::Options{});
  fs::current_path(previous);
  return run;
}

// The run gave the terminal back: the settings it found, and automatic wrap
// on again after the last time it was turned off.
void expectTerminalAsFound(PtyProcess& run) {
  EXPECT_TRUE(sameSettings(run.settings(), run.initialSettings()))
      << "the terminal settings were not restored";
  // What the run sent last may still wait to be read.
  run.readUntil("\x1b[?7h", std::chrono::seconds(2));
  const std::size_t off = run.output().rfind("\x1b[?7l");
  ASSERT_NE(off, std::string::npos);
  EXPECT_NE(run.output().find("\x1b[?7h", off), std::string::npos) << "automatic wrap left off";
}

// Regression: these signals killed the run with the terminal left raw and
// automatic wrap off. Now the run ends by each of them, the terminal first
// given back; SIGXFSZ alone is ignored (a save past the file size limit fails
// as a write instead).
TEST(TerminalHostAtATerminal, EverySignalThatEndsAProcessLeavesTheTerminalAsFound) {
  // Some of them dump core by default; none is wanted here.
  rlimit savedCoreLimit{};
  getrlimit(RLIMIT_CORE, &savedCoreLimit);
  rlimit noCore = savedCoreLimit;
  noCore.rlim_cur = 0;
  setrlimit(RLIMIT_CORE, &noCore);
  const struct {
    int signalNumber;
    const char* name;
  } signals[] = {
    {SIGXCPU, "SIGXCPU"},
    {SIGUSR1, "SIGUSR1"},
    {SIGUSR2, "SIGUSR2"},
    {SIGALRM, "SIGALRM"},
    {SIGVTALRM, "SIGVTALRM"},
    {SIGPROF, "SIGPROF"},
    {SIGSYS, "SIGSYS"},
    {SIGTRAP, "SIGTRAP"},
#ifdef SIGPOLL
    {SIGPOLL, "SIGPOLL"},
#endif
#ifdef SIGPWR
    {SIGPWR, "SIGPWR"},
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, "SIGSTKFLT"},
#endif
#if defined(SIGRTMIN) && defined(SIGRTMAX)
    {SIGRTMIN, "SIGRTMIN"},
    {SIGRTMAX, "SIGRTMAX"},
#endif
    {SIGXFSZ, "SIGXFSZ"},
  };
  for (const auto& signal : signals) {
    SCOPED_TRACE(signal.name);
    PtyProcess run(QUELLOR_BINARY, {});
    ASSERT_TRUE(run.isStarted());
    ASSERT_TRUE(run.readUntil(LoadQuestion.substr(0, 40)));
    ASSERT_EQ(kill(run.processId(), signal.signalNumber), 0);
    if (signal.signalNumber == SIGXFSZ) {
      // Ignored: the question is still there, and Q ends the run as ever.
      EXPECT_FALSE(run.waitForEnd(std::chrono::milliseconds(200)).hasEnded);
      run.type("Q\r");
      const ProcessEnd end = run.waitForEnd(std::chrono::seconds(5));
      ASSERT_TRUE(end.hasEnded);
      EXPECT_FALSE(end.isSignaled);
      EXPECT_EQ(end.exitStatus, 0);
    } else {
      const ProcessEnd end = run.waitForEnd(std::chrono::seconds(5));
      ASSERT_TRUE(end.hasEnded);
      EXPECT_TRUE(end.isSignaled);
      EXPECT_EQ(end.signalNumber, signal.signalNumber);
    }
    expectTerminalAsFound(run);
  }
  setrlimit(RLIMIT_CORE, &savedCoreLimit);
}

// Regression: the reload read its file to the end with no signal let in, so
// Ctrl-C, SIGTERM and SIGHUP acted only after a huge file was read (seconds,
// or minutes under the sanitizers), and SIGKILL left the terminal raw.
TEST(TerminalHostAtATerminal, SignalsEndTheReloadOfAHugeFileAtOnce) {
  ScratchFolder folder("huge-reload");
  {
    // 2 GiB of NULs that take no room on the disk.
    std::ofstream(folder.path / "HUGE.VAL");
    fs::resize_file(folder.path / "HUGE.VAL", std::uintmax_t{2} << 30);
  }
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    const std::unique_ptr<PtyProcess> run = startIn(folder.path);
    ASSERT_TRUE(run->isStarted());
    ASSERT_TRUE(run->readUntil(LoadQuestion.substr(0, 40)));
    run->type("Y\r");
    ASSERT_TRUE(run->readUntil("Enter input file name"));
    const long before = testing_support::bytesRead(run->processId());
    run->type("huge\r");
    // Well into the file: 64 MiB read (without /proc to tell, a while into it).
    if (testing_support::hasProcFileSystem()) {
      ASSERT_TRUE(waitUntil(
          [&] { return testing_support::bytesRead(run->processId()) > before + (64L << 20); },
          std::chrono::seconds(20)));
    } else {
      waitUntil([] { return false; }, std::chrono::milliseconds(200));
    }
    const auto sent = std::chrono::steady_clock::now();
    if (signalNumber == SIGINT) {
      run->type("\x03");  // Ctrl-C at the keyboard
    } else {
      ASSERT_EQ(kill(run->processId(), signalNumber), 0);
    }
    const ProcessEnd end = run->waitForEnd(std::chrono::seconds(5));
    const double milliseconds = secondsSince(sent) * 1000;
    ASSERT_TRUE(end.hasEnded) << "the reload went on after the signal";
    EXPECT_TRUE(end.isSignaled);
    EXPECT_EQ(end.signalNumber, signalNumber);
    EXPECT_EQ(run->output().find("Unexpected EOF"), std::string::npos)
        << "the file was read to its end before the run ended";
    // The bound is the behaviour's (50 ms) with a wide margin for a busy machine.
    EXPECT_LT(milliseconds, 1000.0);
    expectTerminalAsFound(*run);
    std::cout << "[ figures  ] signal " << signalNumber
              << " during the reload of a 2 GiB file: the run ended " << milliseconds
              << " ms later\n";
  }
}

std::string contentsOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Regression: a save past the file size limit (ulimit -f) killed the run with
// SIGXFSZ, the terminal left raw and the temporary left behind.
TEST(TerminalHostAtATerminal, SaveUnderAFileSizeLimitIsAFailedWrite) {
  ScratchFolder folder("size-limit");
  std::ofstream(folder.path / "KEEP.VAL", std::ios::binary) << "old design\r\n";
  // 1 KiB, less than the shortest report (about 1.4 KiB); the program inherits it.
  rlimit savedLimit{};
  getrlimit(RLIMIT_FSIZE, &savedLimit);
  rlimit small = savedLimit;
  small.rlim_cur = 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  const std::unique_ptr<PtyProcess> run = startIn(folder.path);
  setrlimit(RLIMIT_FSIZE, &savedLimit);
  ASSERT_TRUE(run->isStarted());
  ASSERT_TRUE(run->readUntil(LoadQuestion.substr(0, 40)));
  // N to the load question, the values kept, N to the search; S at the menu.
  run->type("N\r\r\r\r\r\r\r\r\r\r\r \rN\rS\rkeep\ry\r");
  ASSERT_TRUE(run->readUntil("ERROR - Cannot write file KEEP.VAL: File too large"));
  ASSERT_TRUE(run->readUntil("Enter File Name for saved values? "));
  EXPECT_EQ(contentsOf(folder.path / "KEEP.VAL"), "old design\r\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path)) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"KEEP.VAL"}));
  ASSERT_EQ(kill(run->processId(), SIGTERM), 0);
  const ProcessEnd end = run->waitForEnd(std::chrono::seconds(5));
  ASSERT_TRUE(end.hasEnded);
  EXPECT_EQ(end.signalNumber, SIGTERM);
  expectTerminalAsFound(*run);
}

}  // namespace
}  // namespace quellor
