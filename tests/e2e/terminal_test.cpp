// The real program on a real terminal: the screen tmux shows against the grid
// the program drew, the terminal settings after every way out, the CPU used
// while waiting, the notice of a window that is too small, the exact bytes
// sent when the keys come from a file, and the plain-text transcript written
// when the output is not a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "console/frame_diff.h"
#include "console/key_decoder.h"
#include "support/memory_file_store.h"
#include "support/pty_header.h"
#include "support/pty_process.h"
#include "support/reference_screens.h"
#include "support/scripted_keys.h"
#include "support/tmux_session.h"
#include "support/vt_screen.h"
#include "valuesfile/values_file_writer_dialog.h"

namespace quellor {
namespace {

using testing_support::PaneState;
using testing_support::TmuxSession;
using testing_support::waitUntil;
using testing_support::withoutTrailingBlanks;

const std::string TitleRow = "Quellor Program - QUELLOR - Version 1.0 (2/20/89)";
const std::string LoadQuestion = "Load a previously saved data file (Y/N) [N]? ";

// Replays bytes the way the host delivers them from a file: decoded, every key there
// at the first wait, and the wait after the last one ends the input. Keeps the
// grid of every wait, which is what the host refreshes from, and of every
// answer taken, which is what a transcript keeps.
class RecordingKeys : public KeySource {
 public:
  explicit RecordingKeys(std::string keys) : script_(std::move(keys)) {}
  std::string pollKey() override {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  void waitForInput(const ScreenGrid& grid) override {
    grids.push_back(grid);
    if (!isDelivered_) {
      isDelivered_ = true;
      KeyDecoder decoder;
      for (const char c : script_) {
        for (std::string& key : decoder.feed(static_cast<unsigned char>(c))) keys_.push_back(key);
      }
      for (std::string& key : decoder.escapeTimeout()) keys_.push_back(key);
      if (!keys_.empty()) return;
    }
    throw InputClosed();
  }
  void answerTaken(const ScreenGrid& grid) override { answerGrids.push_back(grid); }
  std::vector<ScreenGrid> grids;
  std::vector<ScreenGrid> answerGrids;

 private:
  std::string script_;
  std::deque<std::string> keys_;
  bool isDelivered_ = false;
};

// Files by name, with their bytes.
using FolderFiles = std::map<std::string, std::string>;

struct ReferenceRun {
  std::vector<ScreenGrid> waitGrids;    // the grid at each wait for a key
  std::vector<ScreenGrid> answerGrids;  // the grid at each answer taken
  ScreenGrid finalGrid;
  FolderFiles files;  // the files in memory after the run
};

// The program run in memory on the same keys: what the terminal must show.
// Its files are kept in memory, starting with the ones given, so that a save
// never lands in the folder the tests run in.
ReferenceRun runInMemory(const std::string& keys, const FolderFiles& filesBefore = {}) {
  RecordingKeys source(keys);
  Console console(source);
  DesignState state;
  testing_support::MemoryFileStore files;
  files.files = filesBefore;
  testing_support::FixedClock clock;
  ValuesFileHost host{files, clock};
  try {
    runProgram(state, console, host);
  } catch (const InputClosed&) {
  }
  return {source.grids, source.answerGrids, console.grid(), files.files};
}

std::vector<std::string> gridRows(const ScreenGrid& grid) {
  std::vector<std::string> rows;
  for (int row = 1; row <= ScreenRows; ++row) {
    rows.push_back(withoutTrailingBlanks(grid.rowText(row)));
  }
  return rows;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += "|" + row + "\n";
  return text;
}

// A fresh directory per test, for the wrapper's records.
std::filesystem::path makeWorkDirectory() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path directory = std::filesystem::path(::testing::TempDir()) /
                                    ("quellor-e2e-" + std::to_string(getpid()) + "-" +
                                     info->test_suite_name() + "-" + info->name());
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  return directory;
}

// ---------------------------------------------------------------------------
// In a tmux window
// ---------------------------------------------------------------------------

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

// What a terminal whose character set is not UTF-8 must show for each
// character above code 127, written out here rather than taken from the
// program's table: one ASCII character in the same cell.
std::string asciiRow(const ScreenGrid& grid, int row) {
  static const std::map<char32_t, char> standIns{
      {U'│', '|'}, {U'┤', '+'}, {U'┐', '+'}, {U'└', '+'}, {U'┴', '+'}, {U'┬', '+'}, {U'├', '+'},
      {U'─', '-'}, {U'┼', '+'}, {U'┘', '+'}, {U'┌', '+'}, {U'█', '#'}, {U'▄', ':'}, {U'α', 'a'},
      {U'π', 'p'}, {U'µ', 'u'}, {U'τ', 't'}, {U'Θ', 'T'}, {U'√', 'V'}};
  std::string text;
  for (int column = 1; column <= ScreenColumns; ++column) {
    const char32_t cell = grid.cell(row, column);
    text += cell < 0x80 ? static_cast<char>(cell) : standIns.at(cell);
  }
  return withoutTrailingBlanks(text);
}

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

  std::vector<std::string> keys;
  for (int i = 0; i < 10; ++i) keys.push_back("Enter");
  keys.insert(keys.end(), {"Space", "Enter", "F", "Enter", "Enter"});
  session_->sendKeys(keys);
  const ScreenGrid chart = runInMemory("N\r\r\r\r\r\r\r\r\r\r\r \rF\r\r").finalGrid;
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

struct ProcessSample {
  char state = '?';
  long cpuTicks = -1;           // utime + stime
  long voluntarySwitches = -1;  // times the process went to sleep
};

ProcessSample sampleProcess(int processId) {
  ProcessSample sample;
  const std::string stat = readFile("/proc/" + std::to_string(processId) + "/stat");
  // The command name is in parentheses and may hold blanks: count after it.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return sample;
  std::istringstream fields(stat.substr(close + 2));
  std::vector<std::string> values;
  for (std::string value; fields >> value;) values.push_back(value);
  if (values.size() < 13) return sample;
  sample.state = values[0][0];                                      // field 3
  sample.cpuTicks = std::stol(values[11]) + std::stol(values[12]);  // fields 14 and 15
  std::istringstream status(readFile("/proc/" + std::to_string(processId) + "/status"));
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
      sample.voluntarySwitches = std::stol(line.substr(24));
    }
  }
  return sample;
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
  std::string typed = "N\r\r\r\r\r\r\r\r\r\r\r \r";
  std::vector<std::string> tmuxKeys{"N", "Enter"};
  for (int i = 0; i < 10; ++i) tmuxKeys.push_back("Enter");
  tmuxKeys.insert(tmuxKeys.end(), {"Space", "Enter"});

  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys(tmuxKeys);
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
  std::string typed = "N\r\r\r\r\r\r\r\r\r\r\r \r";
  std::vector<std::string> tmuxKeys{"N", "Enter"};
  for (int i = 0; i < 10; ++i) tmuxKeys.push_back("Enter");
  tmuxKeys.insert(tmuxKeys.end(), {"Space", "Enter"});
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys(tmuxKeys);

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
  std::string typed = "N\r\r\r\r\r\r\r\r\r\r\r \r";
  std::vector<std::string> tmuxKeys{"N", "Enter"};
  for (int i = 0; i < 10; ++i) tmuxKeys.push_back("Enter");
  tmuxKeys.insert(tmuxKeys.end(), {"Space", "Enter"});
  start(80, 25);
  ASSERT_TRUE(session_->waitForText(LoadQuestion.substr(0, 40)));
  session_->sendKeys(tmuxKeys);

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

// ---------------------------------------------------------------------------
// Input from a file, output to a file
// ---------------------------------------------------------------------------

struct FileRun {
  int exitStatus = -1;
  std::string output;
  FolderFiles files;  // the regular files the run left in its working folder
};

// Everything the program's side of a pseudo-terminal sends until it has been
// closed by every process that had it, or `limit` has passed.
std::string drainTerminal(int master, std::chrono::milliseconds limit) {
  std::string bytes;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd input{master, POLLIN, 0};
    if (poll(&input, 1, 20) <= 0) continue;
    char buffer[4096];
    const ssize_t count = read(master, buffer, sizeof buffer);
    if (count > 0) {
      bytes.append(buffer, static_cast<std::size_t>(count));
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO: the program's side is closed
    }
  }
  return bytes;
}

// The program with the bytes as its standard input and a file as its standard
// output (or, with `isOutputATerminal`, an 80x25 pseudo-terminal of our own),
// started in a scratch working folder of its own that holds the files given:
// whatever it saves stays out of the source and build trees.
FileRun runWithFiles(const std::string& input, const FolderFiles& filesBefore = {},
                     bool isOutputATerminal = false,
                     const std::vector<std::string>& environmentChanges = {}) {
  const std::filesystem::path directory = makeWorkDirectory();
  const std::string inputPath = (directory / "keys").string();
  const std::string outputPath = (directory / "screen").string();
  const std::filesystem::path folder = directory / "run";
  std::filesystem::create_directories(folder);
  std::ofstream(inputPath, std::ios::binary) << input;
  for (const auto& [name, bytes] : filesBefore) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  int master = -1;
  int terminal = -1;
  if (isOutputATerminal) {
    winsize window{};
    window.ws_col = 80;
    window.ws_row = 25;
    if (openpty(&master, &terminal, nullptr, nullptr, &window) != 0) return {};
    // Without the terminal's own output processing (LF to CR LF), the bytes
    // read are the bytes the program sent: with its keys from a file, the
    // program leaves the terminal's settings alone.
    termios settings{};
    tcgetattr(terminal, &settings);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tcsetattr(terminal, TCSANOW, &settings);
  }
  const std::string folderPath = folder.string();
  char* argv[] = {const_cast<char*>(QUELLOR_BINARY), nullptr};
  const std::vector<std::string> environment =
      testing_support::changedEnvironment(environmentChanges);
  std::vector<char*> environmentPointers;
  for (const std::string& variable : environment) {
    environmentPointers.push_back(const_cast<char*>(variable.c_str()));
  }
  environmentPointers.push_back(nullptr);
  FileRun run;
  const pid_t child = fork();
  if (child == 0) {
    // Only calls that are safe between fork and exec.
    const int in = open(inputPath.c_str(), O_RDONLY);
    const int out =
        isOutputATerminal ? terminal : open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 ||
        chdir(folderPath.c_str()) != 0) {
      _exit(127);
    }
    close(in);
    close(out);
    if (master >= 0) close(master);
    execve(QUELLOR_BINARY, argv, environmentPointers.data());
    _exit(127);
  }
  if (isOutputATerminal) {
    close(terminal);
    if (child > 0) run.output = drainTerminal(master, std::chrono::seconds(20));
    close(master);
  }
  if (child > 0) {
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
      run.exitStatus = WEXITSTATUS(status);
    }
  }
  if (!isOutputATerminal) run.output = readFile(outputPath);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) run.files[entry.path().filename().string()] = readFile(entry);
  }
  std::filesystem::remove_all(directory);
  return run;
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

// A page of a transcript as a reader sees the screen: the 24 rows of the grid
// (each as rowText gives it, trailing blanks cut), one line each.
std::string pageOf(const ScreenGrid& grid) {
  std::string page;
  for (int row = 1; row <= TextAreaRows; ++row)
    page += withoutTrailingBlanks(grid.rowText(row)) + '\n';
  return page;
}

// The transcript of a run in memory: the screen at every answer taken and at
// the end, each page written only when it differs from the one before it,
// pages separated by a form feed.
std::string expectedTranscript(const ReferenceRun& run) {
  std::vector<ScreenGrid> screens = run.answerGrids;
  screens.push_back(run.finalGrid);
  std::string transcript;
  std::string last;
  for (const ScreenGrid& grid : screens) {
    const std::string page = pageOf(grid);
    if (!transcript.empty() && page == last) continue;
    if (!transcript.empty()) transcript += '\f';
    transcript += page;
    last = page;
  }
  return transcript;
}

// The pages of a transcript, split at its form feeds.
std::vector<std::string> pagesOf(const std::string& transcript) {
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (;;) {
    const std::size_t feed = transcript.find('\f', start);
    pages.push_back(transcript.substr(start, feed - start));
    if (feed == std::string::npos) return pages;
    start = feed + 1;
  }
}

// The transcript follows the locale's character set as the screen does: the
// stand-ins in a C locale, UTF-8 where the locale's name says UTF-8 even when
// that locale is not installed. TERM does not matter to a file.
TEST(TerminalHostWithFiles, TranscriptsFollowTheCharacterSetOfTheLocale) {
  const std::string keys = "N\r";
  const ReferenceRun reference = runInMemory(keys);
  std::string ascii;
  for (const ScreenGrid* grid : {&reference.answerGrids.at(0), &reference.finalGrid}) {
    if (!ascii.empty()) ascii += '\f';
    for (int row = 1; row <= TextAreaRows; ++row) ascii += asciiRow(*grid, row) + '\n';
  }
  struct Case {
    std::vector<std::string> environment;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{"LC_ALL=C"}, ascii},
      {{"LC_ALL", "LC_CTYPE", "LANG"}, ascii},  // no locale at all: C
      {{"LC_ALL=POSIX", "LANG=C.UTF-8"}, ascii},
      {{"LC_ALL=xx_NOWHERE.UTF-8"}, expectedTranscript(reference)},
      {{"LC_ALL", "LC_CTYPE", "LANG=C.UTF-8", "TERM=dumb"}, expectedTranscript(reference)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.environment));
    const FileRun run = runWithFiles(keys, {}, false, c.environment);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, c.expected);
  }
}

// Output to a file: a transcript of plain text, a page per answer.
TEST(TerminalHostWithFiles, WritesATranscriptOfTheScreenAtEveryAnswer) {
  for (const std::string keys : {"", "q\r", "N\r\n", "x\ry\r\n\x1b[A\x1b", "N\r.127\r57\r"}) {
    SCOPED_TRACE(::testing::PrintToString(keys));
    const FileRun run = runWithFiles(keys);
    EXPECT_EQ(run.exitStatus, 0) << "the end of input ends the run as Q does";
    EXPECT_EQ(run.output, expectedTranscript(runInMemory(keys)));
    for (const std::string& page : pagesOf(run.output)) {
      EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), TextAreaRows) << page;
    }
  }
  // By hand, the two pages of the shortest run that answers: the banner with
  // the answer typed at the load question, then the last screen, where the
  // end of the input left the introduction screen with its first question.
  const std::vector<std::string> pages = pagesOf(runWithFiles("N\r").output);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].substr(0, TitleRow.size() + 1), TitleRow + '\n');
  EXPECT_NE(pages[0].find("\nLoad a previously saved data file (Y/N) [N]? N\n"), std::string::npos);
  EXPECT_EQ(pages[1].substr(0, 46), "                         TESLA COIL ANALYSIS\n\n");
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
class OneKeyPerWait : public KeySource {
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

// The lines of a file whose every line ends with CR LF; any other line end,
// or a last line without one, fails the test.
std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "a last line without CR LF: " << text.substr(at);
      break;
    }
    std::string line = text.substr(at, end - at);
    if (line.find_first_of("\r\n") != std::string::npos) ADD_FAILURE() << "a lone line end";
    lines.push_back(std::move(line));
    at = end + 2;
  }
  return lines;
}

const std::string MenuLine =
    "Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)?";

std::string shippedKeys() {
  return readFile(std::filesystem::path(QUELLOR_SOURCE_DIR) / "examples/coil.keys");
}

// The report the shipped keys save: the 1899 design with V0 80 KV, the
// Vind(t) table over 0 to 28 usec, no resonator section, no spectrum.
// Written out by hand: P(avg) = C1 V0^2 BPS / 2 = 0.127 uF x (80 KV)^2 x 1 / 2
// = 406.4 W; Fos = 1 / (2 pi sqrt(9 mH x 300 pF)) = 96.9 KHz; k = 425 uH /
// sqrt(57 uH x 9 mH) = .5934; kc = sqrt(R1 R2 / sqrt(L1 L2 / (C1 C2))) = .0557.
void expectBatchReport(const std::string& text) {
  const std::vector<std::string> lines = crlfLines(text);
  ASSERT_EQ(lines.size(), 4u + 13u + 1u + 74u + 25u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex("TESLA COIL component values computed on "
                                                    "[01][0-9]-[0-3][0-9]-[0-9]{4} at "
                                                    "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]")))
      << lines[0];
  // clang-format off
  const std::vector<std::string> head = {
      " ",
      "Master Oscillator Values",
      "------------------------",
      "                    80.0 KV                   425 uH",
      "           ___________| |_____/\\/\\/\\/\\______    M   ______/\\/\\/\\/\\_______",
      " ___      |    |      | |        R1   ",
      "      | .  . |         R2          |",
      "    ) || (    (_)     C1          8.0 ohms   )    (          45 ohms     |/",
      " 406) || (          .127 uF                  )    (             300 pF --/--",
      " W  ) || (    1 breaks/sec             L1    )    ( L2 <-  97 KHz->C2  -/---",
      " ___) || (    (_)           I1        57 uH  )    (    9 mH    I2      / |",
      "          |    |           <---             |      |          <---       |",
      "           ---------------------------------        ----------------------",
      " ",
      "P(avg) =  406 W .",
      " ",
      "k     .5934       kc   .0557 ",
      " ",
      "t (usec)     R(KV)      Vind (KV)",
      "--------     -----      ---------",
  };
  const std::vector<std::string> recap = {
      " ",
      "----[ Recap of Component Values ]----",
      " ",
      "C1             .127 microfarads",
      "L1             57 microhenries",
      "R1             8 ohms",
      "M              425 microhenries",
      "L2             9 millihenries",
      "C2             300 picofarads",
      "R2             45 ohms",
      "V0             80 KVolts",
      "",
      "D              8 feet",
      "s              1 inches",
      "n              110 turns",
      "dw             .125 inches",
      "F              94 KHz",
      "Vbase          420 KV",
      "Tspark         10.5 usec",
      "BPS            1 breaks/sec",
      "Tss            9 usec",
      "Tse            12 usec",
      "Tsst           .1 usec",
      " ",
      "----[ EOF ]----",
  };
  // clang-format on
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[1 + i], head[i]) << "line " << i;
  for (std::size_t i = 0; i < recap.size(); ++i) {
    EXPECT_EQ(lines[lines.size() - recap.size() + i], recap[i]) << "recap line " << i;
  }
  // At 70 KV the 1899 machine gives R(t) 802.80 KV and Vind 788.25 KV at
  // t = 0, and Vind -393.03 KV at 10.8 usec; the circuit is linear, so at
  // 80 KV each is 8/7 of that.
  EXPECT_EQ(lines[21].substr(0, 20), "   0.0        917.5 ");
  EXPECT_NEAR(std::stod(lines[21].substr(23)), 788.25 * 8.0 / 7.0, 0.01);
  EXPECT_EQ(lines[21 + 27].substr(0, 6), "  10.8");
  EXPECT_NEAR(std::stod(lines[21 + 27].substr(23)), -393.03 * 8.0 / 7.0, 0.01);
  // The time column: 0 to 28 usec by 0.4.
  for (int i = 0; i <= 70; ++i) {
    const int tenths = 4 * i;
    const std::string time = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    EXPECT_EQ(lines[21 + static_cast<std::size_t>(i)].substr(0, 6),
              std::string(5 - time.size(), ' ') + " " + time)
        << i;
  }
}

// The Vind column of a saved report's table, in KV.
std::vector<double> savedVind(const std::string& text) {
  const std::vector<std::string> lines = crlfLines(text);
  std::vector<double> vind;
  for (std::size_t i = 21; i < 21 + 71 && i < lines.size(); ++i) {
    vind.push_back(std::stod(lines[i].substr(23)));
  }
  return vind;
}

// The last screen of the batch example: the save's rows at the top, X typed at
// the analysis menu on row 24, and the terminal showing exactly that grid.
void expectBatchScreen(const ScreenGrid& expected, const std::vector<std::string>& saveRows,
                       const std::string& output) {
  for (std::size_t i = 0; i < saveRows.size(); ++i) {
    EXPECT_EQ(expected.rowText(static_cast<int>(i) + 1), testing_support::screenRow(saveRows[i]));
  }
  EXPECT_EQ(withoutTrailingBlanks(expected.rowText(24)), MenuLine + " X");
  // The transcript is plain text: no byte below 32 but line feeds and form
  // feeds, so no escape sequence either.
  for (const char c : output) {
    const auto code = static_cast<unsigned char>(c);
    ASSERT_TRUE(code >= 32 || c == '\n' || c == '\f')
        << "byte " << int{code} << " in the transcript";
  }
  EXPECT_EQ(pagesOf(output).back(), pageOf(expected));
}

// The README's batch example: the shipped keys carry out a whole run without a
// terminal, save the report as TCVALUE.VAL in the folder the program starts
// in, and end with X; its figures follow the one value changed (V0 80 KV for
// the 70 of the 1899 machine: the circuit is linear, so Vind grows as V0).
TEST(TerminalHostWithFiles, ShippedKeysCarryOutAWholeRunWithoutATerminal) {
  const std::string keys = shippedKeys();
  ASSERT_FALSE(keys.empty());
  const FileRun run = runWithFiles(keys);
  EXPECT_EQ(run.exitStatus, 0);
  const ReferenceRun reference = runInMemory(keys);
  const ScreenGrid& expected = reference.finalGrid;
  // In a fresh folder there is no overwrite question: the Y meant for it
  // reaches the analysis menu, which takes it for a letter it does not know.
  // clang-format off
  const std::vector<std::string> saveRows = {
      "Enter File Name for saved values? ",
      "Writing Tesla Coil parameter values on file TCVALUE.VAL",
      "The Fourier Spectrum was not computed and cannot be saved.",
  };
  // clang-format on
  expectBatchScreen(expected, saveRows, run.output);

  // The report on disk, and nothing else beside it.
  ASSERT_EQ(run.files.size(), 1u);
  ASSERT_EQ(run.files.count("TCVALUE.VAL"), 1u);
  const std::string& saved = run.files.at("TCVALUE.VAL");
  expectBatchReport(saved);
  const std::vector<std::string> lines = crlfLines(saved);
  const std::vector<std::string> inMemory = crlfLines(reference.files.at("TCVALUE.VAL"));
  ASSERT_EQ(inMemory.size(), lines.size());
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], inMemory[i]) << i;

  // The keys up to the save leave the Vind(t) screen with its useful peak.
  const std::size_t save = keys.rfind("\nS\n");
  ASSERT_NE(save, std::string::npos);
  const std::string toTheChart = keys.substr(0, save + 1);
  // The transcript holds the screen at every answer, the Vind(t) chart as on
  // screen among them: the page of the S typed below it.
  EXPECT_EQ(run.output, expectedTranscript(reference));
  ScreenGrid chart = runInMemory(toTheChart).finalGrid;
  ASSERT_NE(chart.rowText(1).find("Useful Peak  Vind ="), std::string::npos);
  chart.moveTo(24, 77);
  chart.putChar(U'S');
  const std::vector<std::string> pages = pagesOf(run.output);
  EXPECT_EQ(std::count(pages.begin(), pages.end(), pageOf(chart)), 1) << pageOf(chart);
  const auto usefulPeak = [](const ScreenGrid& grid) {
    const std::string row = grid.rowText(1);
    const std::size_t at = row.find("Useful Peak  Vind =");
    return at == std::string::npos ? -1.0 : std::stod(row.substr(at + 19, 8));
  };
  std::string at70 = keys;
  const std::size_t v0 = at70.find("\n80\n");
  ASSERT_NE(v0, std::string::npos);
  at70.replace(v0, 4, "\n70\n");
  const ReferenceRun run70 = runInMemory(at70);
  const double peak70 = usefulPeak(runInMemory(at70.substr(0, save + 1)).finalGrid);
  const double peak80 = usefulPeak(runInMemory(toTheChart).finalGrid);
  ASSERT_GT(peak70, 0);
  EXPECT_NEAR(peak80, peak70 * 80.0 / 70.0, 0.11) << peak80 << " against " << peak70;
  // Every saved Vind, to the thousandth of a KV shown.
  const std::vector<double> vind80 = savedVind(saved);
  const std::vector<double> vind70 = savedVind(run70.files.at("TCVALUE.VAL"));
  ASSERT_EQ(vind80.size(), 71u);
  ASSERT_EQ(vind70.size(), 71u);
  for (std::size_t i = 0; i < vind80.size(); ++i) {
    EXPECT_NEAR(vind80[i], vind70[i] * 80.0 / 70.0, 0.002) << "entry " << i;
  }
}

// Run again where an earlier report is: the same keys answer the overwrite
// question with Y, and the old file is replaced whole, with no temporary left.
TEST(TerminalHostWithFiles, ShippedKeysReplaceTheReportOfAnEarlierRun) {
  const std::string keys = shippedKeys();
  const FolderFiles before = {{"TCVALUE.VAL", "an earlier report\r\n"}};
  const FileRun run = runWithFiles(keys, before);
  EXPECT_EQ(run.exitStatus, 0);
  const ScreenGrid expected = runInMemory(keys, before).finalGrid;
  // clang-format off
  const std::vector<std::string> saveRows = {
      "Enter File Name for saved values? ",
      "File TCVALUE.VAL exists. Overwrite it (Y/N) [N]? Y",
      "Writing Tesla Coil parameter values on file TCVALUE.VAL",
      "The Fourier Spectrum was not computed and cannot be saved.",
  };
  // clang-format on
  expectBatchScreen(expected, saveRows, run.output);
  ASSERT_EQ(run.files.size(), 1u);
  ASSERT_EQ(run.files.count("TCVALUE.VAL"), 1u);
  expectBatchReport(run.files.at("TCVALUE.VAL"));
}

// Every answer to the widest spark-duration search, 0.1 to 9999 usec by 0.01
// (about a million points), but the Enter that starts it.
const std::string UpToTheWidestSearch = "N\r\r\r\r\r\r\r\r\r\r\r Y\r.1\r9999\r.01";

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

}  // namespace
}  // namespace quellor
