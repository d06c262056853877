// The real program in a tmux window: the screen tmux shows against the grid
// the program drew, under UTF-8 and under the C locale, over the analyses and
// at every window size, with the notice of a window that is too small.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e/program_runs.h"
#include "e2e/terminal_run.h"
#include "support/key_steps.h"
#include "support/reference_screens.h"
#include "support/tmux_session.h"

namespace quellor {
namespace {

namespace steps = testing_support::steps;
using testing_support::asciiRow;
using testing_support::gridRows;
using testing_support::joined;
using testing_support::LoadQuestion;
using testing_support::ProgramAtATerminal;
using testing_support::runInMemory;
using testing_support::TitleRow;
using testing_support::tmuxKeys;
using testing_support::withoutTrailingBlanks;

// Under the C locale every drawing character arrives as one ASCII character
// in the column the UTF-8 screen has it in: the introduction screen's circuit
// and the spectrum chart's bars, axis and units, row by row against the grid.
TEST_F(ProgramAtATerminal, UnderTheCLocaleEveryColumnHoldsAnAsciiStandIn) {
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

TEST_F(ProgramAtATerminal, ScreenEqualsTheGridTheProgramDrew) {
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

// The typical analysis at a real terminal: the nine component values typed
// over the drawing, the figures, the secondary screen, no search, the menu.
TEST_F(ProgramAtATerminal, TypedComponentValuesReachTheMenuAndXEndsTheRun) {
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
TEST_F(ProgramAtATerminal, TimeDomainScreensShowWhatTheGridHolds) {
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
TEST_F(ProgramAtATerminal, ResonatorScreenShowsWhatTheGridHolds) {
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
TEST_F(ProgramAtATerminal, SpectrumChartShowsWhatTheGridHoldsAndQAtItsMenuEndsTheRun) {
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
TEST_F(ProgramAtATerminal, ExactCircuitWarningAndComparisonShowWhatTheGridHolds) {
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
  EXPECT_EQ(withoutTrailingBlanks(warned.rowText(20)),
            "Model vs exact circuit: Vind peak 13 % above, |Vind| at best Tspark 39 % below,");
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

TEST_F(ProgramAtATerminal, SmallWindowShowsTheSizeNeededUntilEnlarged) {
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
TEST_F(ProgramAtATerminal, DefaultWindowOf80x24RunsTheProgram) {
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
TEST_F(ProgramAtATerminal, LargerWindowShowsTheScreenAtTheTopLeft) {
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
TEST_F(ProgramAtATerminal, WindowChangeRedrawsTheWholeScreen) {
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
