// The system's local clock, read to the millisecond and given in hundredths.
#include "host/system_report_clock.h"

#include <chrono>
#include <ctime>

namespace quellor {

ClockReading SystemReportClock::now() {
  using namespace std::chrono;
  const system_clock::time_point instant = system_clock::now();
  const auto whole = floor<seconds>(instant);
  const auto millis = duration_cast<milliseconds>(instant - whole).count();
  const std::time_t wholeSeconds = system_clock::to_time_t(whole);
  std::tm local{};
  localtime_r(&wholeSeconds, &local);
  ClockReading reading;
  reading.year = local.tm_year + 1900;
  reading.month = local.tm_mon + 1;
  reading.day = local.tm_mday;
  reading.hour = local.tm_hour;
  reading.minute = local.tm_min;
  // A leap second shows as the last second of its minute.
  reading.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  reading.hundredths = static_cast<int>(millis / 10);
  return reading;
}

}  // namespace quellor
