// The geometry screen: rows 1 to 16 for the drawing and the entries' cells
// (row 1 beside the title for the primary capacitance), rows 17 to 19 for the
// figures or the reason a coil cannot be built, rows 20 to 24 for the dialogs.
#include "geometry/geometry_screen.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/number_output.h"
#include "geometry/geometry_entry_dialog.h"
#include "geometry/geometry_figures.h"
#include "geometry/geometry_validity.h"
#include "numbers/numerics.h"
#include "numbers/units.h"
#include "params/entry_dialog.h"

namespace quellor {

namespace {

using Id = GeometryEntryId;

// Row 1 the title and the primary capacitance; rows 2 to 16 the drawing in
// columns 1 to 30 and the labels from column 32. The entry dialog prints each
// value in column 64 of its label's row.
constexpr std::string_view TitleRow = "   C O I L   G E O M E T R Y    Primary capacitance, C1";
constexpr std::array<std::string_view, 15> DrawingRows{{
    "     .--.             .--.      Topload",
    "    (    )===========(    )     Toroid major diameter, Dt",
    "     `--'    |   |    `--'      Toroid minor diameter, dt",
    "             |   |              Sphere diameter, Ds",
    "             |   |              Secondary diameter, D",
    "             |   |              Pitch (centre to centre), s",
    "             |   |              Number of turns, n",
    "             |   |              Wire diameter, dw",
    "             |___|              Base above the primary, hb",
    "   o  o  o  o     o  o  o  o    Base above the ground, hg",
    "  ////////////////////////////  Primary first turn radius, Rp",
    "                                Primary turn pitch, pp",
    "                                Primary conductor, dp",
    "                                Primary turns, Np",
    "                                Primary rise angle, ap",
}};

void showDrawing(Console& console) {
  console.clearScreen();
  console.writeLine(TitleRow);
  for (const std::string_view row : DrawingRows) console.writeLine(row);
}

// The winding's height, turns times pitch, beside the drawing of the winding:
// what a builder measures on the former, and the check that the pitch was
// not typed as the gap between turns.
void showWindingHeight(Console& console, const GeometryEntries& entries) {
  console.moveTo(8, 20);
  writeUsing(console, "H ###.## in", {roundToFloat(windingHeightInches(entries))}, false);
}

// The design rows the screen reads, in the order of designRowsSeen.
constexpr std::array<std::int16_t, 5> DesignRowsRead{Row::C1, Row::D, Row::s, Row::n, Row::dw};

double& entryOfRow(GeometryEntries& entries, std::int16_t row) {
  switch (row) {
    case Row::D:
      return entries[Id::D];
    case Row::s:
      return entries[Id::s];
    case Row::n:
      return entries[Id::n];
    case Row::dw:
      return entries[Id::dw];
    default:
      return entries.C1microfarads;
  }
}

// Each entry starts from G's own last answer, unless its design row has been
// changed since G last saw it (in the analysis, or by a load): then from the
// row. The first G takes every row; a geometry loaded with its section keeps
// its sizes, and takes C1, which the section does not hold, from the design.
void startFromDesignRows(GeometryEntries& entries, const ParameterTable& parameters) {
  for (std::size_t i = 0; i < DesignRowsRead.size(); ++i) {
    const float rowValue = parameters.row(DesignRowsRead[i]).currentValue;
    const std::optional<float>& seen = entries.designRowsSeen[i];
    const bool isC1 = DesignRowsRead[i] == Row::C1;
    const bool isTaken = seen ? *seen != rowValue : (isC1 || !entries.isPartOfDesign);
    if (isTaken) entryOfRow(entries, DesignRowsRead[i]) = static_cast<double>(rowValue);
  }
}

void rememberDesignRows(GeometryEntries& entries, const ParameterTable& parameters) {
  for (std::size_t i = 0; i < DesignRowsRead.size(); ++i) {
    entries.designRowsSeen[i] = parameters.row(DesignRowsRead[i]).currentValue;
  }
}

// The winding's and the primary's sizes in the order they are asked; the
// topload's follow its kind.
constexpr std::array<Id, 11> SizesInOrder{Id::D,  Id::s,  Id::n,  Id::dw, Id::hb, Id::hg,
                                          Id::Rp, Id::pp, Id::dp, Id::Np, Id::ap};

void showEntry(Console& console, const GeometryEntry& entry, double value) {
  console.moveTo(entry.screenRow, entry.screenColumn);
  writeUsing(console, entry.mask, {roundToFloat(value)}, false);
}

// A geometry already part of the design is shown whole before its entries are
// asked again: the builder sees the coil of the last G, or of the file loaded.
void showEntriesInForce(Console& console, const GeometryEntries& entries) {
  for (const Id id : SizesInOrder) showEntry(console, geometryEntry(id), entries[id]);
  if (entries.isStrapPrimary()) showPrimaryConductor(console, entries);
  console.moveTo(ToploadKindRow, 64);
  console.write(toploadWord(entries.toploadLetter));
  if (entries.toploadLetter == 'S') showEntry(console, geometryEntry(Id::Ds), entries[Id::Ds]);
  if (entries.toploadLetter == 'T') {
    showEntry(console, geometryEntry(Id::Dt), entries[Id::Dt]);
    showEntry(console, geometryEntry(Id::dt), entries[Id::dt]);
  }
  showEntry(console, primaryCapacitanceEntry(), entries.C1microfarads);
  showWindingHeight(console, entries);
}

// Asks just for the sizes the chosen kind has: one diameter for a sphere, two for a toroid, none
// without a topload. The sizes of the kinds not chosen stay as stored.
void enterTopload(const EntryContext& context, GeometryEntries& entries) {
  const char kind = askToploadKind(context.console, entries);
  if (kind == 'S') {
    enterGeometryValue(context, entries, Id::Ds);
  } else if (kind == 'T') {
    enterGeometryValue(context, entries, Id::Dt);
    enterGeometryValue(context, entries, Id::dt);
  }
}

// Every entry in its order. The first time round each starts from the value
// in force; when a coil was refused, from what was typed, shown as the present
// value so that only what collides need be typed again.
void enterAll(Console& console, const GeometryParts& design, bool isAgain) {
  const EntryContext context{console, design.parameters, design.ShowPresentValue || isAgain};
  GeometryEntries& entries = design.geometry;
  if (!isAgain) {
    startFromDesignRows(entries, design.parameters);
    if (entries.isPartOfDesign) showEntriesInForce(console, entries);
  }
  for (const Id id : SizesInOrder) {
    if (id == Id::dp) {
      enterPrimaryConductor(context, entries);
      continue;
    }
    enterGeometryValue(context, entries, id);
    if (id == Id::s || id == Id::n) showWindingHeight(console, entries);
  }
  enterTopload(context, entries);
  const GeometryEntry& C1 = primaryCapacitanceEntry();
  enterGeometryValue(context, C1, entryLimits(C1, design.parameters, entries),
                     entries.C1microfarads);
}

// What collides, where the figures would stand (rows 17 to 19): the first two
// faults named, then a key to enter the sizes again.
// True when the sizes are to be entered again, false when G is to be left.
bool refuseUnbuildableCoil(Console& console, const std::vector<std::string_view>& faults) {
  clearRows(console, 17, 23);
  blankRow(console, 24);
  console.moveTo(17, 1);
  console.writeLine("This coil cannot be built as entered:");
  for (std::size_t i = 0; i < faults.size() && i < 2; ++i) {
    console.write("  ");
    console.write(faults[i]);
    const bool isLast = i + 1 == faults.size();
    console.writeLine(isLast ? "." : i == 1 ? "; and more." : ";");
  }
  console.moveTo(20, 1);
  // N leaves G with the design as it was: a G pressed by mistake over a
  // design whose coil cannot be built need not be typed through.
  // Enter, or any answer but N, changes the sizes (C for change).
  const bool isLeaving =
      answerLetter(console.readLine("Press ENTER and change the sizes, or N to leave G"), "C") ==
      'N';
  clearRows(console, 17, 19);
  return !isLeaving;
}

// The coil's figures once it can be built: asked until every part clears the
// others and the ground and the figures are sound; nothing when the builder
// leaves G at a refusal.
std::optional<GeometryFigures> enterBuildableCoil(Console& console, const GeometryParts& design) {
  GeometryEntries& entries = design.geometry;
  for (bool isAgain = false;; isAgain = true) {
    enterAll(console, design, isAgain);
    const CoilGeometry geometry = coilGeometryOf(entries);
    std::vector<std::string_view> faults;
    for (const BuildFault fault : geometryThatCannotBeBuilt(geometry)) {
      faults.push_back(buildFaultText(fault));
    }
    if (faults.empty()) {
      const GeometryFigures figures =
          computeGeometryFigures(geometry, entries.C1microfarads * faradsPerMicrofarad);
      if (areFiguresSound(figures, geometry.primary.turns)) {
        entries.isPartOfDesign = true;
        return figures;
      }
      faults.push_back("its figures are not finite, or k is not below 1");
    }
    if (!refuseUnbuildableCoil(console, faults)) return std::nullopt;
  }
}

// The values Y or T writes, each in its row's unit as a stored float.
std::array<RowValue, 10> rowValuesOf(const GeometryFigures& figures,
                                     const GeometryEntries& entries) {
  return {{{Row::C1, roundToFloat(entries.C1microfarads)},
           {Row::L1, roundToFloat(figures.L1henries * microhenriesPerHenry)},
           {Row::M, roundToFloat(figures.Mhenries * microhenriesPerHenry)},
           {Row::L2, roundToFloat(figures.L2henries * millihenriesPerHenry)},
           {Row::C2, roundToFloat(figures.C2farads * picofaradsPerFaradExactly)},
           {Row::D, roundToFloat(entries[Id::D])},
           {Row::s, roundToFloat(entries[Id::s])},
           {Row::n, roundToFloat(entries[Id::n])},
           {Row::dw, roundToFloat(entries[Id::dw])},
           // The resonator is driven at the secondary's own frequency.
           {Row::F, roundToFloat(figures.FosHertz / hertzPerKilohertz)}}};
}

// The figures with the primary tapped at the turn that tunes it to Fos: L1,
// M and k of the turns up to the tap, the secondary's figures unchanged.
GeometryFigures tunedFigures(const GeometryEntries& entries, double C1farads,
                             const GeometryFigures& asEntered) {
  CoilGeometry tapped = coilGeometryOf(entries);
  tapped.primary.turns = asEntered.tuningTurns;
  return computeGeometryFigures(tapped, C1farads);
}

// One figure in a field of four whole digits and the given decimals, then its
// unit. A figure too big for the field (a coil of a few turns resonates far
// above 10 MHz, a hundred-turn primary passes 10 mH) is shown in the unit a
// thousand times larger, so that the row keeps its width and never runs on
// into the next one.
void writeFigure(Console& console, std::string_view field, double value, std::string_view unit,
                 std::string_view largerUnit) {
  const std::size_t point = field.find('.');
  const double halfLastDigit = 0.5 * std::pow(10.0, -static_cast<double>(field.size() - point - 1));
  const bool isTooBig =
      std::fabs(value) >= std::pow(10.0, static_cast<double>(point)) - halfLastDigit;
  writeUsing(console, field, {roundToFloat(isTooBig ? value / 1000 : value)}, false);
  console.write(isTooBig ? largerUnit : unit);
}

void showFigures(Console& console, const GeometryFigures& figures) {
  clearRows(console, 20, 23);
  blankRow(console, 24);
  console.moveTo(17, 1);
  console.write("L1 ");
  writeFigure(console, "####.##", figures.L1henries * microhenriesPerHenry, " uH", " mH");
  console.write("    M ");
  writeFigure(console, "####.##", figures.Mhenries * microhenriesPerHenry, " uH", " mH");
  console.write("    L2 ");
  writeFigure(console, "####.###", figures.L2henries * millihenriesPerHenry, " mH", " H ");
  writeUsing(console, "    k .####", {roundToFloat(figures.k)}, true);
  console.write("C2 ");
  writeFigure(console, "####.##", figures.C2selfFarads * picofaradsPerFaradExactly, " pF", " nF");
  console.write(" bare  ");
  writeFigure(console, "####.##", figures.C2farads * picofaradsPerFaradExactly, " pF", " nF");
  console.write(" with topload   Fop ");
  writeFigure(console, "####.#", figures.FopHertz / hertzPerKilohertz, " KHz", " MHz");
  console.write("  Fos ");
  writeFigure(console, "####.#", figures.FosHertz / hertzPerKilohertz, " KHz", " MHz");
  console.newLine();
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
  const std::optional<GeometryFigures> buildable = enterBuildableCoil(console, design);
  GeometryEntries& entries = design.geometry;
  if (!buildable) {
    clearRows(console, 20, 23);
    blankRow(console, 24);
    return ScreenId::AnalysisMenu;
  }
  const GeometryFigures& figures = *buildable;
  const double C1farads = entries.C1microfarads * faradsPerMicrofarad;
  showFigures(console, figures);
  for (;;) {
    clearRows(console, 20, 21);
    console.moveTo(20, 1);
    const char answer = answerLetter(
        console.readLine(
            "Put them in the design (Y as entered, T tapped for Fop = Fos, N not) [N]"),
        "N");
    if (answer == 'N') {
      clearRows(console, 20, 23);
      blankRow(console, 24);
      rememberDesignRows(entries, design.parameters);
      return ScreenId::AnalysisMenu;
    }
    if (answer != 'Y' && answer != 'T') continue;
    clearRows(console, 22, 23);
    if (answer == 'T' && !(figures.tuningTurns > 0)) {
      console.moveTo(22, 1);
      console.writeLine("No tap tunes it: the whole primary is too small to come down to Fos.");
      continue;
    }
    const GeometryFigures used = answer == 'T' ? tunedFigures(entries, C1farads, figures) : figures;
    const std::array<RowValue, 10> values = rowValuesOf(used, entries);
    if (explainOutOfRange(console, design.parameters, values)) continue;
    writeRowValues(design.parameters, values);
    rememberDesignRows(entries, design.parameters);
    return ScreenId::MasterOscillatorWithValuesKnown;
  }
}

}  // namespace quellor
