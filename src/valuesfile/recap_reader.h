// The reading of a values file's recap section: the items of the file, the
// search for the recap heading and the values it gives. Pure: it reads the
// stream it is handed and returns what it took; the table is not changed.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "params/parameter_table.h"

namespace quellor {

enum class RecapEnd {
  NoRecapHeading,  // the file ended before the recap heading
  EndMarker,       // the recap's end line
  EndOfFile,       // the file ended inside the recap
  BadFormat,       // a recap line that no row can take
};

struct RecapReading {
  RecapEnd end = RecapEnd::NoRecapHeading;
  // On once the recap heading was found, whatever happened after it.
  bool reloadFound = false;
  // The medium failed before the reading reached one of its ends; nothing
  // read is to be used.
  bool isReadFailed = false;
  // The reading stopped at LongestValuesFile bytes, the file going on (a
  // device or a file of the system's that never ends, or a huge one): what
  // was taken before stands, as at the end of a file.
  bool isCutShort = false;
  // Values taken (a name that occurs twice keeps its later value).
  std::array<std::optional<float>, ParameterRowCount + 1> values{};
  // "1" for "Classical Resonator", "2" for "Extra Coil", the later one winning.
  std::string resonatorKindLetter;
  std::int16_t count = 0;  // values taken; stays at its largest value beyond it
  // The screen's echo of what was taken, one line each, in order. Only the
  // last screenful is kept: the earlier lines would have scrolled away.
  std::deque<std::string> echoLines;
};

// An item may hold this many characters; the rest of a longer item is read
// past, and the item then equals no line of a recap.
inline constexpr std::size_t MaxItemLength = 4 * 1024 * 1024;
// The most of a file that is read. A values file the program writes holds a
// few tens of KiB; past a thousand times that, nothing a values file can hold
// is still to come, so the reading stops there rather than run on through a
// file that never ends.
inline constexpr std::size_t LongestValuesFile = 64 * 1024 * 1024;
// Echo lines kept: a full text area.
inline constexpr std::size_t EchoLinesKept = 24;

RecapReading readRecap(std::istream& input, const ParameterTable& parameters);
// The same, with afterEachChunk called after each piece of the stream read
// (64 KiB): a huge file takes seconds, and the caller lets its signals in
// there. What it throws ends the reading.
RecapReading readRecap(std::istream& input, const ParameterTable& parameters,
                       const std::function<void()>& afterEachChunk);
// The same over bytes in memory: any bytes at all.
RecapReading readRecap(std::string_view bytes, const ParameterTable& parameters);

// The echo of a value taken: "C1 - .127 uF".
std::string recapEchoLine(const ParameterRow& row, float value);

}  // namespace quellor
