// CSV rows of the chart tables. No field holds a comma or a quote, so none
// is quoted.
#include "plot/table_csv.h"

#include <cstddef>

#include "plot/plot_number.h"

namespace quellor {

std::string timeTableCsv(const TimeTable& table, TimeChartKind kind) {
  const bool isVind = kind == TimeChartKind::Vind;
  std::string csv = isVind ? "t (usec),Vind (KV),R(t) (KV)\r\n" : "t (usec),VC2 (KV)\r\n";
  // Takes the times from runTimes, as the plot does, so both show identical figures.
  const auto times = isVind ? runTimes(table.vindFirstTime, table.vindTimeStep)
                            : runTimes(table.vc2FirstTime, table.vc2TimeStep);
  // Every point gets a row, unlike in the plot, which drops points that are not finite; plotNumber
  // writes such a value as 0.
  for (std::size_t i = 0; i < TimeTablePoints; ++i) {
    csv += plotNumber(double(times[i]));
    if (isVind) {
      csv += ',' + plotNumber(double(table.vind[i])) + ',' + plotNumber(double(table.envelope[i]));
    } else {
      csv += ',' + plotNumber(double(table.vc2[i]));
    }
    csv += "\r\n";
  }
  return csv;
}

std::string spectrumCsv(const SpectrumTable& spectrum) {
  std::string csv = "f (KHz),Magnitude (uV/sqrt(Hz))\r\n";
  // Rows follow the table's index, so a frequency and its magnitude stay paired, and no row is
  // skipped.
  for (std::size_t i = 0; i < SpectrumPoints; ++i) {
    csv += plotNumber(double(spectrum.frequency[i])) + ',' +
           plotNumber(double(spectrum.magnitude[i])) + "\r\n";
  }
  return csv;
}

}  // namespace quellor
