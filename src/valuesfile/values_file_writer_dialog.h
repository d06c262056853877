// The save dialog: the file name (the default, the invalid characters, the
// overwrite question), the writing of the report, and the lines that say what
// was saved. Returns to its caller, which redraws its own menu.
#pragma once

#include <cstdint>
#include <string>

#include "valuesfile/file_store.h"
#include "valuesfile/report_clock.h"
#include "valuesfile/values_file_text.h"

namespace quellor {

class Console;

// What a save needs from the host: the files and the clock.
struct ValuesFileHost {
  FileStore& files;
  ReportClock& clock;
};

// Asks for a name until the report is saved under one and returns that name.
// valuesFileName ends as the name used; defaultValuesFileName is the name the
// last save used (offered for an empty answer). A file that cannot be written
// is reported with its name and the reason, and the name is asked again.
// With chartsSvg given (quellor --svg), the save then writes those bytes
// beside the report under chartsSvgFileName and says so in one more line: the
// charts are written, or none is computed (an empty text, no file), or why
// they could not be written (the report stays saved). Without it, nothing of
// the charts is written or shown.
std::string writeValuesFile(Console& console, ValuesFileHost& host,
                            const ValuesReportRecords& records, std::int16_t lastReportRow,
                            std::string& valuesFileName, std::string& defaultValuesFileName,
                            const std::string* chartsSvg = nullptr);

}  // namespace quellor
