// Save, then reload in a new run: for many random designs every row comes
// back as the value its recap line shows, a typed value bit for bit, and the
// next save writes the same recap again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/values_records.h"
#include "valuesfile/recap_reader.h"
#include "valuesfile/values_file_text.h"

namespace quellor {
namespace {

using testing_support::fileLines;
using testing_support::ReportRecords;

// A value within the row's limits: either as a user types it (a short
// decimal, the nearest float to it) or as a computation leaves it (any float).
float randomValue(std::mt19937& random, const ParameterRow& row, bool isTyped) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double low = double(row.lowLimit);
  const double high = double(row.highLimit);
  double value;
  if (low > 0.0 && unit(random) < 0.7) {
    value = low * std::pow(high / low, unit(random));  // every decade alike
  } else {
    value = low + (high - low) * unit(random);
  }
  if (!isTyped) {
    const float stored = static_cast<float>(value);
    return std::min(std::max(stored, row.lowLimit), row.highLimit);
  }
  // Up to seven significant digits, as typed.
  std::uniform_int_distribution<int> digitCount(1, 7);
  const int digits = digitCount(random);
  const double scale =
      std::pow(10.0, digits - 1 - std::floor(std::log10(std::fabs(value) + 1e-30)));
  const std::string text = std::to_string(std::nearbyint(value * scale) / scale);
  const float typed = std::strtof(text.c_str(), nullptr);
  if (typed < row.lowLimit || typed > row.highLimit) return row.referenceValue;
  return typed;
}

// The value a recap line shows: the number text after column 14, read by the
// C library rather than by the program's own parser.
float valueShownBy(const std::string& recapLine) {
  return std::strtof(recapLine.substr(14).c_str(), nullptr);
}

void fillRandomTables(std::mt19937& random, ReportRecords& records) {
  std::uniform_real_distribution<float> any(-2000.0f, 2000.0f);
  std::bernoulli_distribution sometimes(0.5);
  records.timeTable.usefulPeak = sometimes(random) ? any(random) : 0.0f;
  records.timeTable.vc2Peak = sometimes(random) ? any(random) : 0.0f;
  records.spectrum.spectrumMax = sometimes(random) ? any(random) : 0.0f;
  records.timeTable.vindTimeStep = std::abs(any(random)) / 100.0f;
  records.timeTable.vc2TimeStep = std::abs(any(random)) / 100.0f;
  for (std::size_t i = 0; i < TimeTablePoints; ++i) {
    records.timeTable.vind[i] = any(random) * any(random);
    records.timeTable.envelope[i] = any(random);
    records.timeTable.vc2[i] = any(random);
    records.spectrum.frequency[i] = std::abs(any(random));
    records.spectrum.magnitude[i] = any(random) * 1e6f;
  }
  records.resonator = testing_support::referenceResonator();
  records.resonator.resonatorKindText = sometimes(random) ? "Extra Coil" : "Classical Resonator";
  records.resonator.Vtop = any(random) * 1e5f;
  records.figures.k = std::abs(any(random)) / 2000.0f;
}

TEST(ValuesFileRoundTrip, EveryRowComesBackAsItsRecapLineShowsIt) {
  std::mt19937 random(20261224);
  std::bernoulli_distribution coin(0.5);
  for (int design = 0; design < 2000; ++design) {
    ReportRecords records;
    std::vector<bool> isTyped(ParameterRowCount + 1);
    for (std::int16_t row = 1; row <= ParameterRowCount; ++row) {
      isTyped[static_cast<std::size_t>(row)] = coin(random);
      ParameterRow& r = records.parameters.row(row);
      r.currentValue = randomValue(random, r, isTyped[static_cast<std::size_t>(row)]);
    }
    // After a typed base voltage the spark duration is 0.
    if (coin(random)) records.parameters.row(Row::Tspark).currentValue = 0.0f;
    fillRandomTables(random, records);
    const std::int16_t lastReportRow = coin(random) ? 8 : 14;

    const std::string saved =
        buildValuesFileText(records.view(), lastReportRow, ClockReading{}).text;
    const std::vector<std::string> lines = fileLines(saved);
    ASSERT_GE(lines.size(), 25u);
    const std::vector<std::string> recap(lines.end() - 25, lines.end());

    // A new run: the reference table, then the load.
    ParameterTable reloaded = testing_support::referenceParameters();
    const RecapReading reading = readRecap(saved, reloaded);
    ASSERT_EQ(reading.end, RecapEnd::EndMarker) << "design " << design;
    ASSERT_EQ(reading.count, 19) << "design " << design;
    EXPECT_EQ(reading.resonatorKindLetter,
              records.resonator.resonatorKindText == "Extra Coil" ? "2" : "1");
    for (std::int16_t row = 1; row <= ParameterRowCount; ++row) {
      const auto at = static_cast<std::size_t>(row);
      const std::size_t recapIndex = 3 + at - 1 + (row > Row::V0 ? 1 : 0);
      const float value = *reading.values[at];
      EXPECT_EQ(value, valueShownBy(recap[recapIndex])) << design << " row " << row;
      if (isTyped[at] || records.parameters.row(row).currentValue == 0.0f) {
        EXPECT_EQ(value, records.parameters.row(row).currentValue) << design << " row " << row;
      }
      reloaded.row(row).currentValue = value;
    }

    // The reloaded run's next save writes the same recap rows.
    ReportRecords again;
    again.parameters = reloaded;
    const std::vector<std::string> lines2 =
        fileLines(buildValuesFileText(again.view(), 8, ClockReading{}).text);
    const std::vector<std::string> recap2(lines2.end() - 25, lines2.end());
    // The kind line comes from the resonator analysis, which the new run has
    // not made yet.
    for (std::size_t i = 0; i < 25; ++i) {
      if (i != 11) {
        EXPECT_EQ(recap2[i], recap[i]) << design << " line " << i;
      }
    }
  }
}

}  // namespace
}  // namespace quellor
