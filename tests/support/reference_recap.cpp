/*
 * Spells out the expected recap as literal lines, so that a test compares a save with text the
 * program did not produce. Only the kind line and the V0 text come from the caller, and both go in
 * unchecked. A second helper turns a list of lines into file text.
 */
#include "support/reference_recap.h"

namespace quellor::testing_support {

std::vector<std::string> referenceRecapLines(std::string_view kindLine,
                                             std::string_view V0kilovolts) {
  return {
      " ",
      "----[ Recap of Component Values ]----",
      " ",
      "C1             .127 microfarads",
      "L1             57 microhenries",
      "R1             8 ohms",
      "M              425 microhenries",
      "L2             9 millihenries",
      "C2             300 picofarads",
      "R2             45 ohms",
      "V0             " + std::string(V0kilovolts) + " KVolts",
      std::string(kindLine),
      "D              8 feet",
      "s              1 inches",
      "n              110 turns",
      "dw             .125 inches",
      "F              94 KHz",
      "Vbase          420 KV",
      "Tspark         10.5 usec",
      "BPS            1 breaks/sec",
      "Tss            9 usec",
      "Tse            12 usec",
      "Tsst           .1 usec",
      " ",
      "----[ EOF ]----",
  };
}

std::string crlfText(const std::vector<std::string>& lines) {
  std::string text;
  // The last line gets its CR LF too, so an empty list gives empty text, and {"a", ""} gives
  // "a\r\n\r\n".
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace quellor::testing_support
