// Fuzz target: any bytes as a values file given to the recap reader, the
// table's row 18 low limit raised or not as a spark-duration search may leave
// it. Both ways in (bytes in memory and a stream) must read the same; every
// value taken must be a finite float within its row's limits (a Tspark of
// exactly 0 aside, as a save after a typed Vbase writes it); what follows a
// reading that stopped (the end marker, a line no row takes) must change
// nothing; the echo must stay within one screen of ASCII lines.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "params/parameter_table.h"
#include "valuesfile/recap_reader.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

bool isSameReading(const quellor::RecapReading& a, const quellor::RecapReading& b) {
  return a.end == b.end && a.reloadFound == b.reloadFound && a.isReadFailed == b.isReadFailed &&
         a.values == b.values && a.resonatorKindLetter == b.resonatorKindLetter &&
         a.count == b.count && a.echoLines == b.echoLines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  quellor::ParameterTable table = quellor::buildParameterTable();
  // The first byte: whether an earlier search raised row 18's low limit.
  if ((data[0] & 1) != 0) table.row(quellor::Row::Tse).lowLimit = 50.0f;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  const quellor::RecapReading reading = quellor::readRecap(std::string_view(bytes), table);
  std::istringstream stream(bytes);
  check(isSameReading(reading, quellor::readRecap(stream, table)));

  check(!reading.isReadFailed);
  check(reading.reloadFound == (reading.end != quellor::RecapEnd::NoRecapHeading));
  check(reading.resonatorKindLetter.empty() || reading.resonatorKindLetter == "1" ||
        reading.resonatorKindLetter == "2");
  int taken = 0;
  for (std::int16_t row = 1; row <= quellor::ParameterRowCount; ++row) {
    const auto& value = reading.values[static_cast<std::size_t>(row)];
    if (!value) continue;
    ++taken;
    check(std::isfinite(*value));
    const quellor::ParameterRow& limits = table.row(row);
    const bool isWithinLimits = *value >= limits.lowLimit && *value <= limits.highLimit;
    check(isWithinLimits || (row == quellor::Row::Tspark && *value == 0.0f));
  }
  check(!reading.values[0]);
  check(reading.count >= taken);
  if (reading.end == quellor::RecapEnd::NoRecapHeading) check(taken == 0 && reading.count == 0);
  check(reading.echoLines.size() <= quellor::EchoLinesKept);
  for (const std::string& line : reading.echoLines) {
    check(line.size() <= 80);
    for (const char c : line) check(c >= 0x20 && c < 0x7F);
  }

  // The rest of a file after the reading stopped is never read.
  if (reading.end == quellor::RecapEnd::EndMarker || reading.end == quellor::RecapEnd::BadFormat) {
    const std::string longer = bytes + "\nC1 .5 uF\r\nExtra Coil\r\n----[ EOF ]----\r\n";
    check(isSameReading(reading, quellor::readRecap(std::string_view(longer), table)));
  }
  return 0;
}
