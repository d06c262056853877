#include "plot/table_csv.h"

#include <gtest/gtest.h>

#include <string>

namespace quellor {
namespace {

TEST(TableCsv, TimeTableRowsHoldTheRunsTimesAndValues) {
  TimeTable table;
  table.vindFirstTime = 5;
  table.vindTimeStep = 0.1f;
  table.vind[0] = -1.5f;
  table.vind[1] = 0.4f;
  table.envelope[0] = 2;
  table.envelope[1] = 3732.125f;
  const std::string csv = timeTableCsv(table, TimeChartKind::Vind);
  // 5 + 0.1f is 5.0999999 as a float; 0.4f is 0.400000006 to nine digits.
  EXPECT_TRUE(
      csv.starts_with("t (usec),Vind (KV),R(t) (KV)\r\n"
                      "5,-1.5,2\r\n"
                      "5.0999999,0.400000006,3732.125\r\n"
                      "5.19999981,0,0\r\n"))
      << csv;
  std::size_t rows = 0;
  for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2)) {
    ++rows;
  }
  EXPECT_EQ(rows, 72u);

  table.vc2FirstTime = 0;
  table.vc2TimeStep = 2;
  table.vc2[70] = -7;
  const std::string vc2 = timeTableCsv(table, TimeChartKind::Vc2);
  EXPECT_TRUE(vc2.starts_with("t (usec),VC2 (KV)\r\n0,0\r\n2,0\r\n")) << vc2;
  EXPECT_TRUE(vc2.ends_with("\r\n138,0\r\n140,-7\r\n")) << vc2;
}

TEST(TableCsv, SpectrumRowsHoldFrequencyAndMagnitude) {
  SpectrumTable spectrum;
  for (std::size_t i = 0; i < SpectrumPoints; ++i) spectrum.frequency[i] = 5.0f * float(i + 1);
  spectrum.magnitude[0] = 244.5f;
  spectrum.magnitude[70] = 388.5f;
  const std::string csv = spectrumCsv(spectrum);
  EXPECT_TRUE(csv.starts_with("f (KHz),Magnitude (uV/sqrt(Hz))\r\n5,244.5\r\n10,0\r\n")) << csv;
  EXPECT_TRUE(csv.ends_with("\r\n355,388.5\r\n")) << csv;
}

}  // namespace
}  // namespace quellor
