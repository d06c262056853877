// quellor-accuracy: prints the accuracy report on standard output.
#include <cstdio>
#include <string>

#include "tools/accuracy/accuracy_report.h"

int main() {
  const std::string report = quellor::accuracyReport();
  return std::fwrite(report.data(), 1, report.size(), stdout) == report.size() ? 0 : 1;
}
