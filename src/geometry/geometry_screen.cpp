// The geometry screen: rows 1 to 16 for the drawing and the entries' cells,
// rows 17 to 19 for the figures, rows 20 to 24 for the dialogs.
#include "geometry/geometry_screen.h"

#include <array>
#include <string>

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/number_output.h"
#include "geometry/geometry_entry_dialog.h"
#include "geometry/geometry_figures.h"
#include "numbers/numerics.h"
#include "params/entry_dialog.h"

namespace quellor {

namespace {

using Id = GeometryEntryId;

// Rows 3 to 16: the drawing in columns 1 to 30, the labels from column 32; the
// entry dialog prints each value in column 64 of its label's row.
constexpr std::array<std::string_view, 14> DrawingRows{{
    "     .--.             .--.      Topload",
    "    (    )===========(    )     Toroid major diameter, Dt",
    "     `--'    |   |    `--'      Toroid minor diameter, dt",
    "             |   |              Sphere diameter, Ds",
    "             |   |              Secondary diameter, D",
    "             |   |              Turn-to-turn spacing, s",
    "             |   |              Number of turns, n",
    "             |   |              Wire diameter, dw",
    "             |___|              Base above the primary, hb",
    "   o  o  o  o     o  o  o  o    Primary first turn radius, Rp",
    "                                Primary turn spacing, pp",
    "                                Primary conductor, dp",
    "                                Primary turns, Np",
    "                                Primary rise angle, ap",
}};

void showDrawing(Console& console) {
  console.clearScreen();
  console.writeLine("   C O I L   G E O M E T R Y  -  -  L1, L2, C2 AND M");
  console.writeLine("");
  for (const std::string_view row : DrawingRows) console.writeLine(row);
}

// The secondary's sizes start from the resonator rows in force.
void startFromResonatorRows(GeometryEntries& entries, const ParameterTable& parameters) {
  for (const Id id : {Id::D, Id::s, Id::n, Id::dw}) {
    entries[id] = static_cast<double>(parameters.row(geometryEntry(id).parameterRow).currentValue);
  }
}

void enterTopload(const EntryContext& context, GeometryEntries& entries) {
  const char kind = askToploadKind(context.console, entries);
  if (kind == 'S') {
    enterGeometryValue(context, entries, Id::Ds);
  } else if (kind == 'T') {
    enterGeometryValue(context, entries, Id::Dt);
    enterGeometryValue(context, entries, Id::dt);
  }
}

void enterAll(Console& console, const GeometryParts& design) {
  const EntryContext context{console, design.parameters, design.ShowPresentValue};
  GeometryEntries& entries = design.geometry;
  startFromResonatorRows(entries, design.parameters);
  for (const Id id :
       {Id::D, Id::s, Id::n, Id::dw, Id::hb, Id::Rp, Id::pp, Id::dp, Id::Np, Id::ap}) {
    enterGeometryValue(context, entries, id);
  }
  enterTopload(context, entries);
  entries.isPartOfDesign = true;
}

// The values Y writes, each in its row's unit as a stored float.
std::array<RowValue, 8> rowValuesOf(const GeometryFigures& figures,
                                    const GeometryEntries& entries) {
  return {{{Row::L1, roundToFloat(figures.L1henries * 1e6)},
           {Row::M, roundToFloat(figures.Mhenries * 1e6)},
           {Row::L2, roundToFloat(figures.L2henries * 1e3)},
           {Row::C2, roundToFloat(figures.C2farads * 1e12)},
           {Row::D, roundToFloat(entries[Id::D])},
           {Row::s, roundToFloat(entries[Id::s])},
           {Row::n, roundToFloat(entries[Id::n])},
           {Row::dw, roundToFloat(entries[Id::dw])}}};
}

void showFigures(Console& console, const GeometryFigures& figures) {
  clearRows(console, 20, 23);
  blankRow(console, 24);
  console.moveTo(17, 1);
  writeUsing(console, "L1 ####.## uH    M ####.## uH    L2 ####.### mH    k .####",
             {roundToFloat(figures.L1henries * 1e6), roundToFloat(figures.Mhenries * 1e6),
              roundToFloat(figures.L2henries * 1e3), roundToFloat(figures.k)},
             true);
  writeUsing(console,
             "C2 ####.## pF bare  ####.## pF with topload   Fop ####.# KHz  Fos ####.# KHz",
             {roundToFloat(figures.C2selfFarads * 1e12), roundToFloat(figures.C2farads * 1e12),
              roundToFloat(figures.FopHertz / 1e3), roundToFloat(figures.FosHertz / 1e3)},
             true);
  if (figures.tuningTurns > 0) {
    writeUsing(console, "Primary tap for Fop = Fos at ###.## turns",
               {roundToFloat(figures.tuningTurns)}, true);
  } else {
    console.writeLine("Primary tap for Fop = Fos: beyond the primary's last turn");
  }
}

}  // namespace

ScreenId showGeometryScreen(Console& console, const GeometryParts& design) {
  showDrawing(console);
  enterAll(console, design);
  const double C1farads = static_cast<double>(design.parameters.row(Row::C1).currentValue) * 1e-6;
  const GeometryFigures figures = computeGeometryFigures(coilGeometryOf(design.geometry), C1farads);
  showFigures(console, figures);
  const std::array<RowValue, 8> values = rowValuesOf(figures, design.geometry);
  for (;;) {
    clearRows(console, 20, 21);
    console.moveTo(20, 1);
    const std::string answer =
        firstCapital(console.readLine("Put them in the design and use these values (Y/N) [N]"));
    if (answer.empty() || answer == "N") {
      clearRows(console, 20, 23);
      blankRow(console, 24);
      return ScreenId::AnalysisMenu;
    }
    if (answer != "Y") continue;
    clearRows(console, 22, 23);
    if (explainOutOfRange(console, design.parameters, values)) continue;
    writeRowValues(design.parameters, values);
    return ScreenId::MasterOscillatorWithBanner;
  }
}

}  // namespace quellor
