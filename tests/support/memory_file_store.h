// Files in memory for the dialog tests, with faults on demand, and a clock
// that stands still.
#pragma once

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "valuesfile/file_store.h"
#include "valuesfile/report_clock.h"

namespace quellor::testing_support {

class MemoryFileStore : public FileStore {
 public:
  std::map<std::string, std::string> files;
  // Names whose replacement fails, with the reason given.
  std::map<std::string, std::string> writeFailures;
  // Names whose reading fails after the bytes already there.
  std::map<std::string, bool> readFailures;

  bool isReadable(const std::string& name) override { return files.count(name) != 0; }
  SaveOutcome replaceFile(const std::string& name, std::string_view bytes) override {
    if (const auto failure = writeFailures.find(name); failure != writeFailures.end()) {
      return {.failure = failure->second};
    }
    files[name] = std::string(bytes);
    return {};
  }
  std::unique_ptr<std::istream> openForReading(const std::string& name) override;
};

class FixedClock : public ReportClock {
 public:
  ClockReading reading{1989, 12, 21, 14, 3, 6, 50};
  ClockReading now() override { return reading; }
};

}  // namespace quellor::testing_support
