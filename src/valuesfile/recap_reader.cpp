// The items of a values file, read the way a typed line is parsed, and the
// recap loop with its stop rules. Reads in chunks and touches each byte once,
// so any content (binary bytes, NUL, no line ends, a huge file) is read in
// linear time and bounded memory.
#include "valuesfile/recap_reader.h"

#include <streambuf>
#include <vector>

#include "numbers/number_mask.h"
#include "numbers/number_parse.h"
#include "valuesfile/values_file_text.h"

namespace quellor {

namespace {

constexpr std::size_t ChunkSize = 64 * 1024;
constexpr std::string_view ClassicalResonatorLine = "Classical Resonator";
constexpr std::string_view ExtraCoilLine = "Extra Coil";

class ItemReader {
 public:
  ItemReader(std::istream& input, const std::function<void()>& afterEachChunk)
      : input_(input), afterEachChunk_(afterEachChunk), buffer_(ChunkSize) {}

  // No byte is left (or the medium failed).
  bool isAtEnd() { return peek() < 0; }
  bool isFailed() const { return isFailed_; }
  bool isCutShort() const { return isCutShort_; }

  // The next item: blanks, tabs and line feeds before it are skipped; a
  // quoted item runs to the closing quote (or the end of the line) and the
  // rest of its field is dropped; any other item runs up to a comma or the
  // end of the line, without its trailing blanks. A line ends at CR, LF or
  // CR LF. isOverlong is set when the item held more than MaxItemLength
  // characters; only the first ones are kept.
  std::string next(bool& isOverlong) {
    isOverlong = false;
    int c = peek();
    while (c == ' ' || c == '\t' || c == '\n') {
      advance();
      c = peek();
    }
    std::string item;
    if (c == '"') {
      advance();
      for (c = peek(); c >= 0 && c != '"' && !isLineEnd(c); c = peek()) {
        keep(item, c, isOverlong);
        advance();
      }
      if (c == '"') {
        advance();
        for (c = peek(); c >= 0 && c != ',' && !isLineEnd(c); c = peek()) advance();
      }
      skipDelimiter();
      return item;
    }
    for (; c >= 0 && c != ',' && !isLineEnd(c); c = peek()) {
      keep(item, c, isOverlong);
      advance();
    }
    skipDelimiter();
    while (!item.empty() && item.back() == ' ') item.pop_back();
    return item;
  }

 private:
  static bool isLineEnd(int c) { return c == '\r' || c == '\n'; }

  static void keep(std::string& item, int c, bool& isOverlong) {
    if (item.size() < MaxItemLength) {
      item += static_cast<char>(c);
    } else {
      isOverlong = true;
    }
  }

  // The comma or line end that closed an item; CR LF counts as one line end.
  void skipDelimiter() {
    const int c = peek();
    if (c == ',' || c == '\n') {
      advance();
    } else if (c == '\r') {
      advance();
      if (peek() == '\n') advance();
    }
  }

  int peek() {
    if (at_ == size_ && !refill()) return -1;
    return static_cast<unsigned char>(buffer_[at_]);
  }
  void advance() { ++at_; }

  bool refill() {
    if (isFailed_ || isEnded_) return false;
    if (bytesRead_ >= LongestValuesFile) {
      // Whether the file goes on is not asked: one more byte would be read
      // for nothing, and from a pipe it might never come.
      isCutShort_ = true;
      isEnded_ = true;
      return false;
    }
    input_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    size_ = static_cast<std::size_t>(input_.gcount());
    bytesRead_ += size_;
    at_ = 0;
    // A read error of the medium sets badbit; the end of the file only eof and fail.
    if (input_.bad()) isFailed_ = true;
    if (size_ == 0) {
      isEnded_ = true;
      return false;
    }
    if (afterEachChunk_) afterEachChunk_();
    return true;
  }

  std::istream& input_;
  const std::function<void()>& afterEachChunk_;
  std::vector<char> buffer_;
  std::size_t at_ = 0;
  std::size_t size_ = 0;
  std::size_t bytesRead_ = 0;
  bool isEnded_ = false;
  bool isFailed_ = false;
  bool isCutShort_ = false;
};

// Bytes in memory as a read-only stream, without a copy.
class MemoryBuffer : public std::streambuf {
 public:
  explicit MemoryBuffer(std::string_view bytes) {
    // The get area is only ever read.
    char* begin = const_cast<char*>(bytes.data());
    setg(begin, begin, begin + bytes.size());
  }
};

void addEcho(RecapReading& reading, std::string line) {
  reading.echoLines.push_back(std::move(line));
  if (reading.echoLines.size() > EchoLinesKept) reading.echoLines.pop_front();
}

// One recap item that is neither blank, nor the end line, nor a kind line:
// a name, a blank, a value within the row's limits. False when no row can
// take it.
bool takeValue(RecapReading& reading, const ParameterTable& parameters, std::string_view item) {
  const std::size_t blank = item.find(' ');
  if (blank == std::string_view::npos) return false;
  const std::optional<std::int16_t> rowNumber = findRowByName(parameters, item.substr(0, blank));
  if (!rowNumber) return false;
  const ParameterRow& row = parameters.row(*rowNumber);
  // Blanks are ignored and the unit word ends the number.
  const float value = toStoredFloat(parseNumber(item.substr(blank + 1)));
  // A spark duration of 0 is what a save after a typed base voltage holds:
  // taken as it is, so that such a file reloads whole.
  const bool isUntimedSpark = *rowNumber == Row::Tspark && value == 0;
  if (!isUntimedSpark && (value < row.lowLimit || value > row.highLimit)) return false;
  reading.values[static_cast<std::size_t>(*rowNumber)] = isUntimedSpark ? 0.0f : value;
  if (reading.count < INT16_MAX) ++reading.count;
  addEcho(reading, recapEchoLine(row, value));
  return true;
}

RecapEnd readRecapLines(ItemReader& items, RecapReading& reading,
                        const ParameterTable& parameters) {
  for (;;) {
    if (items.isAtEnd()) return RecapEnd::EndOfFile;
    bool isOverlong = false;
    const std::string item = items.next(isOverlong);
    if (isOverlong) return RecapEnd::BadFormat;
    if (item.empty() || item == " ") continue;
    if (item == RecapEndLine) return RecapEnd::EndMarker;
    if (item == ClassicalResonatorLine || item == ExtraCoilLine) {
      reading.resonatorKindLetter = item == ClassicalResonatorLine ? "1" : "2";
      addEcho(reading, item);
      continue;
    }
    if (!takeValue(reading, parameters, item)) return RecapEnd::BadFormat;
  }
}

}  // namespace

std::string recapEchoLine(const ParameterRow& row, float value) {
  return row.name + " - " + formatUsing(row.mask, {value});
}

RecapReading readRecap(std::istream& input, const ParameterTable& parameters) {
  return readRecap(input, parameters, {});
}

RecapReading readRecap(std::istream& input, const ParameterTable& parameters,
                       const std::function<void()>& afterEachChunk) {
  ItemReader items(input, afterEachChunk);
  RecapReading reading;
  for (;;) {
    if (items.isAtEnd()) {
      reading.isReadFailed = items.isFailed();
      reading.isCutShort = items.isCutShort();
      reading.end = RecapEnd::NoRecapHeading;
      return reading;
    }
    bool isOverlong = false;
    if (items.next(isOverlong) == RecapHeadingLine && !isOverlong) break;
  }
  reading.reloadFound = true;
  reading.end = readRecapLines(items, reading, parameters);
  reading.isReadFailed = items.isFailed();
  reading.isCutShort = items.isCutShort();
  return reading;
}

RecapReading readRecap(std::string_view bytes, const ParameterTable& parameters) {
  MemoryBuffer buffer(bytes);
  std::istream input(&buffer);
  return readRecap(input, parameters);
}

}  // namespace quellor
