// The report's clock of the real program: the system's local time.
#pragma once

#include "valuesfile/report_clock.h"

namespace quellor {

// The host's local time.
class SystemReportClock : public ReportClock {
 public:
  ClockReading now() override;
};

}  // namespace quellor
