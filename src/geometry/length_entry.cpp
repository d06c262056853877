// Lengths and wire gauges as a coil builder writes them.
#include "geometry/length_entry.h"

#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

namespace quellor {

namespace {

constexpr double MetresPerInch = 0.0254;
constexpr double MetresPerFoot = 0.3048;

constexpr std::array<QuantityUnit, 11> LengthUnits{{
    {"in", MetresPerInch},
    {"inch", MetresPerInch},
    {"inches", MetresPerInch},
    {"\"", MetresPerInch},
    {"ft", MetresPerFoot},
    {"foot", MetresPerFoot},
    {"feet", MetresPerFoot},
    {"'", MetresPerFoot},
    {"mm", 0.001},
    {"cm", 0.01},
    {"m", 1.0},
}};

// The gauges a table of copper wire lists, from 0000 to 50.
constexpr int ThickestGauge = -3;
constexpr int ThinnestGauge = 50;

// Blanks go as well as capitals, so "26 AWG" becomes "26awg". The cast to unsigned char is needed
// because std::tolower is undefined for a negative char.
std::string lowered(std::string_view text) {
  std::string result;
  for (const char c : text) {
    if (c != ' ' && c != '\t') {
      result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return result;
}

bool isAllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// 26, 0, 00, 000, 0000 or 1/0 to 4/0; empty for anything else.
std::optional<int> gaugeNumber(std::string_view text) {
  // The count of noughts n maps to 1 - n, so 1/0 is gauge 0 and 4/0 is -3.
  if (text.size() == 3 && text[1] == '/' && text[2] == '0' && text[0] >= '1' && text[0] <= '4') {
    return 1 - (text[0] - '0');
  }
  // At most four digits get past here, so std::stoi below can neither throw nor overflow.
  if (!isAllDigits(text) || text.size() > 4) return std::nullopt;
  // A run of noughts counts by its length: "00" gives -1, "0000" gives -3. A single "0" goes on to
  // std::stoi and gives 0.
  if (text.size() > 1 && text.find_first_not_of('0') == std::string_view::npos) {
    return 1 - static_cast<int>(text.size());
  }
  // A leading nought before other digits, as in "026", is refused rather than read as 26.
  if (text.size() > 1 && text.front() == '0') return std::nullopt;
  return std::stoi(std::string(text));
}

// "#26", "26awg" and "awg26", blanks dropped; empty when the answer names no gauge.
std::optional<std::string> gaugeText(std::string_view answer) {
  const std::string text = lowered(answer);
  constexpr std::string_view Awg = "awg";
  // Only the mark is taken off, so a lone "#" returns an empty text, not nullopt, and gaugeNumber
  // then refuses it.
  if (!text.empty() && text.front() == '#') return text.substr(1);
  // The size test comes first because the unsigned subtraction would wrap round for a text shorter
  // than "awg".
  if (text.size() >= Awg.size() && text.compare(text.size() - Awg.size(), Awg.size(), Awg) == 0) {
    return text.substr(0, text.size() - Awg.size());
  }
  if (text.compare(0, Awg.size(), Awg) == 0) return text.substr(Awg.size());
  return std::nullopt;
}

}  // namespace

double wireGaugeDiameterMetres(int gauge) {
  // Gauge 36 makes the exponent 0 and gives 0.127 mm; gauge -3 makes it 1 and gives 92 times that,
  // 11.684 mm.
  return 0.000127 * std::pow(92.0, (36.0 - gauge) / 39.0);
}

std::string_view lengthEntryHint(bool takesWireGauge) {
  if (takesWireGauge) return "A length: 0.02, 0.5mm, 1/4\", 3 1/2 in; or a gauge: #26, 26 AWG.";
  return "A length: 4.5, 4.5in, 4.5\", 3' 6\", 3 ft 6 in, 3 1/2 in, 1/4in, 30cm, 0.1m.";
}

QuantityReading readLength(std::string_view answer, std::string_view unitShown,
                           bool takesWireGauge) {
  // Any unit other than "feet" is taken as inches.
  const double shownMetres = unitShown == "feet" ? MetresPerFoot : MetresPerInch;
  // The gauge test runs even where no gauge is accepted, so that "#26" gets its own refusal
  // instead of going to readQuantity.
  if (const std::optional<std::string> gauge = gaugeText(answer)) {
    if (!takesWireGauge) return {std::nullopt, "A wire gauge gives the diameter of a wire only."};
    const std::optional<int> number = gaugeNumber(*gauge);
    if (!number) {
      return {std::nullopt,
              "\"" + quotedForMessage(answer) + "\" is no gauge: write #26, 26 AWG or 4/0 AWG."};
    }
    // Numbers such as 51 or 1000 pass gaugeNumber and are stopped here.
    if (*number < ThickestGauge || *number > ThinnestGauge) {
      return {std::nullopt, "Wire gauges run from 0000 (4/0) to 50."};
    }
    // Metres become the unit shown: gauge 36 in inches is 0.000127 / 0.0254 = 0.005.
    return {wireGaugeDiameterMetres(*number) / shownMetres, {}};
  }
  return readQuantity(answer, {LengthUnits, shownMetres, true});
}

}  // namespace quellor
