/*
 * Builds scripted keystrokes as plain strings, which concatenate into longer walks; each newline
 * answers one question, so the counts must match the questions asked.
 */
#include "support/key_steps.h"

namespace quellor::testing_support::steps {

std::string declineTheLoad() { return "N\n"; }

std::string keepEveryComponent() { return std::string(9, '\n') + "\n"; }

std::string typeC1AndKeepTheRest(std::string_view C1) {
  // With C1 "5" this gives "5", its Enter, eight more and a last one.
  return std::string(C1) + "\n" + std::string(8, '\n') + "\n";
}

std::string skipTheSearch() { return " \n"; }

std::string searchTheOfferedRange() { return "Y\n\n\n\n"; }

std::string toTheAnalysisMenu() {
  return declineTheLoad() + keepEveryComponent() + skipTheSearch();
}

std::string openTheResonator() { return "R\n" + std::string(6, '\n'); }

std::string asTerminalBytes(std::string_view keys) {
  std::string bytes(keys);
  for (char& c : bytes) {
    if (c == '\n') c = '\r';
  }
  return bytes;
}

}  // namespace quellor::testing_support::steps
