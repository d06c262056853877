// The spectrum screen on the 80x25 grid: the range menu and its remembered
// answers, the zoom dialog, the running table of turning points, and the bar
// chart row by row. Expected charts come from an independent rendering of the
// same figures.
#include "spectrum/spectrum_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/console.h"
#include "numbers/numerics.h"
#include "oscillator/master_oscillator.h"
#include "params/parameter_table.h"
#include "spectrum/spectrum_evaluation.h"
#include "support/reference_screens.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::expectRows;
using testing_support::ReferenceSpectrumChartRows;
using testing_support::screenRow;
using testing_support::ScriptedKeys;
using testing_support::ScriptExhausted;

// The 1899 design, or one with other resistances, through the whole chain.
MasterOscillatorAnalysis analysedDesign(float R1ohms = 8, float R2ohms = 45,
                                        float Mmicrohenries = 425) {
  // A fresh table is built on each call, so a resistance changed for one test can't carry over to
  // the next. The three rows are written even at their defaults, and M goes in as microhenries.
  ParameterTable parameters = buildParameterTable();
  parameters.row(Row::R1).currentValue = R1ohms;
  parameters.row(Row::R2).currentValue = R2ohms;
  parameters.row(Row::M).currentValue = Mmicrohenries;
  return analyseMasterOscillator(parameters);
}

// One visit of the spectrum screen with its own remembered answers.
struct Visit {
  // Tests may overwrite this before run(), for example with zero amplitudes or an undamped mode;
  // run() passes on whatever it holds at that moment.
  MasterOscillatorAnalysis state = analysedDesign();
  SpectrumTable spectrum;
  // Kept between calls of run() on the same Visit, so a second run finds the letters and texts of
  // the first. A test that needs the start-up answers takes a new Visit.
  SpectrumAnswers answers;
  // Empty until a chart is drawn, so a test can tell from it whether the screen got as far as the
  // bars. After a chart it holds the glyph of the last column.
  std::string barGlyph;
  // Must stay above console: members are initialised in the order of declaration, and console is
  // built on keys. Answers added after construction still reach the console, which reads from this
  // same object.
  ScriptedKeys keys;
  Console console{keys};

  ScreenId run() {
    // The table, the answers and the glyph are filled in by the call, and the tests read the
    // results from these members once it returns.
    return showSpectrumScreen(console, state.figures, state.solution, spectrum, answers, barGlyph);
  }
  // Runs until the screen waits for a key the script does not hold.
  void runUntilItWaits() {
    // Marks the end of the script, so the next key the screen asks for throws ScriptExhausted
    // instead of getting an answer. The exception ends the run, and the console keeps what was on
    // it at that prompt.
    keys.thenStop();
    // A run that returns by itself fails here, because it did not stop at a question.
    EXPECT_THROW(run(), ScriptExhausted);
  }
};

// clang-format off
const std::vector<std::string> rangeMenu{
    "             THE FOURIER SPECTRUM OF Vinduced",
    "",
    "",
    "                   LF Peak: f2 =   54.8 KHz",
    "                   HF Peak: f1 =  128.2 KHz",
    "",
    "",
    "Select Frequency Range",
    "   A  -  0 to 350 KHz",
    "   B  -  0 to 1000 KHz",
    "   C  -  0 to 2000 KHz",
    "   Z  - Zoom mode",
    "Enter your choice (A/B/C/Z)? ",
};
// clang-format on

// ----------------------------------------------------------------- range menu

TEST(SpectrumScreen, RangeMenuShowsTheModePeaksAndAsksOnRow13) {
  Visit visit;
  // With no answer in the script the first key read already throws, so the rows checked are those
  // shown before any input.
  visit.runUntilItWaits();
  expectRows(visit.console, 1, rangeMenu);
  // The prompt is 29 characters long including its last space, so the answer begins in column 30.
  EXPECT_EQ(visit.console.cursor(), (CursorPosition{13, 30}));
}

TEST(SpectrumScreen, EnterAtStartUpChartsRangeAOfTheReferenceDesign) {
  Visit visit;
  // An empty answer stands for the remembered letter, which is A in new answers.
  visit.keys.answer("");
  EXPECT_EQ(visit.run(), ScreenId::AnalysisMenu);
  expectRows(visit.console, 1, ReferenceSpectrumChartRows);
  expectRows(visit.console, 24, {"", ""});
  // The chart and its caption fill rows 1 to 23, and the cursor is left at the start of the free
  // row below.
  EXPECT_EQ(visit.console.cursor(), (CursorPosition{24, 1}));
  EXPECT_TRUE(visit.keys.isEmpty());
  EXPECT_EQ(visit.answers.spectrumRangeLetter, "A");
  const SpectrumTable& table = visit.spectrum;
  EXPECT_EQ(table.start, 0.0f);
  EXPECT_EQ(table.step, 5.0f);
  EXPECT_EQ(table.spectrumMax, 3732.1565f);
  // Entry 10 of the grid: entry 0 already lies one step above the start, so this is 5 x 11 = 55.
  EXPECT_EQ(table.spectrumMaxFrequency, 55.0f);
  // The 55 KHz bar ends in a lower half block, and so does the last column.
  EXPECT_EQ(visit.barGlyph, "▄");
}

TEST(SpectrumScreen, RangeLettersChooseTheirGrids) {
  struct Case {
    const char* answer;
    const char* remembered;
    float step;
    float last;
  };
  // Only the first character counts, as a capital.
  for (const Case& c : std::vector<Case>{
           {"a", "A", 5, 355}, {"b", "B", 15, 1065}, {"bx", "B", 15, 1065}, {"C", "C", 30, 2130}}) {
    SCOPED_TRACE(c.answer);
    Visit visit;
    visit.keys.answer(c.answer);
    EXPECT_EQ(visit.run(), ScreenId::AnalysisMenu);
    // The remembered letter is the normalised one, not the typed text: "bx" is kept as B.
    EXPECT_EQ(visit.answers.spectrumRangeLetter, c.remembered);
    EXPECT_EQ(visit.spectrum.start, 0.0f);
    EXPECT_EQ(visit.spectrum.step, c.step);
    // Entry 70 lies 71 steps above the start: 71 x 5 = 355, 71 x 15 = 1065 and 71 x 30 = 2130,
    // each a little beyond the upper end named in the menu.
    EXPECT_EQ(visit.spectrum.frequency[70], c.last);
  }
}

TEST(SpectrumScreen, QOrXAtTheRangeMenuEndsTheRun) {
  for (const char* answer : {"q", "X", "quit"}) {
    SCOPED_TRACE(answer);
    Visit visit;
    // A marker value that a computed spectrum would replace; finding it unchanged afterwards shows
    // that the run ended before the evaluation.
    visit.spectrum.spectrumMax = 7;
    visit.keys.answer(answer);
    EXPECT_EQ(visit.run(), ScreenId::Quit);
    // The letter that quits must not be remembered, or a plain Enter on the next visit would quit
    // as well.
    EXPECT_EQ(visit.answers.spectrumRangeLetter, "A");
    EXPECT_EQ(visit.spectrum.spectrumMax, 7.0f) << "nothing was computed";
  }
}

TEST(SpectrumScreen, OtherAnswerIsAskedAgainOnACleanRow) {
  Visit visit;
  // The second answer runs on into row 14.
  visit.keys.answer("k").answer(std::string(100, 'k'));
  // The 29 characters of the prompt and 100 letters need 129 cells, so 49 of them lie on row 14.
  // The blank third row below shows that the repeated question clears that overflow too, not just
  // its own row.
  visit.runUntilItWaits();
  expectRows(visit.console, 12, {"   Z  - Zoom mode", "Enter your choice (A/B/C/Z)? ", ""});
  EXPECT_EQ(visit.answers.spectrumRangeLetter, "A");
}

// ---------------------------------------------------------------- zoom dialog

TEST(SpectrumZoom, StartIsRoundedToAMultipleOfFiveHalvesToEven) {
  struct Case {
    const char* answer;
    float start;
  };
  // The rounding works on the number of fives: 12.5 / 5 = 2.5 goes to the even 2 and gives 10,
  // 17.5 / 5 = 3.5 goes to the even 4 and gives 20. Off the halves it is the nearest multiple: 7.4
  // / 5 = 1.48 gives 5.
  for (const Case& c : std::vector<Case>{
           {"12.5", 10}, {"17.5", 20}, {"102", 100}, {"5", 5}, {"3000", 3000}, {"7.4", 5}}) {
    SCOPED_TRACE(c.answer);
    ScriptedKeys keys;
    keys.answer(c.answer).answer("g");
    Console console(keys);
    SpectrumAnswers answers;
    // An engaged result carries the grid; an empty one means that the user quit at the step
    // question.
    const std::optional<SpectrumGrid> grid = spectrumZoomDialog(console, answers);
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ(grid->startKHz, c.start);
    EXPECT_EQ(grid->stepKHz, 10.0f);
    // The start is remembered as typed, before rounding: "12.5" stays "12.5" although the grid
    // starts at 10. The step letter is stored as a capital.
    EXPECT_EQ(answers.spectrumZoomStartText, c.answer);
    EXPECT_EQ(answers.spectrumZoomStepLetter, "G");
  }
}

TEST(SpectrumZoom, StartOutsideFiveTo3000IsRefusedWithTheMessage) {
  // The range applies to the typed number, not to the rounded one: 3000.5 would round to 3000 and
  // pass, yet it is refused. In the message a minus sign takes the place of the blank before a
  // number, hence "F-10" but "F 2.5".
  struct Case {
    const char* answer;
    const char* message;
  };
  // clang-format off
  const std::vector<Case> cases{
      {"2.5",    "F 2.5  not valid. F must be in the range 5 KHz to 3000 KHz. Re-enter F."},
      {"3000.5", "F 3000.5  not valid. F must be in the range 5 KHz to 3000 KHz. Re-enter F."},
      {"abc",    "F 0  not valid. F must be in the range 5 KHz to 3000 KHz. Re-enter F."},
      // Q and X mean nothing at this question: they read as 0.
      {"Q",      "F 0  not valid. F must be in the range 5 KHz to 3000 KHz. Re-enter F."},
      {"x",      "F 0  not valid. F must be in the range 5 KHz to 3000 KHz. Re-enter F."},
      {"-10",    "F-10  not valid. F must be in the range 5 KHz to 3000 KHz. Re-enter F."},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ScriptedKeys keys;
    // The dialog asks again after a refusal, and the stop makes that second question end the call.
    keys.answer(c.answer).thenStop();
    Console console(keys);
    SpectrumAnswers answers;
    EXPECT_THROW(spectrumZoomDialog(console, answers), ScriptExhausted);
    // The question is repeated on row 14 with the refused answer wiped, while the message stays on
    // row 15 below it.
    expectRows(
        console, 14,
        {"Enter starting frequency, F in KHz (must be a multiple of 5KHz)? ", c.message, ""});
    // Still the start text of new answers. Storing the refused one would offer it again on a plain
    // Enter.
    EXPECT_EQ(answers.spectrumZoomStartText, "5") << "a refused start is not remembered";
  }
}

TEST(SpectrumZoom, RefusedStartIsAskedAgainThenTheStepMenuFollows) {
  ScriptedKeys keys;
  // 200 nines are far beyond the range of a float and run over several rows after the 65-character
  // prompt. The expected rows hold none of them, so the overflow must be cleared before the step
  // menu is written there. The unknown step letter k is likewise wiped before i is taken.
  keys.answer(std::string(200, '9')).answer("3000").answer("k").answer("i");
  Console console(keys);
  SpectrumAnswers answers;
  const std::optional<SpectrumGrid> grid = spectrumZoomDialog(console, answers);
  ASSERT_TRUE(grid.has_value());
  EXPECT_EQ(grid->startKHz, 3000.0f);
  EXPECT_EQ(grid->stepKHz, 50.0f);
  // clang-format off
  expectRows(console, 14, {
      "Enter starting frequency, F in KHz (must be a multiple of 5KHz)? 3000",
      "Select Frequency step, FS in KHz",
      "  A - 0.1 KHz    B - 0.2 KHz   C - 0.5 KHz",
      "  D -  1  KHz    E -  2  KHz   F -  5  KHz",
      "  G -  10 KHz    H -  20 KHz   I -  50 KHz",
      "Enter selction letter (A/B/C/D/E/F/G/H/I)? i",
      "",
  });
  // clang-format on
  EXPECT_EQ(console.cursor(), (CursorPosition{20, 1}));
}

TEST(SpectrumZoom, EveryStepLetterGivesItsStepAndQOrXEndsTheRun) {
  const std::vector<std::pair<std::string, float>> steps = {
      {"a", 0.1f}, {"B", 0.2f},  {"C", 0.5f},  {"D", 1.0f}, {"E", 2.0f},
      {"F", 5.0f}, {"G", 10.0f}, {"H", 20.0f}, {"I", 50.0f}};
  for (const auto& [letter, step] : steps) {
    SCOPED_TRACE(letter);
    ScriptedKeys keys;
    // The empty start answer takes the remembered text, "5" in new answers, so only the step
    // differs between the passes.
    keys.answer("").answer(letter);
    Console console(keys);
    SpectrumAnswers answers;
    const std::optional<SpectrumGrid> grid = spectrumZoomDialog(console, answers);
    ASSERT_TRUE(grid.has_value());
    EXPECT_EQ(grid->startKHz, 5.0f);
    EXPECT_EQ(grid->stepKHz, step);
  }
  // Unlike the start question, where Q and X read as 0 and are refused, the step question takes
  // them as a request to quit, in either case.
  for (const char* letter : {"q", "X"}) {
    ScriptedKeys keys;
    keys.answer("10").answer(letter);
    Console console(keys);
    SpectrumAnswers answers;
    EXPECT_FALSE(spectrumZoomDialog(console, answers).has_value());
  }
}

TEST(SpectrumScreen, AfterAZoomRunEnterChoosesTheZoomAgainWithItsAnswers) {
  Visit visit;
  // The start of 3000 and the step of 50 give 3000 + 50 = 3050 for entry 0 and 3000 + 71 x 50 =
  // 6550 for entry 70.
  visit.keys.answer("z").answer("3000").answer("i");
  EXPECT_EQ(visit.run(), ScreenId::AnalysisMenu);
  EXPECT_EQ(visit.spectrum.frequency[0], 3050.0f);
  EXPECT_EQ(visit.spectrum.frequency[70], 6550.0f);
  EXPECT_EQ(visit.answers.spectrumRangeLetter, "Z");
  EXPECT_EQ(visit.answers.spectrumZoomStartText, "3000");
  EXPECT_EQ(visit.answers.spectrumZoomStepLetter, "I");

  // Three Enters: the zoom, its last start text and its last step letter.
  visit.spectrum = SpectrumTable{};
  // The table was emptied just before, so the values checked below can only come from this second
  // run.
  visit.keys.answer("").answer("").answer("");
  EXPECT_EQ(visit.run(), ScreenId::AnalysisMenu);
  EXPECT_TRUE(visit.keys.isEmpty());
  EXPECT_EQ(visit.spectrum.start, 3000.0f);
  EXPECT_EQ(visit.spectrum.step, 50.0f);
  EXPECT_EQ(visit.spectrum.frequency[70], 6550.0f);
}

TEST(SpectrumScreen, ZoomFrom100InTenthsChartsTheirRunningSum) {
  Visit visit;
  // The axis runs from 200 to 700 over 20 rows, which makes 12.5 per half-cell. The largest bar is
  // (632 - 200) / 12.5 = 34.56 half-cells high and is drawn as 34, that is 17 full cells on rows 4
  // to 20.
  visit.keys.answer("Z").answer("100").answer("A");
  EXPECT_EQ(visit.run(), ScreenId::AnalysisMenu);
  EXPECT_EQ(visit.spectrum.frequency[0], 100.1f);
  // The sum is rounded to float at each of the 71 additions, so it ends just below 107.1.
  // Computing start + 71 x step in one go would not give this value.
  EXPECT_EQ(visit.spectrum.frequency[70], 107.09989f);
  // The bars cover the ends of the peak lines, which were written first.
  // clang-format off
  expectRows(visit.console, 1, {
      "  700 ┼",
      "      │",
      "      │                                       LF Peak: f2 =   54.8 KHz",
      "      │                                                    (  3734 µV√Hz) ▄▄█",
      "  600 ┼                                       HF Peak: f1 =  128.2 KHz▄▄█████",
      "      │                                                    (  3424 ▄▄████████",
      "      │                                         k = .5934  (kc ▄▄████████████",
      "      │                                                    ▄▄████████████████",
      "  500 ┼                                                 ▄████████████████████",
      "      │                                             ▄▄███████████████████████",
      "      │                                         ▄▄███████████████████████████",
      "      │                                    ▄▄▄███████████████████████████████",
      "  400 ┼                                ▄▄████████████████████████████████████",
      "      │                            ▄▄████████████████████████████████████████",
      "      │                       ▄▄▄████████████████████████████████████████████",
      "      │                   ▄▄█████████████████████████████████████████████████",
      "  300 ┼              ▄▄▄█████████████████████████████████████████████████████",
      "      │         ▄▄▄██████████████████████████████████████████████████████████",
      "      │    ▄▄▄███████████████████████████████████████████████████████████████",
      "      │▄█████████████████████████████████████████████████████████████████████",
      "  200 └────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┤",
      "     100       101       102       103  KHz  104       105       106       107",
      "FOURIER SPECTRUM OF Vind     Max plotted value =    632 µV√Hz at  107.1 KHz",
      "",
  });
  // clang-format on
}

TEST(SpectrumScreen, ZoomOfALooserLowLossDesignChartsAFullScaleOfTwoUnits) {
  // R1 2 ohms, R2 20 ohms, M 300 uH, a zoom from 40 KHz in steps of 1 KHz:
  // base 0, d 10000, m 2, so the axis is labelled on rows 1, 11 and 21 only.
  // Expected from an independent float32 evaluation of the spectrum and the
  // chart rules.
  Visit visit;
  // Full scale is 20000 over 20 rows, so a half-cell is worth 500. The largest value gives 10337 /
  // 500 = 20.67, drawn as 20 half-cells, and its bar therefore tops out on row 11. Column n shows
  // entry n: 57 KHz is entry 16, the sixteenth column.
  visit.state = analysedDesign(2, 20, 300);
  visit.keys.answer("Z").answer("40").answer("D");
  EXPECT_EQ(visit.run(), ScreenId::AnalysisMenu);
  // clang-format off
  expectRows(visit.console, 1, {
      "20000 ┼",
      "      │",
      "      │                                       LF Peak: f2 =   56.6 KHz",
      "      │                                                    ( 10473 µV√Hz)",
      "      │                                       HF Peak: f1 =  111.4 KHz",
      "      │                                                    (  8833 µV√Hz)",
      "      │                                         k = .4189  (kc = .0186)",
      "      │",
      "      │",
      "      │",
      "10000 ┼              ██",
      "      │             ▄██▄",
      "      │             ████                                                    █",
      "      │            ▄█████                                                   █",
      "      │           ▄██████▄                                                 ▄█",
      "      │          ▄████████▄                                                ██",
      "      │         ▄███████████▄                                             ▄██",
      "      │      ▄▄███████████████▄                                          ▄███",
      "      │ ▄▄▄███████████████████████▄▄▄                                   ▄████",
      "      │████████████████████████████████████▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄███████",
      "    0 └────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┤",
      "     40        50        60        70   KHz  80        90        100       110",
      "FOURIER SPECTRUM OF Vind     Max plotted value =  10337 µV√Hz at   57.0 KHz",
      "",
  });
  // clang-format on
  EXPECT_EQ(visit.spectrum.start, 40.0f);
  EXPECT_EQ(visit.spectrum.frequency[70], 111.0f);
}

// ------------------------------------------------------------- running table

TEST(SpectrumRunningTable, ReferenceRangeAKeepsItsFiveTurningPoints) {
  const MasterOscillatorAnalysis state = analysedDesign();
  ScriptedKeys keys;
  Console console(keys);
  SpectrumTable table;
  // Carries the position in the table and the direction of the curve from one point to the next,
  // so each run needs a new one.
  SpectrumRunningTable running;
  runSpectrum(table, state.solution, state.figures.Mhenries, 0, 5,
              [&](std::int16_t, float frequency, float magnitude) {
                // No closing call follows the run. The end point 355.0 still appears because a
                // point is written as it arrives, over the one before it, for as long as the
                // direction holds; a turn moves on to the next row. The heading is not written
                // here, which leaves row 14 blank.
                showSpectrumPoint(running, console, frequency, magnitude);
              });
  // clang-format off
  expectRows(console, 14, {
      "",
      "   5.0        245",
      "  55.0       3732",
      "  95.0        148",
      " 130.0       3492",
      " 355.0        389",
      "",
  });
  // clang-format on
  EXPECT_EQ(console.cursor(), (CursorPosition{20, 1}));
}

TEST(SpectrumRunningTable, RisingStartLeavesTheFirstPointOnRow15AndStopsAtRow23) {
  ScriptedKeys keys;
  Console console(keys);
  SpectrumRunningTable running;
  // Up, then changes of direction at every point: rows 16 to 23, the last
  // one overwritten by each further turn, and a level end turns once more.
  float frequency = 5;
  // The 2 at 10 KHz is replaced on row 16 by the 3 at 15 KHz, and the fall to 1 at 20 KHz opens
  // row 17. The 6 at 45 KHz lands on row 22, so the points from 50 KHz on share row 23, where the
  // last one, 80 KHz, remains.
  for (const float magnitude : {1.0f, 2.0f, 3.0f, 1.0f, 4.0f, 1.0f, 5.0f, 1.0f, 6.0f, 1.0f, 7.0f,
                                1.0f, 8.0f, 1.0f, 9.0f, 9.0f}) {
    showSpectrumPoint(running, console, frequency, magnitude);
    frequency += 5;
  }
  // clang-format off
  expectRows(console, 15, {
      "   5.0          1",
      "  15.0          3",
      "  20.0          1",
      "  25.0          4",
      "  30.0          1",
      "  35.0          5",
      "  40.0          1",
      "  45.0          6",
      "  80.0          9",
      "",
  });
  // clang-format on
}

// ---------------------------------------------------------------------- chart

TEST(SpectrumChart, SpectrumThatIsNotComputedLeavesTheRunningTable) {
  Visit visit;
  // Without amplitudes both modes contribute nothing: the magnitudes are all 0, the maximum stays
  // 0, and that marks the spectrum as not computed.
  visit.state.solution.A1 = 0;
  visit.state.solution.A2 = 0;
  // The step menu starts on row 15, as does the running table. A table line is 17 characters long,
  // so it covers "Select Frequency " and leaves "step, FS in KHz" standing. The last point is 5 +
  // 71 x 0.1 = 12.1.
  visit.keys.answer("z").answer("5").answer("a");
  EXPECT_EQ(visit.run(), ScreenId::AnalysisMenu);
  EXPECT_EQ(visit.spectrum.spectrumMax, 0.0f);
  // No chart: the zoom dialog with the table written over its step menu, the
  // heading below the last answer. The first point falls from the start, the
  // equal ones after it stay on row 16.
  // clang-format off
  expectRows(visit.console, 12, {
      "   Z  - Zoom mode",
      "Enter your choice (A/B/C/Z)? z",
      "Enter starting frequency, F in KHz (must be a multiple of 5KHz)? 5",
      "   5.1          0step, FS in KHz",
      "  12.1          0B - 0.2 KHz   C - 0.5 KHz",
      "  D -  1  KHz    E -  2  KHz   F -  5  KHz",
      "  G -  10 KHz    H -  20 KHz   I -  50 KHz",
      "Enter selction letter (A/B/C/D/E/F/G/H/I)? a",
      "F(KHz)   Magnitude uV/SQR(Hz)",
      "",
  });
  // clang-format on
  EXPECT_EQ(visit.barGlyph, "");
}

TEST(SpectrumChart, MagnitudeThatIsNotFiniteShowsAMessageInsteadOfAChart) {
  // Mode 1 without damping, tuned onto the 100 KHz point of range A, or onto
  // the frequency of its own peak line (every grid point finite then).
  for (const bool isOnTheGrid : {true, false}) {
    SCOPED_TRACE(isOnTheGrid ? "grid point" : "peak line");
    Visit visit;
    OscillatorSolution& solution = visit.state.solution;
    // Taken before the mode is changed, for the factor W that turns a frequency in KHz into an
    // angular frequency.
    const SpectrumConstants constants = prepareSpectrum(solution);
    const double peakKHz = static_cast<double>(solution.f1) / 1000.0;
    // The pole needs an exact match. The peak line is evaluated at f1 / 1000 rounded to float, so
    // the same rounding is applied here. At about 128.18 KHz it falls between the grid points,
    // which are multiples of 5.
    const double frequency = isOnTheGrid ? 100.0 : static_cast<double>(roundToFloat(peakKHz));
    solution.alpha1 = 0;
    // Only omega1 moves; f1 keeps its value, so the peak line is still evaluated at the old
    // frequency, which is now the pole. The product is rounded to float like the stored value, or
    // the two terms would not cancel exactly.
    solution.omega1 = roundToFloat(frequency * static_cast<double>(constants.W));
    visit.keys.answer("a");
    EXPECT_EQ(visit.run(), ScreenId::AnalysisMenu);
    // The message replaces the whole screen: neither the menu nor the running table may be left
    // around it.
    for (int row = 1; row <= 25; ++row) {
      if (row == 11 || row == 12) continue;
      EXPECT_EQ(visit.console.rowText(row), screenRow("")) << "row " << row;
    }
    EXPECT_EQ(
        visit.console.rowText(11),
        screenRow("The computed magnitudes are not finite numbers: there is nothing to chart."));
    EXPECT_EQ(visit.console.rowText(12),
              screenRow("Check the component values of the master oscillator."));
    EXPECT_EQ(visit.console.cursor(), (CursorPosition{24, 1}));
    // With the pole on the peak line the table itself is finite and has a maximum above 0, yet no
    // chart is drawn. The screen must therefore check the two peak magnitudes as well as the
    // table.
    EXPECT_EQ(isSpectrumFinite(visit.spectrum), !isOnTheGrid);
    EXPECT_EQ(visit.spectrum.spectrumMax > 0.0f, !isOnTheGrid);
  }
}

TEST(SpectrumChart, LargestPointJustBelowFullScaleReachesRowOneAndLowBarsShowAHalfBlock) {
  const MasterOscillatorAnalysis state = analysedDesign();
  SpectrumTable table;
  for (std::size_t i = 0; i < SpectrumPoints; ++i) {
    table.frequency[i] = 5.0f * static_cast<float>(i + 1);
  }
  // The start keeps its initial value, and the axis below is labelled from 0.
  table.step = 5;
  // Base 0, full scale 5, 8 half-cells per unit: 0.3125 is one full cell,
  // 4.99 is 39.92 half-cells, 0.1 is below one half-cell.
  table.magnitude[1] = 0.3125f;
  table.magnitude[3] = 4.99f;
  table.magnitude[4] = 0.1f;
  // Must follow the assignments above, because the chart takes its full scale and caption from the
  // stored maximum. Here that is 4.99 at entry 3, 5 x 4 = 20 KHz, which the caption rounds to 5.
  findSpectrumMax(table);
  ScriptedKeys keys;
  Console console(keys);
  // Starts as the other glyph, so the check at the end shows that the chart has set it.
  std::string barGlyph = "█";
  drawSpectrumChart(console, state.figures, state.solution, prepareSpectrum(state.solution), table,
                    barGlyph);
  // clang-format off
  expectRows(console, 1, {"    5 ┼  ▄", "      │  █"});
  // On row 20 the first column is 0.3125 x 8 = 2.5 half-cells, drawn as 2, one full cell. The
  // third is 39.92, drawn as 39: 19 full cells on rows 2 to 20 and a half block on row 1. The
  // entries at 0 and the 0.1 get a half block although they fill no half-cell.
  expectRows(console, 19, {
      "      │  █",
      "      │█▄█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄",
      "    0 └────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┤",
      "      0        50        100       150  KHz  200       250       300       350",
      "FOURIER SPECTRUM OF Vind     Max plotted value =      5 µV√Hz at   20.0 KHz",
  });
  // clang-format on
  for (int row = 2; row <= 19; ++row) {
    // The first and the last full block being the same means that no row has more than one, so
    // only the tall bar rises above row 20. A row with none would pass too; rows 2 and 19 are
    // compared in full above.
    EXPECT_EQ(console.rowText(row).find("█"), console.rowText(row).rfind("█")) << "row " << row;
  }
  EXPECT_EQ(barGlyph, "▄");
}

TEST(SpectrumChart, DoubtfulOscillationShowsTheApproximateModePeaks) {
  Visit visit;
  visit.state = analysedDesign(100, 10);
  // Guards the premise: if these resistances gave a normal oscillation, the chart below would no
  // longer cover the approximate modes.
  ASSERT_FALSE(visit.state.solution.oscillatory);
  // Range A again, with 250 per half-cell: (14057 - 5000) / 250 = 36.2, drawn as 36, so the
  // highest bar fills rows 3 to 20. The caption names 10 KHz although the curve is higher at 5
  // KHz, because entry 0 is neither plotted nor counted for the maximum.
  visit.keys.answer("");
  EXPECT_EQ(visit.run(), ScreenId::AnalysisMenu);
  // A narrow spread: the chart starts from 5000 with a full scale of 10000.
  // clang-format off
  expectRows(visit.console, 1, {
      "15000 ┼",
      "      │",
      "      │██▄▄                                   LF Peak: f2 =   54.6 KHz",
      "      │██████▄                                             ( 12641 µV√Hz)",
      "13000 ┼████████▄                              HF Peak: f1 =  130.3 KHz",
      "      │██████████▄                                         (  9437 µV√Hz)",
      "      │████████████                             k = .5934  (kc = .0928)",
      "      │█████████████▄",
      "11000 ┼███████████████▄",
      "      │█████████████████▄",
      "      │███████████████████▄",
      "      │███████████████████████▄▄▄▄▄██████████████▄▄▄",
      " 9000 ┼████████████████████████████████████████████████▄▄▄",
      "      │█████████████████████████████████████████████████████▄▄▄",
      "      │██████████████████████████████████████████████████████████▄▄▄",
      "      │███████████████████████████████████████████████████████████████▄▄▄",
      " 7000 ┼█████████████████████████████████████████████████████████████████████▄",
      "      │██████████████████████████████████████████████████████████████████████",
      "      │██████████████████████████████████████████████████████████████████████",
      "      │██████████████████████████████████████████████████████████████████████",
      " 5000 └────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┤",
      "      0        50        100       150  KHz  200       250       300       350",
      "FOURIER SPECTRUM OF Vind     Max plotted value =  14057 µV√Hz at   10.0 KHz",
      "",
  });
  // clang-format on
}

}  // namespace
}  // namespace quellor
