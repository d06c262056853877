// The date and time of day that head a saved report. The report text takes
// them as a value; only the host's SystemReportClock (host/system_report_clock.h)
// reads the system's clock, so tests set any time they need.
#pragma once

#include <cstdint>
#include <string>

namespace quellor {

// A local calendar time as the clock gives it, to the hundredth of a second.
struct ClockReading {
  int year = 1989;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class ReportClock {
 public:
  virtual ~ReportClock() = default;
  virtual ClockReading now() = 0;
};

// The reading rounded to the nearest second: hundredths of 50 or more raise
// the seconds, carrying into the minutes, hours and the calendar date.
ClockReading roundedToSecond(const ClockReading& reading);

// "12-21-1989" (month-day-year) and "14:03:07" (24-hour clock) of the rounded
// reading.
std::string reportDateText(const ClockReading& reading);
std::string reportTimeText(const ClockReading& reading);

}  // namespace quellor
