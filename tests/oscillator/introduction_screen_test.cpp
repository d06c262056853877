// The title banner and the introduction screen with the circuit drawing.
#include "oscillator/introduction_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "support/screen_rows.h"
#include "support/scripted_keys.h"

namespace quellor {
namespace {

using testing_support::screenRow;
using testing_support::ScriptedKeys;

// The drawing is compared whole, row by row, because the analysis later writes component values
// into its gaps; a label moved by one column would no longer line up with them.
TEST(IntroductionScreen, RowsMatchTheDrawing) {
  ScriptedKeys keys;
  Console console(keys);
  showIntroductionScreen(console);
  const char* expected[] = {
      "                         TESLA COIL ANALYSIS",
      "",
      "   This program calculates the performance of classical Tesla Coils as well as",
      "the Colorado Springs machine.",
      "                         THE MASTER  OSCILLATOR",
      "The program is based upon the analysis presented in THE KORVEL HANDBOOK by",
      "Edda Marlowe and Tobin Vance.  Consider the lumped coupled coils below.",
      "Note that C2 is greater during operation than under static conditions, due to",
      "corona.                 │ │",
      "            ┌────┬──────┤ ├─────/\\/\\/\\/\\──────┐   M  ┌──────/\\/\\/\\/\\──────┐",
      "            │    │      │ │        R1         │      │         R2         │",
      "  ────┐     │    │      C1                    │ .  . │                    │",
      "      ) ││ (    (_)                            )    (                     │/",
      "      ) ││ (                                   )    (                   ──/──",
      "      ) ││ (     _                       L1    )    ( L2            C2  ─/┬──",
      "      ) ││ (    (_)                            )    (                   / │",
      "  ────┘     │    │            I1              │      │        I2          │",
      "            │    │           <───             │      │       <───         │",
      "            └────┴────────────────────────────┘      └────────────────────┘",
      "",
  };
  // Screen rows count from 1 and the array from 0, hence row - 1. The twentieth entry is empty and
  // checks that nothing is drawn below the circuit.
  for (int row = 1; row <= 20; ++row)
    EXPECT_EQ(console.rowText(row), screenRow(expected[row - 1])) << row;
  // The labels the later screens rely on.
  EXPECT_EQ(console.grid().cell(12, 25), U'C');
  // Cells are addressed as row, then column, both from 1, and a box-drawing character takes one
  // cell however many bytes it has in the string. In row 11 the R of R1 follows 35 such cells, so
  // it is in column 36.
  EXPECT_EQ(console.grid().cell(11, 36), U'R');
  EXPECT_EQ(console.grid().cell(15, 42), U'L');
  EXPECT_EQ(console.grid().cell(15, 55), U'L');
  EXPECT_EQ(console.grid().cell(15, 69), U'C');
  // The cursor is left at the start of the row just below the twenty compared above.
  EXPECT_EQ(console.cursor(), (CursorPosition{21, 1}));
}

// The title is the caller's own text and takes row 1; the notice is fixed and fills rows 2 to 7,
// whatever title is passed.
TEST(Banner, TitleThenSixNoticeLinesWithTheThirdEmpty) {
  ScriptedKeys keys;
  Console console(keys);
  showBanner(console, "Quellor Program - QUELLOR - Version 1.0 (2/20/89)");
  EXPECT_EQ(console.rowText(1), screenRow("Quellor Program - QUELLOR - Version 1.0 (2/20/89)"));
  // The licence, the absence of warranty, the letters E, A, G and P that the menu's
  // prompt does not show, and the safety warning; the third notice line is empty.
  const char* notice[] = {
      "Copyright (C) 2026 the Quellor authors.  Free software under the MIT licence:",
      "you may use, copy, change and pass it on; the terms are in the file LICENSE.",
      "",
      "NO WARRANTY, to the extent the law allows: check every figure it gives. At the",
      "menu, E sets the model beside the exact circuit, A puts every screen on it, G",
      "works from coil dimensions, P from the supply. Take care: these voltages kill.",
  };
  // Row 2 holds the first notice line, hence row - 2. The empty third line is compared like the
  // others, so row 4 must be blank.
  for (int row = 2; row <= 7; ++row)
    EXPECT_EQ(console.rowText(row), screenRow(notice[row - 2])) << row;
  // Output that follows the banner starts on row 8, directly under the notice, with no blank row
  // between.
  EXPECT_EQ(console.cursor(), (CursorPosition{8, 1}));
}

}  // namespace
}  // namespace quellor
