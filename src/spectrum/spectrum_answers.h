// The answers the spectrum screen remembers for the whole run: Enter alone at
// its three prompts takes the answer accepted last. Pure record.
#pragma once

#include <string>

namespace quellor {

struct SpectrumAnswers {
  std::string spectrumRangeLetter = "A";     // A, B, C or Z
  std::string spectrumZoomStartText = "5";   // the text typed, KHz
  std::string spectrumZoomStepLetter = "F";  // A to I
};

}  // namespace quellor
