// The save dialog over a cleared screen, and the report written through the
// host's file store.
#include "valuesfile/values_file_writer_dialog.h"

#include "console/console.h"
#include "console/letter_answer.h"
#include "valuesfile/values_file_name.h"

namespace quellor {

namespace {

// The charts beside the report, through the same store (a whole new file or
// the old one as it was), overwriting an earlier one without a question: the
// user asked for the charts with every save.
void writeChartsSvg(Console& console, FileStore& files, const std::string& valuesFileName,
                    const std::string& chartsSvg) {
  if (chartsSvg.empty()) {
    console.writeLine("No chart computed: no SVG file written");
    return;
  }
  const std::string name = chartsSvgFileName(valuesFileName);
  const SaveOutcome outcome = files.replaceFile(name, chartsSvg);
  if (outcome.failure) {
    console.writeLine("ERROR - Cannot write file " + name + ": " + *outcome.failure);
    return;
  }
  console.writeLine("Writing the charts as SVG on file " + name);
}

}  // namespace

std::string writeValuesFile(Console& console, ValuesFileHost& host,
                            const ValuesReportRecords& records, std::int16_t lastReportRow,
                            std::string& valuesFileName, std::string& defaultValuesFileName,
                            const std::string* chartsSvg) {
  console.clearScreen();
  // The name of the last save is this one's default.
  if (!valuesFileName.empty()) defaultValuesFileName = valuesFileName;
  for (;;) {
    valuesFileName.clear();
    std::string answer = console.readLine("Enter File Name for saved values");
    if (answer.empty()) answer = defaultValuesFileName;
    const std::string folded = foldedFileName(answer);
    if (hasInvalidCharacter(folded)) {
      valuesFileName = folded;
      console.write("ERROR - Invalid character in File Name ");
      console.writeLine(folded);
      continue;
    }
    valuesFileName = withDefaultExtension(folded);
    if (host.files.isReadable(valuesFileName)) {
      console.write("File ");
      console.write(valuesFileName);
      console.write(" exists. Overwrite it (Y/N) [N]");
      // Only Y overwrites; Enter or any other answer asks for a name again.
      if (yesNoAnswer(console.readLine("")) != YesNo::Yes) continue;
    }
    const ValuesFileText file = buildValuesFileText(records, lastReportRow, host.clock.now());
    const SaveOutcome outcome = host.files.replaceFile(valuesFileName, file.text);
    if (outcome.failure) {
      // The analysis stays in memory; another name (or the same, once the
      // cause is mended) is asked for.
      console.write("ERROR - Cannot write file ");
      console.write(valuesFileName);
      console.writeLine(": " + *outcome.failure);
      continue;
    }
    console.write("Writing Tesla Coil parameter values on file ");
    console.writeLine(valuesFileName);
    if (outcome.durabilityDoubt) {
      // The report is in place and reads back now; only whether it outlasts
      // a power loss is in doubt, so it is not written again.
      console.writeLine(
          "WARNING - Saved, but the folder could not be synced: " + *outcome.durabilityDoubt + ".");
      console.writeLine("The file may not survive a power loss.");
    }
    for (const std::string& line : file.screenLines) console.writeLine(line);
    if (chartsSvg != nullptr) writeChartsSvg(console, host.files, valuesFileName, *chartsSvg);
    return valuesFileName;
  }
}

}  // namespace quellor
