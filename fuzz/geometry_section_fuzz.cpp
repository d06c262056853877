// Fuzz target: any bytes as a values file given to the geometry section's
// reader. A geometry it takes must hold only finite values within their
// entries' limits and a known topload, and must read back the same from the
// section this program would write for it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "geometry/geometry_section.h"
#include "params/parameter_table.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const quellor::ParameterTable table = quellor::buildParameterTable();
  std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
  const std::optional<quellor::GeometryEntries> read = quellor::readGeometrySection(input, table);
  if (!read) return 0;
  check(read->isPartOfDesign);
  check(read->toploadLetter == 'T' || read->toploadLetter == 'S' || read->toploadLetter == 'N');
  for (std::size_t i = 0; i < quellor::GeometryEntryCount; ++i) {
    const double value = read->values[i];
    const quellor::EntryLimits limits = quellor::entryLimits(
        quellor::geometryEntry(static_cast<quellor::GeometryEntryId>(i)), table, *read);
    check(std::isfinite(value));
    check(quellor::isWithinLimits(value, limits.lowLimit, limits.highLimit));
  }
  std::istringstream again("----[ Recap of Component Values ]----\r\n----[ EOF ]----\r\n" +
                           quellor::geometrySectionText(*read));
  const std::optional<quellor::GeometryEntries> reread = quellor::readGeometrySection(again, table);
  check(reread && reread->values == read->values && reread->toploadLetter == read->toploadLetter);
  return 0;
}
