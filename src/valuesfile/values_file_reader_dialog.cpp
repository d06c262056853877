// The load dialog: the pure recap reading applied to the table and shown.
#include "valuesfile/values_file_reader_dialog.h"

#include <memory>
#include <optional>

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/number_output.h"
#include "geometry/geometry_section.h"
#include "valuesfile/recap_reader.h"
#include "valuesfile/values_file_writer_dialog.h"

namespace quellor {

namespace {

void applyReading(const RecapReading& reading, ParameterTable& parameters,
                  std::string& resonatorKindLetter) {
  for (std::int16_t row = 1; row <= ParameterRowCount; ++row) {
    if (const auto& value = reading.values[static_cast<std::size_t>(row)]) {
      parameters.row(row).currentValue = *value;
    }
  }
  if (!reading.resonatorKindLetter.empty()) resonatorKindLetter = reading.resonatorKindLetter;
}

void showClosingLine(Console& console, const RecapReading& reading, const std::string& name) {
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
                            std::string& resonatorKindLetter, GeometryEntries* geometry) {
  for (;;) {
    const std::string answer = console.readLine("Enter input file name");
    if (answer.size() == 1 && isQuitLetter(firstCapital(answer)[0])) return {.isRunEnded = true};
    const std::string name = valuesFileNameFor(answer);
    std::unique_ptr<std::istream> file = files.openForReading(name);
    if (!file) {
      console.write("File ");
      console.write(name);
      console.writeLine(" *NOT* found.");
      continue;
    }
    const RecapReading reading = readRecap(*file, parameters);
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
    std::optional<GeometryEntries> savedGeometry;
    if (geometry != nullptr && reading.end == RecapEnd::EndMarker) {
      if (std::unique_ptr<std::istream> again = files.openForReading(name)) {
        savedGeometry = readGeometrySection(*again, parameters);
      }
    }
    applyReading(reading, parameters, resonatorKindLetter);
    // Each echo fills one row from column 1; of a long run only the last
    // screenful is kept, which is all the screen would show of it.
    for (const std::string& line : reading.echoLines) console.writeLine(line);
    showClosingLine(console, reading, name);
    if (savedGeometry) {
      *geometry = *savedGeometry;
      console.writeLine("The coil geometry was reloaded.");
    }
    console.writeLine("Hit any key to continue ... ");
    console.waitAnyKey();
    return {.reloadFound = reading.reloadFound};
  }
}

}  // namespace quellor
