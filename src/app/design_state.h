// The one record of a run. Each subsystem owns the fields it writes; numeric
// fields start at 0 and texts empty unless given a start-up value here.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/geometry_entries.h"
#include "oscillator/oscillator_records.h"
#include "params/parameter_table.h"
#include "resonator/resonator_figures.h"
#include "spectrum/spectrum_answers.h"
#include "spectrum/spectrum_table.h"
#include "supply/supply_entries.h"
#include "timedomain/time_table.h"
#include "valuesfile/values_file_text.h"

namespace quellor {

struct DesignState {
  std::string titleLine = "Quellor Program - QUELLOR - Version 1.0 (2/20/89)";
  std::string valuesFileName;
  std::string defaultValuesFileName{DefaultValuesFileName};

  ParameterTable parameters;
  // While on, the entry dialog shows the present value before asking.
  bool ShowPresentValue = false;

  // The figures, the characteristic polynomial, its roots and the transient
  // solution of the design last analysed.
  MasterOscillatorAnalysis oscillator;
  // While on (A at the analysis menu, or --exact), every chart, the search,
  // V(Ts), the resonator's drive and the saved report use the exact solution
  // of the same circuit in place of the model.
  bool isExactCircuitInForce = false;
  // While on (--svg), each save also writes the charts computed beside the
  // values file, as NAME.SVG.
  bool isChartSvgSaved = false;

  TimeTable timeTable;
  float chartTimeStep = 0;          // usec per point of the last time chart
  std::int16_t chartStartTime = 0;  // usec, for the time labels

  // Remembered answers: Enter alone at these prompts takes the last accepted one.
  std::string sparkSearchAnswer = "N";
  std::string vindRangeLetter = "B";
  std::string zoomStartText = "5";  // shared by the Vind(t) and VC2(t) zooms
  std::string zoomStepLetter = "A";
  std::string vc2RangeLetter = "B";
  SpectrumAnswers spectrumAnswers;  // range "A", zoom start "5", zoom step "F"
  std::string driveVoltageLetter = "V";
  std::string resonatorKindLetter = "1";

  SpectrumTable spectrum;
  // The glyph the last spectrum bar cell showed; it carries from cell to cell
  // and from chart to chart for the whole run.
  std::string barGlyph;

  ResonatorFigures resonator;

  // The coil's dimensions as the geometry screen last took them.
  GeometryEntries geometry = typicalSmallCoil();

  // The transformer, gap and bank as the supply screen last took them.
  SupplyEntries supply = typicalNeonSupply();
};

}  // namespace quellor
