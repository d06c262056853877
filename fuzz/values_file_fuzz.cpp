// Fuzz target: any bytes as a values file given to the recap reader, the
// table's row 18 low limit raised or not as a spark-duration search may leave
// it. Both ways in (bytes in memory and a stream) must read the same; every
// value taken must be a finite float within its row's limits (a Tspark of
// exactly 0 aside, as a save after a typed Vbase writes it); what follows a
// reading that stopped (the end marker, a line no row takes) must change
// nothing; the echo must stay within one screen of ASCII lines. And the
// reading must be the one a small reference reader below gets from the same
// bytes, written apart from the reader from the rules of the recap: which
// values are taken, into which rows, where the reading stops and why.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "numbers/number_parse.h"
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

// ---------------------------------------------------------------------------
// The reference reader: the whole file in memory, one item at a time.
// ---------------------------------------------------------------------------

constexpr std::string_view HeadingLine = "----[ Recap of Component Values ]----";
constexpr std::string_view EndLine = "----[ EOF ]----";

// The items of a file, as a typed line is split: blanks, tabs and line feeds
// before an item are skipped; a quoted item runs to its closing quote or the
// line end, and what follows the quote up to the field's end is dropped; any
// other item runs to a comma or a line end, less its trailing blanks. CR, LF
// and CR LF each end a line; the comma or line end after an item is used up.
class ReferenceItems {
 public:
  explicit ReferenceItems(std::string_view text) : text_(text) {}
  bool isAtEnd() const { return at_ >= text_.size(); }

  std::string next() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n')) {
      ++at_;
    }
    std::string item;
    if (at_ < text_.size() && text_[at_] == '"') {
      const std::size_t start = ++at_;
      const std::size_t close = fieldEnd(start, true);
      item = std::string(text_.substr(start, close - start));
      at_ = close;
      if (at_ < text_.size() && text_[at_] == '"') at_ = fieldEnd(at_ + 1, false);
    } else {
      const std::size_t stop = fieldEnd(at_, false);
      item = std::string(text_.substr(at_, stop - at_));
      at_ = stop;
      item.erase(item.find_last_not_of(' ') + 1);
    }
    if (at_ < text_.size()) {
      if (text_[at_] == ',' || text_[at_] == '\n') {
        ++at_;
      } else if (text_[at_] == '\r') {
        ++at_;
        if (at_ < text_.size() && text_[at_] == '\n') ++at_;
      }
    }
    return item;
  }

 private:
  // The first comma (or, inside quotes, quote) or line end from `from` on.
  std::size_t fieldEnd(std::size_t from, bool isQuoted) const {
    const std::string_view stops = isQuoted ? std::string_view("\"\r\n") : ",\r\n";
    const std::size_t found = text_.find_first_of(stops, from);
    return found == std::string_view::npos ? text_.size() : found;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

struct ReferenceReading {
  quellor::RecapEnd end = quellor::RecapEnd::NoRecapHeading;
  std::array<std::optional<float>, quellor::ParameterRowCount + 1> values{};
  std::string kindLetter;
  int count = 0;
  std::deque<std::string> echoes;  // the last screenful
};

void echo(ReferenceReading& reading, std::string line) {
  reading.echoes.push_back(std::move(line));
  if (reading.echoes.size() > quellor::EchoLinesKept) reading.echoes.pop_front();
}

// A line "name value": the row of that exact name (the first in row order)
// takes the value when it lies within the row's limits. False when no row can.
bool takeReferenceValue(ReferenceReading& reading, const quellor::ParameterTable& table,
                        const std::string& item) {
  const std::size_t blank = item.find(' ');
  if (blank == std::string::npos) return false;
  const std::string name = item.substr(0, blank);
  int row = 1;
  while (row <= quellor::ParameterRowCount &&
         table.row(static_cast<std::int16_t>(row)).name != name) {
    ++row;
  }
  if (row > quellor::ParameterRowCount) return false;
  const quellor::ParameterRow& limits = table.row(static_cast<std::int16_t>(row));
  const float value = quellor::toStoredFloat(quellor::parseNumber(item.substr(blank + 1)));
  // A spark duration of 0 is taken, whatever the limits.
  const bool isZeroSpark = row == quellor::Row::Tspark && value == 0;
  if (!isZeroSpark && !(value >= limits.lowLimit && value <= limits.highLimit)) return false;
  reading.values[static_cast<std::size_t>(row)] = isZeroSpark ? 0.0f : value;
  reading.count = std::min(reading.count + 1, int{INT16_MAX});
  echo(reading, quellor::recapEchoLine(limits, value));
  return true;
}

ReferenceReading readReference(std::string_view bytes, const quellor::ParameterTable& table) {
  ReferenceItems items(bytes);
  ReferenceReading reading;
  for (;;) {
    if (items.isAtEnd()) return reading;
    if (items.next() == HeadingLine) break;
  }
  for (;;) {
    if (items.isAtEnd()) {
      reading.end = quellor::RecapEnd::EndOfFile;
      return reading;
    }
    const std::string item = items.next();
    if (item.empty() || item == " ") continue;
    if (item == EndLine) {
      reading.end = quellor::RecapEnd::EndMarker;
      return reading;
    }
    if (item == "Classical Resonator" || item == "Extra Coil") {
      reading.kindLetter = item == "Extra Coil" ? "2" : "1";
      echo(reading, item);
      continue;
    }
    if (!takeReferenceValue(reading, table, item)) {
      reading.end = quellor::RecapEnd::BadFormat;
      return reading;
    }
  }
}

bool isReferenceReading(const quellor::RecapReading& reading, const ReferenceReading& reference) {
  return reading.end == reference.end && reading.values == reference.values &&
         reading.resonatorKindLetter == reference.kindLetter && reading.count == reference.count &&
         reading.echoLines == reference.echoes;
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
  // Items of this size are never cut (they are MaxItemLength long at most).
  if (bytes.size() < quellor::MaxItemLength) {
    check(isReferenceReading(reading, readReference(bytes, table)));
  }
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
