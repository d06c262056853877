// The time-range question of the Vind(t) and VC2(t) screens and its zoom
// dialog.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quellor {

class Console;

// The time axis of the next chart and the remembered zoom answers, which the
// Vind(t) and VC2(t) screens share.
struct TimeAxisChoice {
  float& chartTimeStep;          // usec per point
  std::int16_t& chartStartTime;  // usec, for the time labels
  std::string& zoomStartText;
  std::string& zoomStepLetter;
};

enum class TimeRangeChoice {
  FixedRange,  // chartTimeStep set, the run starts at 0
  ZoomRange,   // chartTimeStep and chartStartTime set by the zoom dialog
  Quit,        // Q or X: the run ends
};

// Rows 3 to 10 of both time-range menus: the heading and the seven choices;
// the two screens spell their zoom line differently.
void writeTimeRangeOptions(Console& console, std::string_view zoomLine);

// Asks on row 11 until a range letter is given (an empty answer takes the
// remembered letter, which becomes the letter accepted). After a zoom choice
// rows 13 to 19 are left blank for the table.
TimeRangeChoice askTimeRange(Console& console, const TimeAxisChoice& axis,
                             std::string& rememberedLetter);

// Starting time and step of a zoom run on rows 14 to 19. Returns false when Q
// or X was typed at the step question; otherwise chartTimeStep is the chosen
// step and chartStartTime the start rounded to a whole usec.
bool zoomDialog(Console& console, const TimeAxisChoice& axis);

}  // namespace quellor
