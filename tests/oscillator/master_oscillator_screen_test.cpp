// The master-oscillator analysis as the user sees it, from the first component
// entry over the introduction drawing to the closing remarks, and the refusal
// of designs the model cannot solve.
#include "oscillator/master_oscillator_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "oscillator/circuit_figures.h"
#include "oscillator/introduction_screen.h"
#include "oscillator/master_oscillator.h"
#include "oscillator/unsolvable_designs.h"
#include "support/key_steps.h"
#include "support/quoted_figures.h"
#include "support/reference_design.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;
using testing_support::ScriptExhausted;
using testing_support::UnsolvableDesign;
using testing_support::unsolvableDesigns;

namespace steps = testing_support::steps;

// One run of the analysis over the introduction drawing, on a script of keys,
// until the analysis returns or the script runs out.
struct Session {
  // The order of these members matters: console is built from keys, and members are initialised in
  // the order they are declared, so keys must come first.
  ScriptedKeys keys;
  Console console{keys};
  testing_support::OscillatorRun design;
  // Tells a run that came to its end from one that stopped while waiting for a key; in the second
  // case the screen shows the question it was waiting at.
  bool hasReturned = false;

  // The introduction is drawn first because the analysis fills its values into that drawing. The
  // script is followed by a stop, so a run that asks for more keys than it was given ends in
  // ScriptExhausted instead of waiting. Catching it here leaves the console and the design as they
  // were at that moment, for the test to inspect.
  explicit Session(std::string_view script) {
    showIntroductionScreen(console);
    keys.type(script).thenStop();
    try {
      runOscillatorAnalysis(console, design.parts());
      hasReturned = true;
    } catch (const ScriptExhausted&) {
    }
  }

  // clang-format off
  void expectRows(int first, const std::vector<std::string>& rows) const {
    testing_support::expectRows(console, first, rows);
  }
  // clang-format on
  void expectBlankRows(int first, int last) const {
    // Both first and last are included.
    for (int row = first; row <= last; ++row) EXPECT_EQ(console.rowText(row), screenRow("")) << row;
  }
};

// Rows 1 to 19 of the introduction with the default values filled in. The component entries write
// C1, L1, R1, M, L2, C2, R2, the voltage and the break rate; the frequencies, the Q and the power
// are worked out from them.
const std::vector<std::string> typicalDrawing{
    "                         TESLA COIL ANALYSIS",
    "",
    "   This program calculates the performance of classical Tesla Coils as well as",
    "the Colorado Springs machine.",
    "                         THE MASTER  OSCILLATOR",
    "The program is based upon the analysis presented in THE KORVEL HANDBOOK by",
    "Edda Marlowe and Tobin Vance.  Consider the lumped coupled coils below.",
    "Note that C2 is greater during operation than under static conditions, due to",
    "corona.        70.0 KV->│ │<-                  425 uH",
    "            ┌────┬──────┤ ├─────/\\/\\/\\/\\──────┐   M  ┌──────/\\/\\/\\/\\──────┐",
    "            │    │      │ │        R1         │      │         R2         │",
    "  ────┐     │    │      C1<──┐   8.0 ohms     │ .  . │      45 ohms       │",
    "      ) ││ (    (_)   .127 uF│                 )    (                     │/",
    " 311  ) ││ (                 │   2.6 QPri      )    (            300 pF ──/──",
    "  W   ) ││ (    1 breaks/sec └─  59 KHz─>L1    )    ( L2<-  97 Khz->C2  ─/┬──",
    "      ) ││ (    (_)                     57 uH  )    (    9 mH           / │",
    "  ────┘     │    │            I1              │      │        I2          │",
    "            │    │           <───             │      │       <───         │",
    "            └────┴────────────────────────────┘      └────────────────────┘",
};

// Rows 1 to 14, which replace the introduction drawing. k is M / sqrt(L1 * L2): 425 uH / sqrt(57
// uH * 9000 uH) = 425 / 716.2 = .5934.
const std::vector<std::string> secondaryDrawing{
    "   During the energy interplay, the Secondary looks like:",
    "               ┌───────/\\/\\/\\/\\───────┐",
    "               │          R2          │     Coefficient of coupling  k =.5934",
    "              (           45 ohms     │                            (kc =.0557)",
    "              (   L2                  │",
    "              (     9 mh      C2   ───┴───",
    "               │            300 pf ───┬───",
    "      +        .                      │",
    "             .   .                    │",
    "     Vind   .     .                   │",
    "             . ~ .        I2          │",
    "      -        .         <───         │",
    "               │                      │",
    "               └──────────────────────┘",
};

// Three rows, expected at 16 to 18, so they leave the secondary drawing above them untouched.
const std::vector<std::string> closingRemarks{
    "We will now calculate Vinduced in both the Time and Frequency Domains.",
    "Note that the resonator peak voltage is a function of Vinduced, not VC2.",
    "                       ( Vind = M d(i1)/dt )",
};

// The script answers the component questions and nothing more, so the run stops at "Press any
// key". The power is half of C1 * V^2 times the breaks per second: 0.5 * 0.127 uF * (70 KV)^2 * 1
// = 311 W.
TEST(MasterOscillator, TypicalRunFillsTheDrawingAndSumsUpThePower) {
  const Session run(steps::keepEveryComponent());
  EXPECT_FALSE(run.hasReturned);
  run.expectRows(1, typicalDrawing);
  // clang-format off
  run.expectRows(20, {
                         "The power delivered to the oscillator (at N =    1 BPS) is  311 W .",
                         "This is the desired KVA rating for the power transformer.",
                         "(This assumes resonant charging, so that the spark gap arc is not a factor.)",
                         "Press any key to continue ...",
                         "",
                     });
  EXPECT_EQ(run.console.cursor(), (CursorPosition{24, 1}));
}

// The added "x" is the key that "Press any key" waits for. The run then clears the introduction,
// draws the secondary and stops at the search question, which has not been answered yet.
TEST(MasterOscillator, TypicalRunShowsTheSecondaryAndKAndKcThenOffersTheSearch) {
  const Session run(steps::keepEveryComponent() + "x");
  // clang-format on
  EXPECT_FALSE(run.hasReturned);
  run.expectRows(1, secondaryDrawing);
  run.expectBlankRows(15, 22);
  run.expectRows(
      23, {"Search a range for the spark duration, Tspark that maximizes Vind (Y/N) [N]? ", ""});
  // The question is 77 characters long with its final blank, so the answer is typed from column
  // 78.
  EXPECT_EQ(run.console.cursor(), (CursorPosition{23, 78}));
  EXPECT_TRUE(run.design.oscillator.solution.oscillatory);
  EXPECT_TRUE(run.design.ShowPresentValue);
}

TEST(MasterOscillator, DeclinedSearchGoesStraightToTheClosingRemarks) {
  const Session run(steps::keepEveryComponent() + steps::skipTheSearch());
  // Returning with an empty script shows that the keys fit the questions exactly: none was missing
  // and none was left unread.
  EXPECT_TRUE(run.hasReturned);
  EXPECT_TRUE(run.keys.isEmpty());
  run.expectRows(1, secondaryDrawing);
  run.expectRows(15, {""});
  run.expectRows(16, closingRemarks);
  run.expectBlankRows(19, 24);
  EXPECT_EQ(run.console.cursor(), (CursorPosition{23, 80}));
  EXPECT_EQ(run.design.sparkSearchAnswer, "N");
  // Without a search the spark duration keeps the value it had before.
  EXPECT_EQ(run.design.parameters.row(Row::Tspark).currentValue, 10.5f);
}

TEST(MasterOscillator, DefaultSearchFindsTheOptimumAndStoresIt) {
  // The blank answers "Press any key", "y" and Enter accept the search, and the three further
  // Enters take the start, end and step offered: 9.0, 12.0 and 0.10 usec. The optimum of 10.8 usec
  // is 18 steps from the start.
  const Session run(steps::keepEveryComponent() + " y\n\n\n\n");
  EXPECT_TRUE(run.hasReturned);
  EXPECT_TRUE(run.keys.isEmpty());
  // clang-format off
  run.expectRows(1, {
                        "   During the energy interplay, the Secondary looks like:",
                        "               ┌───────/\\/\\/\\/\\───────┐",
                        "               │          R2          │     Coefficient of coupling  k =.5934",
                        "   Optimum    (           45 ohms     │                            (kc =.0557)",
                        "   Tspark     (   L2                  │",
                        "  10.8 usec   (     9 mh      C2   ───┴───",
                        "               │            300 pf ───┬───",
                        "      +        .                      │",
                        "             .   .                    │",
                        "     Vind   .     .                   │     Start Tspark search at    9.0 usec",
                        " -393.03 KV  . ~ .        I2          │       End Tspark search at   12.0 usec",
                        "      -        .         <───         │      Step Tspark search by   0.10 usec",
                        "               │                      │",
                        "               └──────────────────────┘",
                        "",
                    });
  // The remarks stay on the same rows as after a declined search; the optimum and the three search
  // times are written into free places of the drawing.
  run.expectRows(16, closingRemarks);
  run.expectBlankRows(19, 24);
  // 10.800007: the times were accumulated as 32-bit floats.
  EXPECT_EQ(run.design.parameters.row(Row::Tspark).currentValue, 10.8000069f);
  // The start time that was accepted becomes the lowest value the end time may take.
  EXPECT_EQ(run.design.parameters.row(Row::Tse).lowLimit, 9.0f);
  // The answer was typed in lower case and is stored as a capital.
  EXPECT_EQ(run.design.sparkSearchAnswer, "Y");
}

// The limit itself belongs to the kilowatts: 0.5 * 1 nF * (100 KV)^2 * 200 = 1000 W is shown as 1
// KW, not as 1000 W.
TEST(MasterOscillator, PowerOfExactlyOneKilowattIsShownInKilowatts) {
  // 200 breaks a second of 1 nF charged to 100 KV.
  const Session run(".001\n\n\n\n\n\n\n\n100\n200\n");
  // Compared exactly, because a power a rounding error below 1 would be shown in watts and the
  // case would no longer test the limit.
  EXPECT_EQ(run.design.oscillator.figures.powerKW, 1.0f);
  run.expectRows(14, {"   1  ) ││ (                 │  29.8 QPri      )    (            300 pF ──/──",
                      "  KW  ) ││ (  200 breaks/sec └─ 667 KHz─>L1    )    ( L2<-  97 Khz->C2  ─/┬──"});
  run.expectRows(20, {"The power delivered to the oscillator (at N =  200 BPS) is    1 KW."});
}

// R1 is 100 ohms and R2 10 ohms. In the characteristic roots test the same two values give one
// pair of roots with a zero imaginary part, so one of the two modes does not oscillate. The run
// still has to finish, with its warnings on the screen.
TEST(MasterOscillator, LossyDesignWarnsAndRunsOnTheApproximateModes) {
  const Session run("\n\n100\n\n\n\n\n10\n\n\n \n");
  EXPECT_TRUE(run.hasReturned);
  run.expectRows(1, {
                        "   During the energy interplay, the Secondary looks like:",
                        "               ┌───────/\\/\\/\\/\\───────┐",
                        "               │          R2          │     Coefficient of coupling  k =.5934",
                        "              (           10 ohms     │                            (kc =.0928)",
                        "              (   L2                  │",
                        "              (     9 mh      C2   ───┴───  --- Either the RF coupling is too",
                        "               │            300 pf ───┬───  tight, or losses are excessive,",
                        "      +        .                      │     or Fop and Fos are too far apart.",
                        "             .   .                    │",
                        "     Vind   .     .                   │",
                        "             . ~ .        I2          │",
                        "      -        .         <───         │",
                        "               │                      │",
                        "               └──────────────────────┘     ** Oscillations are doubtful **",
                        "",
                    });
  run.expectRows(16, closingRemarks);
  // The doubtful warning beside the drawing and on row 19, the exact
  // circuit's below it, each a block of its own. The model's peak is 6192.8
  // KV against the exact 805.6: (6192.8 - 805.6) / 805.6 = 669 % above.
  run.expectRows(19, {"                   * Solution is only approximate *",
                      "Model vs exact circuit: Vind peak 669 % above,",
                      "|Vind| at best Tspark 215 % above, VC2 peak 237 % above.",
                      "A at the analysis menu shows the exact figures; E shows both."});
  // This flag goes with the "doubtful" and "approximate" warnings above; in the typical run it is
  // true and neither is shown.
  EXPECT_FALSE(run.design.oscillator.solution.oscillatory);
  EXPECT_EQ(run.design.oscillator.solution.alpha1, 735546.438f);
  EXPECT_EQ(run.design.oscillator.solution.A1, 38.235199f);
  EXPECT_EQ(run.design.oscillator.solution.A2, 56.7733498f);
}

TEST(MasterOscillator, DesignFarFromTheExactCircuitIsWarnedBesideTheDrawing) {
  // R1 30 ohms and R2 10 ohms: the model's Vind is 19 % of the exact peak off.
  const Session run("\n\n30\n\n\n\n\n10\n\n\nx");
  EXPECT_FALSE(run.hasReturned);
  // Exact |Vind| at the best Tspark 142.65 KV against the model's 87.05:
  // 39 % below, though the model's Vind peak (at the firing) is the higher.
  run.expectRows(12, {
                         "      -        .         <───         │",
                         "               │                      │",
                         "               └──────────────────────┘",
                         "",
                     });
  // The warning ends on row 22 because the run is waiting at the search question, which takes row
  // 23. No search has been made, so "best Tspark" refers to the times the search would offer.
  run.expectRows(20, {
                         "Model vs exact circuit: Vind peak 13 % above, |Vind| at best Tspark 39 % below,",
                         "VC2 peak 22 % below. A at the analysis menu shows the exact figures;",
                         "E shows both.",
                     });
  EXPECT_TRUE(run.design.oscillator.exactCheck.isMeasured);
  // The error is a fraction of the exact peak, so 0.19 is the 19 % named above, and the tolerance
  // is half a percent.
  EXPECT_NEAR(run.design.oscillator.exactCheck.largestVindError, 0.19, 0.005);
  // At the firing no current flows yet, so the resistances do not count: M / L1 * V / (1 - k^2) =
  // 425 / 57 * 70 / (1 - 0.3521) = 805.6 KV. That is why the lossy design, with other resistances,
  // has the same exact peak.
  EXPECT_NEAR(run.design.oscillator.exactCheck.exactVind0kilovolts, 805.566, 0.001);
}

TEST(MasterOscillator, WarningAfterASearchOfOtherTimesSpeaksOfTheOptimumShown) {
  // The same design searched over 20 to 30 usec instead of the 9 to 12
  // offered. Over those times the exact circuit's best |Vind| is 21.99 KV (at
  // 20.3 usec; a Runge-Kutta integration of the two loop equations, steps of
  // 0.1 ns), the model's 15.74 KV at 21.4 usec, as the screen shows it:
  // 15.74 / 21.99 - 1 = -28 %, where the times offered gave 39 % below.
  const Session run("\n\n30\n\n\n\n\n10\n\n\n y\n20\n30\n\n");
  EXPECT_TRUE(run.hasReturned);
  // The third answer to the search is a plain Enter and keeps the step of 0.10 usec; 21.4 usec is
  // therefore 14 steps after 20.
  run.expectRows(6, {"  21.4 usec   (     9 mh      C2   ───┴───"});
  run.expectRows(11, {"  -15.74 KV  . ~ .        I2          │       End Tspark search at   30.0 usec"});
  run.expectRows(20, {
                         "Model vs exact circuit: Vind peak 13 % above, |Vind| at best Tspark 28 % below,",
                         "VC2 peak 22 % below. A at the analysis menu shows the exact figures;",
                         "E shows both.",
                     });
  EXPECT_NEAR(run.design.oscillator.exactCheck.exactBestVindKilovolts, 21.99, 0.01);
  EXPECT_NEAR(run.design.oscillator.exactCheck.modelBestVindKilovolts, 15.74, 0.005);
}

TEST(MasterOscillator, WarningAfterTheWidestSearchTakesEveryTimeSearched) {
  // The same design searched from 0.1 to 9999 usec by 0.01: a million times,
  // measured a slice at a time so that frames and Ctrl-C go on meanwhile. The
  // bests are those of every time at once.
  const Session run("\n\n30\n\n\n\n\n10\n\n\n y\n.1\n9999\n.01\n");
  EXPECT_TRUE(run.hasReturned);
  // One call over the whole range gives the values to compare with. Its start, end and step must
  // equal those typed in the script, or the two would cover different times.
  const exact::ExactCircuitCheck whole = checkModelAgainstExactCircuit(
      run.design.oscillator.figures, run.design.oscillator.solution, {0.1f, 9999.0f, 0.01f});
  const exact::ExactCircuitCheck& shown = run.design.oscillator.exactCheck;
  // Exact equality is meant: measuring in slices may neither skip a time at a boundary nor change
  // a result by rounding.
  EXPECT_EQ(shown.exactBestVindKilovolts, whole.exactBestVindKilovolts);
  EXPECT_EQ(shown.modelBestVindKilovolts, whole.modelBestVindKilovolts);
  EXPECT_EQ(shown.isMeasured, whole.isMeasured);
  EXPECT_EQ(shown.largestVindError, whole.largestVindError);
  // Two checks that measured nothing could agree as well; a best above zero shows that the times
  // were really evaluated.
  EXPECT_GT(shown.exactBestVindKilovolts, 0);
}

// k has to stay below 1, so with 57 uH and 9 mH the mutual inductance must be less than sqrt(57 *
// 9000) = 716 uH. 900 uH gives k = 900 / 716.2 = 1.257. The refusal comes after L2 and not after
// M, since k needs both.
TEST(MasterOscillator, UnrealizableCouplingIsRefusedAndBothCoilsAskedAgain) {
  const std::string refused = "\n\n\n900\n\n";
  const Session atRefusal(refused);
  atRefusal.expectRows(9, {"corona.                 │ │                    900 uH"});
  // The question for L2 stays on row 20 while the refusal is shown two rows below it.
  atRefusal.expectRows(20, {
                               "Enter the secondary Inductance, L2 in milliheneries ... ? ",
                               "",
                               "Coupling not physically realizable:   k = 1.257",
                               "Press ENTER and repeat.? ",
                               "",
                           });
  EXPECT_TRUE(testing_support::readsAs(double(atRefusal.design.oscillator.figures.k), "1.2566"));

  // Enter: the dialog clears the refusal and asks for M again, then for L2.
  const Session askedAgain(refused + "\n");
  askedAgain.expectRows(20, {"Enter the Mutual Inductance, M in microhenries ... ? ", "", "", "", ""});
  // A valid M alone does not end the dialog: L2 is asked again as well, and the coupling is judged
  // anew after it.
  const Session secondTime(refused + "\n425\n");
  secondTime.expectRows(20, {"Enter the secondary Inductance, L2 in milliheneries ... ? "});

  const Session accepted(refused + "\n425\n\n");
  // The new M has replaced the refused 900 uH in the drawing, and the dialog has moved on to C2.
  accepted.expectRows(9, {"corona.                 │ │                    425 uH"});
  accepted.expectRows(20, {"Enter the secondary Capacitance, C2 in picofarads ... ? "});
  EXPECT_TRUE(isCouplingRealizable(accepted.design.oscillator.figures));
}

TEST(MasterOscillator, AnotherC2RewritesFosInPlaceAndOtherAnswersRepeatTheQuestion) {
  // Six Enters keep C1, L1, R1, M, L2 and C2; "maybe" is then neither yes nor no. The question
  // comes back without a message, and the cursor in column 37, right after its 36 characters,
  // shows that the typed word is gone.
  const Session repeated("\n\n\n\n\n\nmaybe\n");
  repeated.expectRows(20, {"Do you want to change C2 (Y/N) [N]? ", "", "", "", ""});
  EXPECT_EQ(repeated.console.cursor(), (CursorPosition{20, 37}));

  // The full word "yes" is accepted too. The frequency goes with 1 / sqrt(C2), so 200 pF instead
  // of 300 raises it by sqrt(1.5) = 1.22, from 97 to 119 Khz. The power and the breaks are still
  // absent, as they are entered later.
  const Session changed("\n\n\n\n\n\nmaybe\nyes\n200\n");
  changed.expectRows(14, {"      ) ││ (                 │   2.6 QPri      )    (            200 pF ──/──",
                          "      ) ││ (     _           └─  59 KHz─>L1    )    ( L2<- 119 Khz->C2  ─/┬──"});
  // The same question follows the change, so C2 can be changed again until the answer is no.
  changed.expectRows(20, {"Do you want to change C2 (Y/N) [N]? ", "", "", "", ""});
  EXPECT_EQ(changed.design.parameters.row(Row::C2).currentValue, 200.0f);
  EXPECT_TRUE(testing_support::readsAs(double(changed.design.oscillator.figures.Fos), "118.66"));
}
// clang-format on

TEST(MasterOscillator, DesignWithoutFiniteSolutionIsRefusedAndAskedAgain) {
  // The keys of a design lead up to the refusal and no further, so each script below continues
  // with the Enter that the refusal waits for.
  for (const UnsolvableDesign& d : unsolvableDesigns) {
    SCOPED_TRACE(d.why);
    const Session refused(d.keys);
    EXPECT_FALSE(refused.hasReturned);
    // clang-format off
    refused.expectRows(20, {
                               "No finite solution can be computed for these circuit values.",
                               "Change the coupling or the tuning of the two circuits.",
                               "Press ENTER and enter other values.? ",
                               "",
                               "",
                           });
    // Enter: a fresh drawing, and the components are asked again.
    const Session askedAgain(std::string(d.keys) + "\n");
    askedAgain.expectRows(1, {typicalDrawing[0]});
    // The row has lost its voltage and mutual inductance, which shows that the drawing was made
    // again and not just written over.
    askedAgain.expectRows(9, {"corona.                 │ │"});
    askedAgain.expectRows(20, {"Enter the primary Capacitance, C1 in microfarads ... ? "});
    // The comparison stops after the 17 characters before the number, because the present value
    // differs from design to design.
    EXPECT_EQ(askedAgain.console.rowText(21).substr(0, 17), "Present value is ");
    // The 1899 values solve: the analysis then goes on as usual.
    const Session solved(std::string(d.keys) + "\n.127\n57\n8\n425\n9\n300\n\n45\n\n\nx\n");
    EXPECT_TRUE(solved.hasReturned);
    EXPECT_TRUE(isAnalysisFinite(solved.design.oscillator));
    solved.expectRows(16, closingRemarks);
    // clang-format on
  }
}

}  // namespace
}  // namespace quellor
