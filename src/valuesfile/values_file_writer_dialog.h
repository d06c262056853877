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
std::string writeValuesFile(Console& console, ValuesFileHost& host,
                            const ValuesReportRecords& records, std::int16_t lastReportRow,
                            std::string& valuesFileName, std::string& defaultValuesFileName);

}  // namespace quellor
