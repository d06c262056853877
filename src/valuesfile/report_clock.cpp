// The report's date and time: the rounding to whole seconds with its carry
// through the calendar.
#include "valuesfile/report_clock.h"

#include <chrono>

namespace quellor {

namespace {

// Two digits with a leading zero (four for the year).
std::string zeroPadded(int value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
  return digits;
}

}  // namespace

ClockReading roundedToSecond(const ClockReading& reading) {
  ClockReading rounded = reading;
  rounded.hundredths = 0;
  if (reading.hundredths < 50) return rounded;
  rounded.second += 1;
  if (rounded.second < 60) return rounded;
  rounded.second = 0;
  rounded.minute += 1;
  if (rounded.minute < 60) return rounded;
  rounded.minute = 0;
  rounded.hour += 1;
  if (rounded.hour < 24) return rounded;
  rounded.hour = 0;
  // Midnight: the next calendar day, across month and year ends.
  using namespace std::chrono;
  const year_month_day date{year{reading.year}, month{static_cast<unsigned>(reading.month)},
                            day{static_cast<unsigned>(reading.day)}};
  const year_month_day next{sys_days{date} + days{1}};
  rounded.year = static_cast<int>(next.year());
  rounded.month = static_cast<int>(static_cast<unsigned>(next.month()));
  rounded.day = static_cast<int>(static_cast<unsigned>(next.day()));
  return rounded;
}

std::string reportDateText(const ClockReading& reading) {
  return zeroPadded(reading.month, 2) + "-" + zeroPadded(reading.day, 2) + "-" +
         zeroPadded(reading.year, 4);
}

std::string reportTimeText(const ClockReading& reading) {
  return zeroPadded(reading.hour, 2) + ":" + zeroPadded(reading.minute, 2) + ":" +
         zeroPadded(reading.second, 2);
}

}  // namespace quellor
