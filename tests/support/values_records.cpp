/*
 * Supplies fixed input records, so that a report can be tested without running the analyses, and
 * splits a saved text back into lines for comparison.
 */
#include "support/values_records.h"

#include <gtest/gtest.h>

namespace quellor::testing_support {

ParameterTable referenceParameters() { return buildParameterTable(); }

CircuitFigures referenceFigures() {
  CircuitFigures figures;
  figures.R1ohms = 8.0f;
  // In henries squared: 57e-6 x 9e-3 = 5.13e-7.
  figures.L1L2 = 5.13e-7f;
  figures.k = 0.5934f;
  figures.kc = 0.0557f;
  figures.Fos = 96.89f;
  figures.powerShown = 311.15f;
  figures.powerUnit = "W ";
  return figures;
}

ResonatorFigures referenceResonator() {
  ResonatorFigures resonator;
  resonator.resonatorKindText = "Classical Resonator";
  // In hertz, where the parameter rows hold KHz.
  resonator.F = 94000.0f;
  resonator.Vf = 0.0044773f;
  resonator.Zo = 7001.05f;
  resonator.theta = 70.390f;
  resonator.thetaRadians = 1.22830f;
  resonator.alphaL = 0.029921f;
  resonator.Rbase = 209.42f;
  resonator.CT = 8.623e-11f;
  resonator.G = 31.475f;
  // In volts: the 420 KV at the base times G, 420e3 x 31.475, is about 13.22e6.
  resonator.Vtop = 13.2197e6f;
  return resonator;
}

std::vector<std::string> fileLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      // The unfinished rest is reported but not returned.
      ADD_FAILURE() << "last line without CR LF: " << text.substr(at);
      break;
    }
    std::string line = text.substr(at, end - at);
    // A lone CR or LF does not split: "a\nb\r\n" fails the test and still comes back as one line.
    if (line.find_first_of("\r\n") != std::string::npos)
      ADD_FAILURE() << "stray line end in " << line;
    lines.push_back(line);
    at = end + 2;
  }
  return lines;
}

}  // namespace quellor::testing_support
