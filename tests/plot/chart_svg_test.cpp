#include "plot/chart_svg.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "oscillator/circuit_waveforms.h"
#include "spectrum/spectrum_evaluation.h"
#include "support/reference_design.h"
#include "timedomain/time_table_computation.h"

namespace quellor {
namespace {

// A reader of the documents written here, apart from the writer: the
// attributes of the first element of a name that has the wanted attribute value.
std::optional<std::map<std::string, std::string>> findElement(std::string_view svg,
                                                              std::string_view tag,
                                                              std::string_view attribute,
                                                              std::string_view value) {
  const std::string open = "<" + std::string(tag) + " ";
  for (std::size_t at = svg.find(open); at != std::string_view::npos; at = svg.find(open, at + 1)) {
    const std::size_t end = svg.find('>', at);
    std::string_view element = svg.substr(at + open.size(), end - at - open.size());
    std::map<std::string, std::string> attributes;
    while (!element.empty()) {
      while (!element.empty() && (element.front() == ' ' || element.front() == '/')) {
        element.remove_prefix(1);
      }
      const std::size_t equals = element.find("=\"");
      if (equals == std::string_view::npos) break;
      const std::size_t close = element.find('"', equals + 2);
      attributes[std::string(element.substr(0, equals))] =
          std::string(element.substr(equals + 2, close - equals - 2));
      element.remove_prefix(close + 1);
    }
    if (attributes[std::string(attribute)] == value) return attributes;
  }
  return std::nullopt;
}

struct ReadPoint {
  float x;
  float y;
};

double parsed(std::string_view text) {
  double value = std::numeric_limits<double>::quiet_NaN();
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
  return value;
}

// The points of the curve of that series, each number rounded to a float as
// the table holds it.
std::vector<ReadPoint> curvePoints(std::string_view svg, std::string_view series) {
  const auto polyline = findElement(svg, "polyline", "data-series", series);
  if (!polyline) {
    ADD_FAILURE() << "no curve " << series;
    return {};
  }
  std::vector<ReadPoint> points;
  std::string_view text = polyline->at("points");
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view pair = text.substr(0, blank);
    const std::size_t comma = pair.find(',');
    points.push_back({static_cast<float>(parsed(pair.substr(0, comma))),
                      static_cast<float>(parsed(pair.substr(comma + 1)))});
    text = blank == std::string_view::npos ? "" : text.substr(blank + 1);
  }
  return points;
}

// The times a run has, added up in the test one float at a time.
std::vector<float> addedTimes(float first, float step) {
  std::vector<float> times;
  float t = first;
  for (int i = 0; i < TimeTablePoints; ++i) {
    times.push_back(t);
    t = t + step;
  }
  return times;
}

TimeTable referenceVindTable() {
  const testing_support::OscillatorRun run = testing_support::analysedReferenceDesign();
  TimeTable table;
  computeVindTable(run.oscillator.solution, run.oscillator.figures.Mhenries, 0.0f, 0.4f, false,
                   table, nullptr);
  // A zoom run's VC2 beside it, from 5 usec in steps of 0.1 usec.
  computeVc2Table(run.oscillator.solution, run.oscillator.figures.C2farads, 5.0f, 0.1f, table,
                  nullptr);
  return table;
}

void expectCurveIs(std::string_view svg, std::string_view series, const std::vector<float>& xs,
                   const std::array<float, TimeTablePoints>& ys, float ySign = 1) {
  const std::vector<ReadPoint> points = curvePoints(svg, series);
  ASSERT_EQ(points.size(), std::size_t(TimeTablePoints)) << series;
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(points[i].x, xs[i]) << series << " point " << i;
    EXPECT_EQ(points[i].y, ys[i] * ySign) << series << " point " << i;
  }
}

// The typical run's Vind(t) (0 to 28 usec) and a zoomed VC2(t): every point of
// every curve reads back as the table's float and the run's time.
TEST(TimeChartSvg, PointsReadBackAsTheTable) {
  const TimeTable table = referenceVindTable();
  const std::string vind = timeChartSvg(table, TimeChartKind::Vind, false);
  expectCurveIs(vind, "vind", addedTimes(0.0f, 0.4f), table.vind);
  expectCurveIs(vind, "envelope", addedTimes(0.0f, 0.4f), table.envelope);
  // The mirror holds the same points; its transform turns them upside down.
  expectCurveIs(vind, "envelope-mirror", addedTimes(0.0f, 0.4f), table.envelope);
  const std::string vc2 = timeChartSvg(table, TimeChartKind::Vc2, false);
  expectCurveIs(vc2, "vc2", addedTimes(5.0f, 0.1f), table.vc2);
  EXPECT_EQ(vc2.find("data-series=\"vind\""), std::string::npos);
}

// The area covers the data: the time axis from the first to the last time,
// the value axis symmetric and beyond the largest magnitude; the transform
// maps the axis' ends onto the area's edges.
TEST(TimeChartSvg, AxesCoverTheDataAndTheTransformMapsThemOntoTheArea) {
  const TimeTable table = referenceVindTable();
  const std::string svg = timeChartSvg(table, TimeChartKind::Vind, false);
  const auto area = findElement(svg, "g", "data-plot-area", "");
  ASSERT_TRUE(area);
  const double xLow = parsed(area->at("data-x-low"));
  const double xHigh = parsed(area->at("data-x-high"));
  const double yLow = parsed(area->at("data-y-low"));
  const double yHigh = parsed(area->at("data-y-high"));
  EXPECT_EQ(xLow, 0);
  EXPECT_EQ(static_cast<float>(xHigh), addedTimes(0.0f, 0.4f).back());
  EXPECT_EQ(yLow, -yHigh);
  float largest = 0;
  for (std::size_t i = 0; i < TimeTablePoints; ++i) {
    largest = std::fmax(largest, std::fmax(std::fabs(table.vind[i]), table.envelope[i]));
  }
  EXPECT_GE(yHigh, largest);
  const double left = parsed(area->at("data-left"));
  const double top = parsed(area->at("data-top"));
  const double width = parsed(area->at("data-width"));
  const double height = parsed(area->at("data-height"));
  // matrix(a 0 0 d e f): svg x = a x + e, svg y = d y + f.
  const auto polyline = findElement(svg, "polyline", "data-series", "vind");
  ASSERT_TRUE(polyline);
  std::string_view matrix = polyline->at("transform");
  ASSERT_TRUE(matrix.starts_with("matrix(") && matrix.ends_with(")"));
  matrix = matrix.substr(7, matrix.size() - 8);
  std::vector<double> m;
  for (std::size_t blank; (blank = matrix.find(' ')) != std::string_view::npos;) {
    m.push_back(parsed(matrix.substr(0, blank)));
    matrix.remove_prefix(blank + 1);
  }
  m.push_back(parsed(matrix));
  ASSERT_EQ(m.size(), 6u);
  EXPECT_EQ(m[1], 0);
  EXPECT_EQ(m[2], 0);
  // Nine digits of each coefficient: within a ten-thousandth of a unit.
  EXPECT_NEAR(m[0] * xLow + m[4], left, 1e-4);
  EXPECT_NEAR(m[0] * xHigh + m[4], left + width, 1e-4);
  EXPECT_NEAR(m[3] * yHigh + m[5], top, 1e-4);
  EXPECT_NEAR(m[3] * yLow + m[5], top + height, 1e-4);
}

TEST(TimeChartSvg, AxesCarryTheirUnitsAndTheTitleWhoseFiguresTheyAre) {
  const TimeTable table = referenceVindTable();
  struct Case {
    TimeChartKind kind;
    bool isExact;
    const char* title;
    const char* valueAxis;
  };
  const Case cases[] = {
      {TimeChartKind::Vind, false, "Vind(t) and its envelope R(t): the model's figures",
       "Vind, R(t) (KV)"},
      {TimeChartKind::Vind, true, "Vind(t) and its envelope R(t): the exact circuit's figures",
       "Vind, R(t) (KV)"},
      {TimeChartKind::Vc2, false, "VC2(t), the voltage across C2: the model's figures", "VC2 (KV)"},
      {TimeChartKind::Vc2, true, "VC2(t), the voltage across C2: the exact circuit's figures",
       "VC2 (KV)"},
  };
  for (const Case& c : cases) {
    const std::string svg = timeChartSvg(table, c.kind, c.isExact);
    EXPECT_NE(svg.find("<title>" + std::string(c.title) + "</title>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">" + std::string(c.title) + "</text>"), std::string::npos);
    EXPECT_NE(svg.find(">t (usec)</text>"), std::string::npos);
    EXPECT_NE(svg.find(">" + std::string(c.valueAxis) + "</text>"), std::string::npos);
    EXPECT_TRUE(
        svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" "
                        "height=\"400\""));
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
  }
}

// The 0 to 28 usec run's time ticks are 0, 5, ..., 25 usec, each a label
// under the area.
TEST(TimeChartSvg, TimeTicksAreLabelledUnderTheArea) {
  const std::string svg = timeChartSvg(referenceVindTable(), TimeChartKind::Vind, false);
  for (const char* label : {">0</text>", ">5</text>", ">10</text>", ">25</text>"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
  EXPECT_EQ(svg.find(">30</text>"), std::string::npos);
}

TEST(TimeChartSvg, SameTableSameBytesAndAnyChangeShows) {
  const TimeTable table = referenceVindTable();
  const std::string first = timeChartSvg(table, TimeChartKind::Vind, false);
  EXPECT_EQ(timeChartSvg(TimeTable(table), TimeChartKind::Vind, false), first);
  TimeTable changed = table;
  changed.vind[37] = std::nextafter(changed.vind[37], 0.0f);
  EXPECT_NE(timeChartSvg(changed, TimeChartKind::Vind, false), first);
}

// A value that is not a number has no place on the plot: its point is left
// out, the others stay, and the scale is that of the finite ones.
TEST(TimeChartSvg, PointThatIsNotFiniteIsLeftOut) {
  TimeTable table;
  table.vc2TimeStep = 1;
  for (std::size_t i = 0; i < TimeTablePoints; ++i) table.vc2[i] = float(i) - 35;
  table.vc2[10] = std::numeric_limits<float>::quiet_NaN();
  table.vc2[11] = std::numeric_limits<float>::infinity();
  const std::string svg = timeChartSvg(table, TimeChartKind::Vc2, false);
  const std::vector<ReadPoint> points = curvePoints(svg, "vc2");
  ASSERT_EQ(points.size(), std::size_t(TimeTablePoints - 2));
  EXPECT_EQ(points[9].x, 9);
  EXPECT_EQ(points[10].x, 12);
  EXPECT_EQ(points[10].y, -23);
  const auto area = findElement(svg, "g", "data-plot-area", "");
  ASSERT_TRUE(area);
  EXPECT_EQ(area->at("data-y-high"), "40");  // 35 KV at most: steps of 10 KV
}

// A table never computed (every field 0) still gives a plot, of zeros.
TEST(TimeChartSvg, TableNeverComputedGivesAFlatPlot) {
  const std::string svg = timeChartSvg(TimeTable{}, TimeChartKind::Vind, false);
  const std::vector<ReadPoint> points = curvePoints(svg, "vind");
  ASSERT_EQ(points.size(), std::size_t(TimeTablePoints));
  for (const ReadPoint& point : points) {
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(point.y, 0);
  }
  EXPECT_EQ(svg.find("nan"), std::string::npos);
  EXPECT_EQ(svg.find("inf"), std::string::npos);
}

struct ReferenceSpectrum {
  SpectrumTable table;
  ModeFrequencies modes;
};

ReferenceSpectrum referenceSpectrum(float start, float step) {
  const testing_support::OscillatorRun run = testing_support::analysedReferenceDesign();
  ReferenceSpectrum spectrum;
  runSpectrum(spectrum.table, run.oscillator.solution, run.oscillator.figures.Mhenries, start, step,
              nullptr);
  spectrum.modes = {run.oscillator.solution.f1, run.oscillator.solution.f2};
  return spectrum;
}

TEST(SpectrumSvg, PointsReadBackAsTheTable) {
  const ReferenceSpectrum spectrum = referenceSpectrum(0, 5);
  const std::string svg = spectrumSvg(spectrum.table, spectrum.modes, false);
  const std::vector<ReadPoint> points = curvePoints(svg, "spectrum");
  ASSERT_EQ(points.size(), std::size_t(SpectrumPoints));
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(points[i].x, spectrum.table.frequency[i]) << i;
    EXPECT_EQ(points[i].y, spectrum.table.magnitude[i]) << i;
  }
  // Range A runs from 5 to 355 KHz; the magnitudes up to about 3732 take a
  // value axis to 4000 in steps of 500.
  const auto area = findElement(svg, "g", "data-plot-area", "");
  ASSERT_TRUE(area);
  EXPECT_EQ(area->at("data-x-low"), "5");
  EXPECT_EQ(area->at("data-x-high"), "355");
  EXPECT_EQ(area->at("data-y-low"), "0");
  EXPECT_EQ(area->at("data-y-high"), "4000");
  EXPECT_NE(svg.find(">f (KHz)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Magnitude (\u00b5V/\u221aHz)</text>"), std::string::npos);
  EXPECT_NE(svg.find("<title>The Fourier spectrum of Vind: the model's figures</title>"),
            std::string::npos);
  EXPECT_NE(spectrumSvg(spectrum.table, spectrum.modes, true)
                .find("<title>The Fourier spectrum of Vind: the exact circuit's figures</title>"),
            std::string::npos);
}

// The 1899 design's modes lie at f2 = 54.774 and f1 = 128.18 KHz: both are
// marked where they fall on the axis, with the frequency one decimal long.
TEST(SpectrumSvg, ModePeaksAreMarkedWhereTheyFall) {
  const ReferenceSpectrum spectrum = referenceSpectrum(0, 5);
  const std::string svg = spectrumSvg(spectrum.table, spectrum.modes, false);
  const auto area = findElement(svg, "g", "data-plot-area", "");
  ASSERT_TRUE(area);
  const double left = parsed(area->at("data-left"));
  const double width = parsed(area->at("data-width"));
  struct Mark {
    const char* name;
    float hertz;
    const char* label;
  };
  for (const Mark& mark : {Mark{"f2", spectrum.modes.f2, "f2 = 54.8 KHz"},
                           Mark{"f1", spectrum.modes.f1, "f1 = 128.2 KHz"}}) {
    const auto line = findElement(svg, "line", "data-mode", mark.name);
    ASSERT_TRUE(line) << mark.name;
    const double kilohertz = parsed(line->at("data-frequency"));
    EXPECT_EQ(static_cast<float>(kilohertz), static_cast<float>(double(mark.hertz) / 1000));
    EXPECT_NEAR(parsed(line->at("x1")), left + (kilohertz - 5) / 350 * width, 1e-6);
    EXPECT_EQ(line->at("x1"), line->at("x2"));
    EXPECT_NE(svg.find(">" + std::string(mark.label) + "</text>"), std::string::npos);
  }
  // A zoom from 3000 KHz holds neither mode; a mode of 0 Hz (one that does
  // not oscillate) is never marked.
  const ReferenceSpectrum far = referenceSpectrum(3000, 50);
  const std::string farSvg = spectrumSvg(far.table, far.modes, false);
  EXPECT_FALSE(findElement(farSvg, "line", "data-mode", "f2"));
  EXPECT_FALSE(findElement(farSvg, "line", "data-mode", "f1"));
  const std::string unmarked = spectrumSvg(spectrum.table, ModeFrequencies{0, 0}, false);
  EXPECT_FALSE(findElement(unmarked, "line", "data-mode", "f2"));
}

TEST(SpectrumSvg, SameTableSameBytes) {
  const ReferenceSpectrum spectrum = referenceSpectrum(100, 0.1f);
  const std::string first = spectrumSvg(spectrum.table, spectrum.modes, false);
  EXPECT_EQ(spectrumSvg(SpectrumTable(spectrum.table), spectrum.modes, false), first);
  EXPECT_NE(spectrumSvg(spectrum.table, spectrum.modes, true), first);
}

}  // namespace
}  // namespace quellor
