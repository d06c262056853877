// Fixed texts of the banner and of the introduction screen.
#include "oscillator/introduction_screen.h"

#include <array>

#include "console/console.h"

namespace quellor {

void showBanner(Console& console, std::string_view titleLine) {
  // Free software: the terms are those of the MIT licence in the file LICENSE,
  // which the packages install beside the program.
  static constexpr std::array<std::string_view, 6> notice{
      "Copyright (C) 2026 the Quellor authors.  Free software under the MIT licence:",
      "you may use, copy, change and pass it on; the terms are in the file LICENSE.",
      "",
      "NO WARRANTY, to the extent the law allows: check every figure it gives. At the",
      "menu, E sets the model beside the exact circuit, A puts every screen on it, G",
      "works from coil dimensions, P from the supply. Take care: these voltages kill.",
  };
  console.clearScreen();
  console.writeLine(titleLine);
  for (const std::string_view line : notice) console.writeLine(line);
}

namespace {

// A row of one piece, or of two pieces written side by side as two items.
struct IntroductionRow {
  const char* first;
  const char* second;
};

// Every first piece of rows 10 to 19 is 51 characters long, so the secondary
// half of the drawing starts in column 52.
constexpr std::array<IntroductionRow, 20> introductionRows{{
    {"                         TESLA COIL ANALYSIS", nullptr},
    {"", nullptr},
    {"   This program calculates the performance of classical Tesla Coils", " as well as"},
    {"the Colorado Springs machine.", nullptr},
    {"                         THE MASTER  OSCILLATOR", nullptr},
    {"The program is based upon the analysis presented in THE KORVEL HANDBOOK", " by"},
    {"Edda Marlowe and Tobin Vance.  Consider the lumped coupled coils below.", nullptr},
    {"Note that C2 is greater during operation than under static conditions,", " due to"},
    {"corona.                 │ │", nullptr},
    {"            ┌────┬──────┤ ├─────/\\/\\/\\/\\──────┐   M", "  ┌──────/\\/\\/\\/\\──────┐"},
    {"            │    │      │ │        R1         │    ", "  │         R2         │"},
    {"  ────┐     │    │      C1                    │ .  ", ". │                    │"},
    {"      ) ││ (    (_)                            )   ", " (                     │/"},
    {"      ) ││ (                                   )   ", " (                   ──/──"},
    {"      ) ││ (     _                       L1    )   ", " ( L2            C2  ─/┬──"},
    {"      ) ││ (    (_)                            )   ", " (                   / │"},
    {"  ────┘     │    │            I1              │    ", "  │        I2          │"},
    {"            │    │           <───             │    ", "  │       <───         │"},
    {"            └────┴────────────────────────────┘    ", "  └────────────────────┘"},
    {"", nullptr},
}};

}  // namespace

void showIntroductionScreen(Console& console) {
  console.clearScreen();
  for (const IntroductionRow& row : introductionRows) {
    if (row.second == nullptr) {
      console.writeLine(row.first);
    } else {
      console.write(row.first);
      console.writeLine(row.second);
    }
  }
}

}  // namespace quellor
