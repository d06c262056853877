// The range question and the zoom dialog that the two time charts and the
// spectrum ask alike: a letter for a fixed range or for the zoom, then the
// zoom's start and step. Each screen supplies its own words and rows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/letter_answer.h"

namespace quellor {

// The range menu's question, asked on promptRow until a fixed range, Z, Q or X
// is typed. After any other letter rows firstRefusedRow to lastRefusedRow are
// blanked before the question is asked again.
struct RangeQuestion {
  std::int16_t promptRow;
  std::string_view prompt;
  std::span<const StepChoice> fixedRanges;
  std::int16_t firstRefusedRow;
  std::int16_t lastRefusedRow;
  BlankReach reach;
};

enum class RangeLetter { Fixed, Zoom, Quit };

struct RangeAnswer {
  RangeLetter letter = RangeLetter::Quit;
  float step = 0;  // of a fixed range
};

// An empty answer takes rememberedLetter; a fixed range's letter becomes it.
RangeAnswer askRangeLetter(Console& console, const RangeQuestion& question,
                           std::string& rememberedLetter);

// The zoom dialog's words and the rows it clears. The start is asked on row
// 14 until it lies in [lowestStart, highestStart]; a refusal is reported on
// row 15, after rows 15 to lastMessageRow are blanked (a long number in
// exponent form, or a long answer, runs on below). The step menu then takes
// rows 15 to 18 and its question row 19, rows 19 to lastStepRow blanked first.
struct ZoomQuestions {
  std::string_view startPrompt;
  float lowestStart;
  float highestStart;
  std::string_view startSymbol;  // printed before the refused number
  std::string_view refusalText;  // printed after it
  std::int16_t lastMessageRow;
  std::array<std::string_view, 4> stepMenu;  // heading and three lines of steps
  std::int16_t lastStepRow;
  BlankReach reach;
};

struct ZoomAnswer {
  float start = 0;  // as typed, in the range
  float step = 0;
};

// Empty answers take startText and stepLetter, which become the answers
// accepted. Empty when Q or X was typed at the step question.
std::optional<ZoomAnswer> askZoom(Console& console, const ZoomQuestions& questions,
                                  std::string& startText, std::string& stepLetter);

}  // namespace quellor
