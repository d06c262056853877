// The real program in a tmux window: the screen tmux shows against the grid
// the program drew, under UTF-8 and under the C locale, the terminal settings
// after every way out, the CPU used while waiting, and the notice of a window
// that is too small.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "e2e/program_runs.h"
#include "support/key_steps.h"
#include "support/pty_process.h"
#include "support/reference_screens.h"
#include "support/tmux_session.h"

namespace quellor {
namespace {

namespace steps = testing_support::steps;
using testing_support::asciiRow;
using testing_support::gridRows;
using testing_support::joined;
using testing_support::LoadQuestion;
using testing_support::makeWorkDirectory;
using testing_support::PaneState;
using testing_support::ProcessSample;
using testing_support::readFile;
using testing_support::runInMemory;
using testing_support::sampleProcess;
using testing_support::TitleRow;
using testing_support::tmuxKeys;
using testing_support::TmuxSession;
using testing_support::waitUntil;
using testing_support::withoutTrailingBlanks;

class TerminalRun : public ::testing::Test {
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

// Under the C locale every drawing character arrives as one ASCII character
// in the column the UTF-8 screen has it in: the introduction screen's circuit
// and the spectrum chart's bars, axis and units, row by row against the grid.
TEST_F(TerminalRun, UnderTheCLocaleEveryColumnHoldsAnAsciiStandIn) {
  start(80, 25, "C");
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  const auto expectAsciiScreen = [&](const ScreenGrid& grid) {
    std::vector<std::string> expected;
    for (int row = 1; row <= ScreenRows; ++row) expected.push_back(asciiRow(grid, row));
    const CursorPosition at = grid.cursor();
    EXPECT_TRUE(
        session_->waitForScreen(expected, {std::min(at.column, ScreenColumns) - 1, at.row - 1}))
        << "expected:\n"
        << joined(expected) << "shown:\n"
        << joined(session_->lastPane().rows);
  };
  session_->sendKeys({"N", "Enter"});
  const ScreenGrid introduction = runInMemory("N\r").finalGrid;
  EXPECT_EQ(asciiRow(introduction, 10),
            "            +----+------+ +-----/\\/\\/\\/\\------+   M  +------/\\/\\/\\/\\------+");
  expectAsciiScreen(introduction);

  // On to the analysis menu, then F with Enter: the spectrum of range A.
  const std::string toTheChart = steps::keepEveryComponent() + steps::skipTheSearch() + "F\n\n";
  session_->sendKeys(tmuxKeys(toTheChart));
  const ScreenGrid chart =
      runInMemory(steps::asTerminalBytes(steps::declineTheLoad() + toTheChart)).finalGrid;
  EXPECT_EQ(asciiRow(chart, 4),
            "      |                                                    (  3734 uVVHz)");
  EXPECT_EQ(asciiRow(chart, 18), "      |   ############     ######################::::::");
  expectAsciiScreen(chart);
  session_->sendKeys({"X", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
}

TEST_F(TerminalRun, ScreenEqualsTheGridTheProgramDrew) {
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  const ScreenGrid first = runInMemory("").waitGrids.at(0);
  EXPECT_EQ(withoutTrailingBlanks(first.rowText(1)), TitleRow);
  EXPECT_EQ(first.rowText(20).substr(0, LoadQuestion.size()), LoadQuestion);
  expectScreen(first);

  // The introduction screen: box drawings, Greek-free but full of UTF-8.
  session_->sendKeys({"N", "Enter"});
  const ScreenGrid introduction = runInMemory("N\r").finalGrid;
  expectScreen(introduction);
}

TEST_F(TerminalRun, QuitLeavesTheLastScreenAndASaneTerminal) {
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys({"q", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
  // No alternate screen: the last screen stays, the cursor below the text area.
  std::vector<std::string> topRows(20);
  topRows[0] = TitleRow;
  topRows[19] = withoutTrailingBlanks(LoadQuestion + "q");
  expectLastScreen(topRows, 24);
}

TEST_F(TerminalRun, CtrlCEndsTheRunAtOnceAndRestoresTheTerminal) {
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys({"N", "Enter"});
  ASSERT_TRUE(session_->waitForText("Enter the primary"));
  // In the middle of an answer: Ctrl-C does not wait for Enter.
  session_->sendKeys({"1", "2"});
  ASSERT_TRUE(session_->waitForText("? 12"));
  session_->sendKeys({"C-c"});
  EXPECT_EQ(waitForExitStatus(), 128 + SIGINT);
  expectTerminalSettingsRestored();
  expectLastScreen({}, 24);
}

// SIGTERM, SIGHUP and SIGQUIT end the run through the normal way out; SIGSEGV
// stands for the crashes, where only the emergency restore runs.
TEST_F(TerminalRun, TerminatingSignalsRestoreTheTerminal) {
  for (const int signalNumber : {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV}) {
    SCOPED_TRACE(signalNumber);
    std::filesystem::remove(directory_ / "pid");
    std::filesystem::remove(directory_ / "status");
    start(80, 25);
    ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
    ASSERT_EQ(kill(programId_, signalNumber), 0);
    EXPECT_EQ(waitForExitStatus(), 128 + signalNumber);
    expectTerminalSettingsRestored();
    expectLastScreen({TitleRow}, 24);
    session_.reset();
  }
}

// Ctrl-Z under a shell with job control: the terminal is the shell's while
// the program is stopped, and raw again, with the whole screen, after fg.
TEST_F(TerminalRun, SuspendGivesTheTerminalBackAndResumeRedraws) {
  // PS1 is set so that the prompt says the shell is ready: tmux sets the
  // pane's terminal (IUTF8 among others) in the child before the shell starts,
  // so settings read before the prompt may not be the shell's yet.
  session_ = std::make_unique<TmuxSession>("env PS1=ready$ sh -i", 80, 25, directory_.string());
  ASSERT_TRUE(session_->isStarted());
  ASSERT_TRUE(session_->waitForText("ready$")) << joined(session_->captureRows());
  const std::string tty = session_->paneFormat("#{pane_tty}");
  const auto settings = [&] {
    return testing_support::runCommand({"stty", "-g", "-F", tty}).output;
  };
  const std::string shellSettings = settings();
  ASSERT_FALSE(shellSettings.empty());
  session_->sendKeys({"-l", std::string("'") + QUELLOR_BINARY + "'"});
  session_->sendKeys({"Enter"});
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys({"N", "Enter"});
  ASSERT_TRUE(session_->waitForText("Enter the primary"));
  // The program sets raw mode before its first frame, so it is set by now.
  const std::string rawSettings = settings();
  EXPECT_NE(rawSettings, shellSettings);

  session_->sendKeys({"C-z"});
  EXPECT_TRUE(session_->waitForText("Stopped")) << joined(session_->captureRows());
  EXPECT_TRUE(waitUntil([&] { return settings() == shellSettings; }))
      << "the stopped program left its settings on the terminal";

  session_->sendKeys({"f", "g", "Enter"});
  expectScreen(runInMemory("N\r").finalGrid);
  EXPECT_TRUE(waitUntil([&] { return settings() == rawSettings; }))
      << "raw mode was not set again after fg";

  session_->sendKeys({"C-c"});
  EXPECT_TRUE(waitUntil([&] { return settings() == shellSettings; }));
}

// Samples the program over a second of waiting: it must sleep in the kernel
// the whole time, without one wake-up.
void expectIdleForOneSecond(int processId) {
  if (!testing_support::hasProcFileSystem()) {
    std::cout << "[ figures  ] no /proc here: the CPU of the wait is not measured\n";
    return;
  }
  // The frame is on the screen a moment before the program is back in its
  // wait (on a busy machine, possibly much more than a moment).
  EXPECT_TRUE(waitUntil([&] { return sampleProcess(processId).state == 'S'; }))
      << "the program never went to sleep";
  const ProcessSample before = sampleProcess(processId);
  // A bounded pause: long enough that any polling loop or timer would show.
  waitUntil([] { return false; }, std::chrono::milliseconds(1000));
  const ProcessSample after = sampleProcess(processId);
  EXPECT_EQ(before.state, 'S');
  EXPECT_EQ(after.state, 'S');
  ASSERT_GE(before.cpuTicks, 0);
  EXPECT_EQ(after.cpuTicks, before.cpuTicks) << "CPU time grew while waiting for a key";
  EXPECT_EQ(after.voluntarySwitches, before.voluntarySwitches) << "the wait woke up";
}

TEST_F(TerminalRun, WaitingAtAPromptUsesNoCpu) {
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  expectIdleForOneSecond(programId_);
}

// The analysis menu reads its letter by polling; between polls it waits too.
TEST_F(TerminalRun, AnalysisMenuWaitsWithoutCpuAndXEndsTheRun) {
  const std::string menu = "(T/F/R/M/C/S/V)?";
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  // Enter takes the default at every question on the way to the menu.
  bool isMenuShown = false;
  for (int i = 0; i < 60 && !isMenuShown; ++i) {
    const PaneState screenBefore = session_->capture();
    session_->sendKeys({"Enter"});
    // Each Enter answers one question: the screen moves on before the next.
    session_->waitForPane([&](const PaneState& pane) { return pane != screenBefore; },
                          std::chrono::seconds(2));
    isMenuShown = session_->waitForText(menu, std::chrono::milliseconds(0));
  }
  ASSERT_TRUE(isMenuShown) << joined(session_->captureRows());
  expectIdleForOneSecond(programId_);
  session_->sendKeys({"x", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
}

// The typical analysis at a real terminal: the nine component values typed
// over the drawing, the figures, the secondary screen, no search, the menu.
TEST_F(TerminalRun, TypedComponentValuesReachTheMenuAndXEndsTheRun) {
  const std::vector<std::pair<std::string, std::string>> answers{
      {"N", "load question"}, {".127", "C1"}, {"57", "L1"},  {"8", "R1"},
      {"425", "M"},           {"9", "L2"},    {"300", "C2"}, {"N", "change C2"},
      {"45", "R2"},           {"70", "V0"},   {"1", "BPS"}};
  std::vector<std::string> tmuxKeys;
  std::string typed;
  for (const auto& [text, question] : answers) {
    tmuxKeys.push_back(text);
    tmuxKeys.push_back("Enter");
    typed += text + "\r";
  }
  // A key after the power summary, then no spark-duration search.
  tmuxKeys.insert(tmuxKeys.end(), {"Space", "N", "Enter"});
  typed += " N\r";

  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys(tmuxKeys);
  const ScreenGrid atMenu = runInMemory(typed).finalGrid;
  EXPECT_EQ(withoutTrailingBlanks(atMenu.rowText(24)),
            "Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)?");
  EXPECT_EQ(withoutTrailingBlanks(atMenu.rowText(3)),
            "               │          R2          │     Coefficient of coupling  k =.5934");
  expectScreen(atMenu);

  session_->sendKeys({"X", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
  std::vector<std::string> topRows(24);
  topRows[23] = "Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)? X";
  expectLastScreen(topRows, 24);
}

// The time-domain screens at a real terminal: Vind(t) over range A, VC2(t)
// over its default range and Vind at the present spark duration, each ending
// with the menu below it.
TEST_F(TerminalRun, TimeDomainScreensShowWhatTheGridHolds) {
  // Every question on the way to the menu answered with its default.
  std::string typed = steps::asTerminalBytes(steps::toTheAnalysisMenu());
  const std::vector<std::string> toTheMenu = tmuxKeys(steps::toTheAnalysisMenu());

  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys(toTheMenu);
  const struct {
    std::vector<std::string> tmuxKeys;
    std::string typed;
    std::string caption;
  } screens[] = {
      {{"T", "Enter", "A", "Enter"}, "T\rA\r", "Useful Peak  Vind ="},
      {{"C", "Enter", "Enter"}, "C\r\r", "Peak  VC2 ="},
      {{"V", "Enter", "Enter"}, "V\r\r", "Vind(Ts) ="},
  };
  for (const auto& screen : screens) {
    session_->sendKeys(screen.tmuxKeys);
    typed += screen.typed;
    const ScreenGrid expected = runInMemory(typed).finalGrid;
    bool hasCaption = false;
    for (int row = 1; row <= ScreenRows; ++row) {
      hasCaption = hasCaption || expected.rowText(row).find(screen.caption) != std::string::npos;
    }
    EXPECT_TRUE(hasCaption) << screen.caption;
    expectScreen(expected);
  }
  session_->sendKeys({"Q", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
}

// The resonator at a real terminal: R at the analysis menu with every answer
// kept, the whole resonator screen, then P back to the analysis menu.
TEST_F(TerminalRun, ResonatorScreenShowsWhatTheGridHolds) {
  std::string typed = steps::asTerminalBytes(steps::toTheAnalysisMenu());
  const std::vector<std::string> toTheMenu = tmuxKeys(steps::toTheAnalysisMenu());
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys(toTheMenu);

  // D, s, n, dw, F, the kind, the drive letter and Vbase.
  std::vector<std::string> resonatorKeys{"R", "Enter"};
  typed += "R\r";
  for (int i = 0; i < 8; ++i) {
    resonatorKeys.push_back("Enter");
    typed += "\r";
  }
  session_->sendKeys(resonatorKeys);
  const ScreenGrid resonator = runInMemory(typed).finalGrid;
  EXPECT_EQ(withoutTrailingBlanks(resonator.rowText(17)),
            "                        Vtop =  13.22 MegaVolts   (Classical Resonator)");
  EXPECT_EQ(withoutTrailingBlanks(resonator.rowText(24)),
            "Exit / Master Osc / Resonator / Save Values / RePeat (X/M/R/S/P) [R]?");
  expectScreen(resonator);

  session_->sendKeys({"P", "Enter"});
  typed += "P\r";
  const ScreenGrid menu = runInMemory(typed).finalGrid;
  EXPECT_EQ(withoutTrailingBlanks(menu.rowText(24)),
            "Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)?");
  expectScreen(menu);
  session_->sendKeys({"Q", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
}

// The spectrum at a real terminal: range A of the 1899 design charted with
// the menu below it, then Q at the range menu of a second visit ends the run.
TEST_F(TerminalRun, SpectrumChartShowsWhatTheGridHoldsAndQAtItsMenuEndsTheRun) {
  std::string typed = steps::asTerminalBytes(steps::toTheAnalysisMenu());
  const std::vector<std::string> toTheMenu = tmuxKeys(steps::toTheAnalysisMenu());
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys(toTheMenu);

  // F, then Enter takes range A.
  session_->sendKeys({"F", "Enter", "Enter"});
  typed += "F\r\r";
  const ScreenGrid chart = runInMemory(typed).finalGrid;
  std::vector<std::string> chartRows = testing_support::ReferenceSpectrumChartRows;
  chartRows.push_back(
      "Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)?");
  chartRows.push_back("");
  EXPECT_EQ(gridRows(chart), chartRows);
  expectScreen(chart);

  session_->sendKeys({"F", "Enter"});
  ASSERT_TRUE(session_->waitForText("Enter your choice (A/B/C/Z)?"));
  session_->sendKeys({"Q", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
  const std::vector<std::string> rows = session_->captureRows();
  ASSERT_GE(rows.size(), 13u);
  EXPECT_EQ(rows[0], "             THE FOURIER SPECTRUM OF Vinduced");
  EXPECT_EQ(rows[12], "Enter your choice (A/B/C/Z)? Q");
  EXPECT_EQ(session_->cursor(), std::make_pair(0, 24));
}

// The model against the exact circuit at a real terminal: R1 30 ohms and R2
// 10 ohms warned beside the secondary drawing, then E after a Vind(t) run: the
// table of figures, and after a key the chart with the menu below it.
TEST_F(TerminalRun, ExactCircuitWarningAndComparisonShowWhatTheGridHolds) {
  // C1, L1, then R1 30; M, L2, C2 and its question kept; R2 10; V0 and BPS
  // kept; a key after the power summary.
  std::string typed = "N\r\r\r30\r\r\r\r\r10\r\r\r ";
  const std::vector<std::string> tmuxKeys{"N",     "Enter", "Enter", "Enter", "3",     "0",
                                          "Enter", "Enter", "Enter", "Enter", "Enter", "1",
                                          "0",     "Enter", "Enter", "Enter", "Space"};
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys(tmuxKeys);
  const ScreenGrid warned = runInMemory(typed).finalGrid;
  EXPECT_TRUE(withoutTrailingBlanks(warned.rowText(13))
                  .ends_with("│                      │     Exact circuit: Vind 19 % lower;"));
  expectScreen(warned);

  // The search declined; T over range B, then E.
  session_->sendKeys({"Enter", "T", "Enter", "Enter", "E", "Enter"});
  typed += "\rT\r\rE\r";
  const ScreenGrid table = runInMemory(typed).finalGrid;
  EXPECT_EQ(withoutTrailingBlanks(table.rowText(7)),
            "|Vind| at best Tspark         KV           87.05      142.65       -39.0 %");
  expectScreen(table);

  session_->sendKeys({"Space"});
  typed += " ";
  const ScreenGrid chart = runInMemory(typed).finalGrid;
  EXPECT_EQ(withoutTrailingBlanks(chart.rowText(24)),
            "Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)?");
  expectScreen(chart);
  session_->sendKeys({"Q", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
}

TEST_F(TerminalRun, SmallWindowShowsTheSizeNeededUntilEnlarged) {
  start(60, 20);
  EXPECT_TRUE(session_->waitForText("Quellor needs an 80x24 window (now 60x20)"))
      << joined(session_->captureRows());
  session_->resize(80, 25);
  const ScreenGrid first = runInMemory("").waitGrids.at(0);
  expectScreen(first);
  // Too small again, by one column: the notice, then the whole screen back.
  session_->resize(79, 25);
  EXPECT_TRUE(session_->waitForText("Quellor needs an 80x24 window (now 79x25)"));
  session_->resize(80, 25);
  expectScreen(first);
  // One row short of 24: the notice; 24 rows are enough.
  session_->resize(80, 23);
  EXPECT_TRUE(session_->waitForText("Quellor needs an 80x24 window (now 80x23)"));
  session_->resize(80, 24);
  expectScreen(first, 24);
  // Q at the notice ends the run.
  session_->resize(70, 25);
  ASSERT_TRUE(session_->waitForText("(now 70x25)"));
  session_->sendKeys({"Q"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
}

// The default window of most terminal emulators: row 25 is never written,
// so 24 rows show the whole screen; at the end the window scrolls by one row
// so that the shell's prompt comes below the last screen.
TEST_F(TerminalRun, DefaultWindowOf80x24RunsTheProgram) {
  start(80, 24);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40))) << joined(session_->captureRows());
  expectScreen(runInMemory("").waitGrids.at(0), 24);
  session_->sendKeys({"N", "Enter"});
  const ScreenGrid introduction = runInMemory("N\r").finalGrid;
  expectScreen(introduction, 24);
  session_->sendKeys({"C-c"});
  EXPECT_EQ(waitForExitStatus(), 128 + SIGINT);
  expectTerminalSettingsRestored();
  std::vector<std::string> scrolled;
  for (int row = 2; row <= TextAreaRows; ++row) {
    scrolled.push_back(withoutTrailingBlanks(introduction.rowText(row)));
  }
  expectLastScreen(scrolled, 23);
}

// A window larger than the screen: the screen at the top left, the rest
// blank, the cursor left below row 24 at the end.
TEST_F(TerminalRun, LargerWindowShowsTheScreenAtTheTopLeft) {
  start(100, 30);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  const ScreenGrid first = runInMemory("").waitGrids.at(0);
  expectScreen(first, 30);
  session_->sendKeys({"q", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
  expectTerminalSettingsRestored();
  expectLastScreen({TitleRow}, 24);
}

// SIGWINCH repaints the whole screen, whatever else reached the terminal:
// with a new size (tmux sends it) and without one (sent by hand).
TEST_F(TerminalRun, WindowChangeRedrawsTheWholeScreen) {
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  const ScreenGrid first = runInMemory("").waitGrids.at(0);
  expectScreen(first);
  const std::string tty = session_->paneFormat("#{pane_tty}");
  const auto scribble = [&] {
    // O_NOCTTY: the pane's terminal must not become the test's own.
    const int terminal = open(tty.c_str(), O_WRONLY | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    const std::string bytes = "\x1b[2J\x1b[3;3Hscribbled over";  // ED 2, CUP 3;3
    EXPECT_EQ(write(terminal, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(terminal);
    ASSERT_TRUE(session_->waitForText("scribbled over"));
  };
  scribble();
  session_->resize(90, 30);
  expectScreen(first, 30);
  scribble();
  ASSERT_EQ(kill(programId_, SIGWINCH), 0);
  expectScreen(first, 30);
  session_->sendKeys({"q", "Enter"});
  EXPECT_EQ(waitForExitStatus(), 0);
}

}  // namespace
}  // namespace quellor
