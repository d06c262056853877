// The plots as SVG text. Every coordinate and label comes from plotNumber, so
// no locale can change a byte, and the document is built in one pass in a
// fixed order, so the same table gives the same bytes.
#include "plot/chart_svg.h"

#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "numbers/numerics.h"
#include "plot/axis_ticks.h"
#include "plot/plot_number.h"
#include "timedomain/time_table_computation.h"

namespace quellor {

namespace {

// The document and its plotting area, in SVG units (CSS pixels at scale 1).
constexpr double DocumentWidth = 720;
constexpr double DocumentHeight = 400;
// The margins around the area hold the text. On the left are the value labels, ending at x = 72,
// and the turned title at 22. Below the area's bottom at 336 come the tick labels at 355 and the
// time or frequency title at 378, within the height of 400.
constexpr double AreaLeft = 80;
constexpr double AreaTop = 56;
constexpr double AreaWidth = 610;
constexpr double AreaHeight = 280;
constexpr double AreaBottom = AreaTop + AreaHeight;

constexpr std::string_view FirstCurveColour = "#1f5fbf";
constexpr std::string_view SecondCurveColour = "#d0702a";

// Kept as floats, so a point is the table's own value and is widened to double only for scaling or
// writing.
struct Point {
  float x = 0;
  float y = 0;
};

// The name and units are views and own nothing, so their text must outlive the series; the callers
// here pass string literals.
struct Series {
  std::string_view name;
  std::string_view xUnit;
  std::string_view yUnit;
  std::vector<Point> points;
};

// The finite points of the table's arrays, in their order.
std::vector<Point> finitePoints(std::span<const float> xs, std::span<const float> ys) {
  std::vector<Point> points;
  // Stops at the shorter array. A pair with either half not finite is dropped whole, and the
  // polyline then joins its neighbours with a straight segment.
  for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
    if (std::isfinite(xs[i]) && std::isfinite(ys[i])) points.push_back({xs[i], ys[i]});
  }
  return points;
}

// The leading space lets calls follow a tag name or one another directly. The value is written as
// it stands, without escaping, so it must hold no double quote, ampersand or less-than sign.
std::string attribute(std::string_view name, std::string_view value) {
  std::string text = " ";
  text += name;
  text += "=\"";
  text += value;
  text += '"';
  return text;
}

std::string numberAttribute(std::string_view name, double value) {
  return attribute(name, plotNumber(value));
}

// The axes' ends and the map of data onto the area: svg = scale * data + offset.
struct Frame {
  AxisTicks x;
  AxisTicks y;
  double xScale = 1, xOffset = 0, yScale = -1, yOffset = 0;
};

// Both spans must be non-zero, which axisTicks sees to by taking an empty span as one unit. The y
// scale is negative because SVG's y grows downwards. For y from -20 to 20 the scale is -280 / 40 =
// -7 and the offset 336 - (-20)(-7) = 196, so 20 lands on 196 - 140 = 56, the area's top.
Frame frameFor(const AxisTicks& x, const AxisTicks& y) {
  Frame frame{x, y};
  frame.xScale = AreaWidth / (x.high - x.low);
  frame.xOffset = AreaLeft - x.low * frame.xScale;
  frame.yScale = -AreaHeight / (y.high - y.low);
  frame.yOffset = AreaBottom - y.low * frame.yScale;
  return frame;
}

double svgX(const Frame& frame, double x) { return frame.xScale * x + frame.xOffset; }
double svgY(const Frame& frame, double y) { return frame.yScale * y + frame.yOffset; }

// Here y is the text's baseline, not its top. The text goes in unescaped, and extra must begin
// with a space, as attribute's results do.
void addText(std::string& svg, double x, double y, std::string_view anchor, std::string_view text,
             std::string_view extra = {}) {
  svg += "<text";
  svg += numberAttribute("x", x);
  svg += numberAttribute("y", y);
  svg += attribute("text-anchor", anchor);
  svg += extra;
  svg += '>';
  svg += text;
  svg += "</text>\n";
}

void addLine(std::string& svg, double x1, double y1, double x2, double y2, std::string_view stroke,
             std::string_view extra = {}) {
  svg += "<line";
  svg += numberAttribute("x1", x1);
  svg += numberAttribute("y1", y1);
  svg += numberAttribute("x2", x2);
  svg += numberAttribute("y2", y2);
  svg += attribute("stroke", stroke);
  svg += extra;
  svg += "/>\n";
}

std::string figuresNote(bool isExactCircuitInForce) {
  return isExactCircuitInForce ? "the exact circuit's figures" : "the model's figures";
}

// Leaves the svg element open. The order of calls matters: addAxes must follow, since it opens the
// group that closeDocument closes together with the root.
void openDocument(std::string& svg, std::string_view chart, const std::string& title) {
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\"";
  svg += numberAttribute("width", DocumentWidth);
  svg += numberAttribute("height", DocumentHeight);
  svg +=
      attribute("viewBox", "0 0 " + plotNumber(DocumentWidth) + " " + plotNumber(DocumentHeight));
  svg += attribute("font-family", "sans-serif");
  svg += attribute("font-size", "12");
  svg += attribute("data-chart", chart);
  svg += ">\n";
  svg += "<title>" + title + "</title>\n";
  svg +=
      "<desc>Each polyline's points are the table's values (x,y in the units of its "
      "data-x-unit and data-y-unit), nine significant digits each; its transform maps them "
      "onto the plotting area.</desc>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  addText(svg, AreaLeft, 24, "start", title, " font-size=\"15\"");
}

// The area's frame, the grid at every tick with its label, and the axes'
// titles; the zero line stands out where the value axis crosses zero.
void addAxes(std::string& svg, const Frame& frame, std::string_view xTitle,
             std::string_view yTitle) {
  // This group stays open on return, so curves and mode marks added afterwards become its
  // children, while a legend written earlier stays outside it.
  svg += "<g data-plot-area=\"\"";
  svg += numberAttribute("data-x-low", frame.x.low);
  svg += numberAttribute("data-x-high", frame.x.high);
  svg += numberAttribute("data-y-low", frame.y.low);
  svg += numberAttribute("data-y-high", frame.y.high);
  svg += numberAttribute("data-left", AreaLeft);
  svg += numberAttribute("data-top", AreaTop);
  svg += numberAttribute("data-width", AreaWidth);
  svg += numberAttribute("data-height", AreaHeight);
  svg += ">\n";
  for (const double tick : frame.x.values) {
    const double x = svgX(frame, tick);
    addLine(svg, x, AreaTop, x, AreaBottom, "#e0e0e0");
    addLine(svg, x, AreaBottom, x, AreaBottom + 5, "#000000");
    addText(svg, x, AreaBottom + 19, "middle", plotNumber(tick));
  }
  for (const double tick : frame.y.values) {
    const double y = svgY(frame, tick);
    addLine(svg, AreaLeft, y, AreaLeft + AreaWidth, y, tick == 0 ? "#808080" : "#e0e0e0");
    addLine(svg, AreaLeft - 5, y, AreaLeft, y, "#000000");
    addText(svg, AreaLeft - 8, y + 4, "end", plotNumber(tick));
  }
  // Drawn after the grid, because later SVG elements paint over earlier ones; the black border
  // therefore covers grid lines that fall on the area's edges.
  svg += "<rect";
  svg += numberAttribute("x", AreaLeft);
  svg += numberAttribute("y", AreaTop);
  svg += numberAttribute("width", AreaWidth);
  svg += numberAttribute("height", AreaHeight);
  svg += " fill=\"none\" stroke=\"#000000\"/>\n";
  addText(svg, AreaLeft + AreaWidth / 2, AreaBottom + 42, "middle", xTitle);
  const double yMiddle = AreaTop + AreaHeight / 2;
  // The rotation is about the text's own anchor, (22, 196), so the title turns in place and reads
  // upwards. The 22 in the transform must match the x passed to addText.
  addText(svg, 22, yMiddle, "middle", yTitle,
          " transform=\"rotate(-90 22 " + plotNumber(yMiddle) + ")\"");
}

// The curve in data units; mirrored, the same points drawn upside down about zero.
void addCurve(std::string& svg, const Frame& frame, const Series& series, std::string_view colour,
              bool isMirrored = false) {
  svg += "<polyline";
  svg += attribute("data-series", series.name);
  svg += attribute("data-x-unit", series.xUnit);
  svg += attribute("data-y-unit", series.yUnit);
  svg += " points=\"";
  for (std::size_t i = 0; i < series.points.size(); ++i) {
    if (i > 0) svg += ' ';
    svg += plotNumber(double(series.points[i].x));
    svg += ',';
    svg += plotNumber(double(series.points[i].y));
  }
  svg += '"';
  // The y offset is where data zero falls, so negating the scale alone reflects the curve about
  // the zero line. With scale -7 and offset 196, a value of 10 is drawn at 126 and its mirror at
  // 266.
  const double yScale = isMirrored ? -frame.yScale : frame.yScale;
  // SVG's matrix(a b c d e f) gives x' = a x + c y + e and y' = b x + d y + f. With b and c zero
  // this is the same map as svgX and svgY, which place the ticks.
  svg += attribute("transform", "matrix(" + plotNumber(frame.xScale) + " 0 0 " +
                                    plotNumber(yScale) + " " + plotNumber(frame.xOffset) + " " +
                                    plotNumber(frame.yOffset) + ")");
  svg += attribute("fill", "none");
  svg += attribute("stroke", colour);
  // The x and y scales differ, so without non-scaling-stroke the matrix would stretch the line's
  // width unevenly.
  svg += " stroke-width=\"1.5\" vector-effect=\"non-scaling-stroke\"/>\n";
}

// One entry of the legend above the area's right end, the n-th from the right.
void addLegendEntry(std::string& svg, int n, std::string_view colour, std::string_view text,
                    std::string_view dash = {}) {
  // Entries are 150 units apart. For n = 0 the right end is 690, the sample line runs from 550 to
  // 574 and the text starts at 580; n = 1 lies 150 further left. A longer text would run into the
  // entry on its right.
  const double right = AreaLeft + AreaWidth - 150.0 * n;
  addLine(svg, right - 140, AreaTop - 12, right - 116, AreaTop - 12, colour,
          std::string(" stroke-width=\"2\"") +
              (dash.empty() ? "" : attribute("stroke-dasharray", dash)));
  addText(svg, right - 110, AreaTop - 8, "start", text);
}

// Starts from 0, so an empty curve gives 0.
double largestMagnitude(const std::vector<Point>& points) {
  double largest = 0;
  for (const Point& point : points) largest = std::fmax(largest, std::fabs(double(point.y)));
  return largest;
}

void closeDocument(std::string& svg) { svg += "</g>\n</svg>\n"; }

}  // namespace

std::array<float, TimeTablePoints> runTimes(float firstTimeMicroseconds,
                                            float timeStepMicroseconds) {
  std::array<float, TimeTablePoints> times{};
  float t = firstTimeMicroseconds;
  for (float& time : times) {
    // Stored before stepping, so the first entry is the first time itself. Computing first + i *
    // step instead could round differently and no longer match the run's times.
    time = t;
    t = nextTime(t, timeStepMicroseconds);
  }
  return times;
}

std::string timeChartSvg(const TimeTable& table, TimeChartKind kind, bool isExactCircuitInForce) {
  const bool isVind = kind == TimeChartKind::Vind;
  const std::array<float, TimeTablePoints> times =
      isVind ? runTimes(table.vindFirstTime, table.vindTimeStep)
             : runTimes(table.vc2FirstTime, table.vc2TimeStep);
  std::vector<Series> curves;
  // The drawing code below relies on this order: index 0 is the envelope and index 1 is Vind.
  if (isVind) {
    curves.push_back({"envelope", "usec", "KV", finitePoints(times, table.envelope)});
    curves.push_back({"vind", "usec", "KV", finitePoints(times, table.vind)});
  } else {
    curves.push_back({"vc2", "usec", "KV", finitePoints(times, table.vc2)});
  }
  // The value axis is symmetric about zero, as the swings of the voltage are.
  double peak = 0;
  for (const Series& curve : curves) peak = std::fmax(peak, largestMagnitude(curve.points));
  // The time axis spans the whole run, even where values that are not finite were left out of the
  // curves.
  const Frame frame = frameFor(axisTicks(double(times.front()), double(times.back()), false),
                               axisTicks(-peak, peak, true));

  const std::string title =
      std::string(isVind ? "Vind(t) and its envelope R(t)" : "VC2(t), the voltage across C2") +
      ": " + figuresNote(isExactCircuitInForce);
  std::string svg;
  openDocument(svg, isVind ? "vind" : "vc2", title);
  if (isVind) {
    addLegendEntry(svg, 1, FirstCurveColour, "Vind(t)");
    addLegendEntry(svg, 0, SecondCurveColour, "R(t) and -R(t)");
  } else {
    addLegendEntry(svg, 0, FirstCurveColour, "VC2(t)");
  }
  addAxes(svg, frame, "t (usec)", isVind ? "Vind, R(t) (KV)" : "VC2 (KV)");
  if (isVind) {
    // The envelope and its mirror go first so that Vind is painted on top of them.
    addCurve(svg, frame, curves[0], SecondCurveColour);
    // The copy keeps the positive R(t) points; the flip is in the transform alone, so a reader of
    // the points still gets the table's values.
    Series mirror = curves[0];
    mirror.name = "envelope-mirror";
    addCurve(svg, frame, mirror, SecondCurveColour, true);
    addCurve(svg, frame, curves[1], FirstCurveColour);
  } else {
    addCurve(svg, frame, curves[0], FirstCurveColour);
  }
  closeDocument(svg);
  return svg;
}

std::string spectrumSvg(const SpectrumTable& spectrum, const ModeFrequencies& modes,
                        bool isExactCircuitInForce) {
  const Series curve{"spectrum", "KHz", "uV/sqrt(Hz)",
                     finitePoints(spectrum.frequency, spectrum.magnitude)};
  // The first and last finite points serve as the axis' ends, which relies on the table's
  // frequencies rising. With no points both are 0, and axisTicks makes the axis one unit long.
  const double low = curve.points.empty() ? 0 : double(curve.points.front().x);
  const double high = curve.points.empty() ? 0 : double(curve.points.back().x);
  const Frame frame =
      frameFor(axisTicks(low, high, false), axisTicks(0, largestMagnitude(curve.points), true));

  std::string svg;
  openDocument(svg, "spectrum",
               "The Fourier spectrum of Vind: " + figuresNote(isExactCircuitInForce));
  addLegendEntry(svg, 1, FirstCurveColour, "|Vind(f)|");
  addLegendEntry(svg, 0, "#808080", "mode peaks f2, f1", "4 3");
  addAxes(svg, frame, "f (KHz)", "Magnitude (\u00b5V/\u221aHz)");
  // The modes as the screen names them: f2 the lower, f1 the higher.
  const std::pair<std::string_view, float> marks[] = {{"f2", modes.f2}, {"f1", modes.f1}};
  for (const auto& [name, hertz] : marks) {
    // The axis' ends came from floats, so the mode is rounded to a float before it is compared
    // with them.
    const double kilohertz = double(roundToFloat(double(hertz) / 1000.0));
    // Written as a negated test so that a NaN frequency is skipped along with zero and negative
    // ones.
    if (!(hertz > 0) || kilohertz < frame.x.low || kilohertz > frame.x.high) continue;
    const double x = svgX(frame, kilohertz);
    addLine(svg, x, AreaTop, x, AreaBottom, "#808080",
            attribute("stroke-dasharray", "4 3") + attribute("data-mode", name) +
                numberAttribute("data-frequency", kilohertz));
    // The label is rounded to one decimal: 123.456 becomes 1234.56, then 1235, then 123.5. The
    // data-frequency attribute keeps the fuller value.
    addText(svg, x + 4, AreaTop + 14, "start",
            std::string(name) + " = " + plotNumber(std::nearbyint(kilohertz * 10) / 10) + " KHz");
  }
  addCurve(svg, frame, curve, FirstCurveColour);
  closeDocument(svg);
  return svg;
}

std::string computedChartsSvg(const TimeTable& table, const SpectrumTable& spectrum,
                              const ModeFrequencies& modes, bool isExactCircuitInForce) {
  std::vector<std::string> charts;
  if (table.usefulPeak != 0) {
    charts.push_back(timeChartSvg(table, TimeChartKind::Vind, isExactCircuitInForce));
  }
  if (spectrum.spectrumMax != 0) {
    charts.push_back(spectrumSvg(spectrum, modes, isExactCircuitInForce));
  }
  if (table.vc2Peak != 0) {
    charts.push_back(timeChartSvg(table, TimeChartKind::Vc2, isExactCircuitInForce));
  }
  // An empty string, not an empty document, tells the caller that there is nothing to draw.
  if (charts.empty()) return {};
  // Each chart inside a group moved down by the height of those above it: a
  // nested <svg> takes its place from its parent's coordinates.
  const double height = DocumentHeight * double(charts.size());
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"";
  svg += numberAttribute("width", DocumentWidth);
  svg += numberAttribute("height", height);
  svg += attribute("viewBox", "0 0 " + plotNumber(DocumentWidth) + " " + plotNumber(height));
  svg += ">\n";
  for (std::size_t i = 0; i < charts.size(); ++i) {
    // Each chart is 400 units high, so the third (i = 2) moves down by 800 and three charts fill a
    // height of 1200 without overlapping.
    svg += "<g transform=\"translate(0 " + plotNumber(DocumentHeight * double(i)) + ")\">\n";
    svg += charts[i];
    svg += "</g>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace quellor
