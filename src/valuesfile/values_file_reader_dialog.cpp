// The load dialog: the pure recap reading applied to the table and shown.
#include "valuesfile/values_file_reader_dialog.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <streambuf>
#include <vector>

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/number_output.h"
#include "geometry/geometry_section.h"
#include "supply/supply_section.h"
#include "valuesfile/recap_reader.h"
#include "valuesfile/values_file_name.h"

namespace quellor {

namespace {

// The passes over a file after the first, for its geometry and its supply,
// read through this: after each 64 KiB the caller's check runs (the recorded
// signals let in, as in the first pass), and the stream ends at a line longer
// than any item of a recap can be, so that a line-by-line reader never holds
// more than that of a huge file in memory. What the check throws is kept and
// thrown again once the reader has returned: an exception from inside a
// stream buffer would only set the stream's badbit.
class GuardedLines : public std::streambuf {
 public:
  GuardedLines(std::istream& source, std::function<void()> afterEachChunk)
      : source_(source), afterEachChunk_(std::move(afterEachChunk)), buffer_(ChunkSize) {}

  // Throws again what the check threw, if it did.
  void rethrowInterruption() const {
    if (interruption_) std::rethrow_exception(interruption_);
  }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // No more of a file than the first pass reads.
    if (isEnded_ || bytesRead_ >= LongestValuesFile) return traits_type::eof();
    source_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    std::size_t size = static_cast<std::size_t>(source_.gcount());
    bytesRead_ += size;
    for (std::size_t i = 0; i < size; ++i) {
      lineLength_ = buffer_[i] == '\n' ? 0 : lineLength_ + 1;
      if (lineLength_ > MaxItemLength) {
        size = i;
        isEnded_ = true;
        break;
      }
    }
    try {
      afterEachChunk_();
    } catch (...) {
      interruption_ = std::current_exception();
      size = 0;
      isEnded_ = true;
    }
    if (size == 0) {
      isEnded_ = true;
      return traits_type::eof();
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + size);
    return traits_type::to_int_type(*gptr());
  }

 private:
  static constexpr std::size_t ChunkSize = 64 * 1024;
  std::istream& source_;
  std::function<void()> afterEachChunk_;
  std::vector<char> buffer_;
  std::size_t lineLength_ = 0;
  std::size_t bytesRead_ = 0;
  bool isEnded_ = false;
  std::exception_ptr interruption_;
};

// A section after the end line, read by `readSection` from the file through
// the guard.
template <typename ReadSection>
auto readGuarded(std::istream& file, Console& console, ReadSection readSection) {
  GuardedLines guarded(file, [&console] { console.showFrameIfDue(); });
  std::istream lines(&guarded);
  auto section = readSection(lines);
  guarded.rethrowInterruption();
  return section;
}

void applyReading(const RecapReading& reading, ParameterTable& parameters,
                  std::string& resonatorKindLetter) {
  for (std::int16_t row = 1; row <= ParameterRowCount; ++row) {
    if (const auto& value = reading.values[static_cast<std::size_t>(row)]) {
      parameters.row(row).currentValue = *value;
    }
  }
  if (!reading.resonatorKindLetter.empty()) resonatorKindLetter = reading.resonatorKindLetter;
}

static_assert(LongestValuesFile == 64 * 1024 * 1024, "the closing line names the bound");

void showClosingLine(Console& console, const RecapReading& reading, const std::string& name) {
  if (reading.isCutShort) {
    console.write("Reading of file ");
    console.write(name);
    console.writeLine(" stopped after 64 MiB: no values file is that long.");
    if (reading.end == RecapEnd::NoRecapHeading) {
      console.writeLine("No reload values were found.");
    } else {
      writeNumber(console, reading.count);
      console.writeLine("values reloaded.");
    }
    return;
  }
  switch (reading.end) {
    case RecapEnd::NoRecapHeading:
      console.write("Unexpected EOF on file ");
      console.write(name);
      console.writeLine(". No reload values were found.");
      return;
    case RecapEnd::EndOfFile:
      console.write("Unexpected EOF on file ");
      console.write(name);
      console.write(".");
      break;
    case RecapEnd::BadFormat:
      console.write("Bad format on file ");
      console.write(name);
      console.write(". Reading terminated, ");
      break;
    case RecapEnd::EndMarker:
      break;
  }
  writeNumber(console, reading.count);
  console.writeLine("values reloaded.");
}

}  // namespace

ReloadResult readValuesFile(Console& console, FileStore& files, ParameterTable& parameters,
                            std::string& resonatorKindLetter, GeometryEntries* geometry,
                            SupplyEntries* supply) {
  for (;;) {
    const std::string answer = console.readLine("Enter input file name");
    if (answer.size() == 1 && isQuitLetter(firstCapital(answer)[0])) return {.isRunEnded = true};
    // A file copied from elsewhere may be spelt in small letters: it is found
    // under the name typed, and named as it is on the disk from here on.
    const std::string name = files.nameToRead(valuesFileNameFor(answer));
    if (const std::optional<std::string> refusal = files.readRefusal(name)) {
      console.write("ERROR - Cannot read file ");
      console.write(name);
      console.writeLine(": " + *refusal);
      continue;
    }
    std::unique_ptr<std::istream> file = files.openForReading(name);
    if (!file) {
      console.write("File ");
      console.write(name);
      console.writeLine(" *NOT* found.");
      continue;
    }
    const RecapReading reading =
        readRecap(*file, parameters, [&console] { console.showFrameIfDue(); });
    // Closed before anything is shown or waited for.
    file.reset();
    if (reading.isReadFailed) {
      // Nothing of a file that could not be read to its end is used.
      console.write("ERROR - Cannot read file ");
      console.write(name);
      console.writeLine(": Input/output error");
      continue;
    }
    // The geometry after the recap's end line, read in a second pass over the
    // file once the first is closed.
    SectionReading<GeometryEntries> savedGeometry;
    if (geometry != nullptr && reading.end == RecapEnd::EndMarker) {
      if (std::unique_ptr<std::istream> again = files.openForReading(name)) {
        savedGeometry = readGuarded(*again, console, [&parameters](std::istream& lines) {
          return readGeometrySection(lines, parameters);
        });
      }
    }
    // And the supply in a pass of its own.
    SectionReading<SupplyEntries> savedSupply;
    if (supply != nullptr && reading.end == RecapEnd::EndMarker) {
      if (std::unique_ptr<std::istream> again = files.openForReading(name)) {
        savedSupply = readGuarded(*again, console, [&parameters](std::istream& lines) {
          return readSupplySection(lines, parameters);
        });
      }
    }
    applyReading(reading, parameters, resonatorKindLetter);
    // Each echo fills one row from column 1; of a long run only the last
    // screenful is kept, which is all the screen would show of it.
    for (const std::string& line : reading.echoLines) console.writeLine(line);
    showClosingLine(console, reading, name);
    // A section that is there but does not read is said so, rather than
    // passed over as if the file had none.
    if (savedGeometry.entries) {
      *geometry = *savedGeometry.entries;
      console.writeLine("The coil geometry was reloaded.");
    } else if (geometry != nullptr && reading.reloadFound) {
      if (savedGeometry.isDamaged()) {
        console.writeLine("The coil geometry in the file is damaged: it was not reloaded.");
      }
      // A design from a file without a geometry is no longer the coil G
      // described: a later save must not pass that geometry off as this
      // design's. G's entries stay for its next visit.
      geometry->isPartOfDesign = false;
    }
    if (savedSupply.entries) {
      *supply = *savedSupply.entries;
      console.writeLine("The supply was reloaded.");
    } else if (savedSupply.isDamaged()) {
      console.writeLine("The supply in the file is damaged: it was not reloaded.");
    }
    console.writeLine("Hit any key to continue ... ");
    console.waitAnyKey();
    return {.reloadFound = reading.reloadFound};
  }
}

}  // namespace quellor
