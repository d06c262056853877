// The save dialog over a cleared screen, and the report written through the
// host's file store.
#include "valuesfile/values_file_writer_dialog.h"

#include <cctype>

#include "console/console.h"
#include "console/letter_answer.h"

namespace quellor {

namespace {

std::string capitals(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return folded;
}

// A name whose last part (the file's own name) holds no point is given the
// values file's extension. A point in a folder's name is no extension of the
// file; a name that ends in "/" names a folder, and a hidden ".VAL" inside it
// would be no answer.
std::string withDefaultExtension(std::string name) {
  const std::string_view lastPart = std::string_view(name).substr(name.rfind('/') + 1);
  if (!lastPart.empty() && lastPart.find('.') == std::string_view::npos) name += ".VAL";
  return name;
}

bool hasInvalidCharacter(std::string_view name) {
  return name.find_first_of(" *?") != std::string_view::npos;
}

}  // namespace

void showDueFrame(Console& console) {
  if (console.isFrameDue()) console.showFrame();
}

std::string foldedFileName(std::string_view answer) {
  // Folders are file names of the host as they were typed; only the name of
  // the file itself is the program's own, in capitals.
  const std::size_t lastPart = answer.rfind('/') + 1;  // 0 without a folder
  return std::string(answer.substr(0, lastPart)) + capitals(answer.substr(lastPart));
}

std::string valuesFileNameFor(std::string_view answer) {
  return withDefaultExtension(foldedFileName(answer));
}

std::string writeValuesFile(Console& console, ValuesFileHost& host,
                            const ValuesReportRecords& records, std::int16_t lastReportRow,
                            std::string& valuesFileName, std::string& defaultValuesFileName) {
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
    if (const auto failure = host.files.replaceFile(valuesFileName, file.text)) {
      // The analysis stays in memory; another name (or the same, once the
      // cause is mended) is asked for.
      console.write("ERROR - Cannot write file ");
      console.write(valuesFileName);
      console.writeLine(": " + *failure);
      continue;
    }
    console.write("Writing Tesla Coil parameter values on file ");
    console.writeLine(valuesFileName);
    for (const std::string& line : file.screenLines) console.writeLine(line);
    return valuesFileName;
  }
}

}  // namespace quellor
