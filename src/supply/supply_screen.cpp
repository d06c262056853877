// The supply screen: rows 3 to 16 for the entries (labels from column 1,
// values in column 30) and the figures they give (from column 47), rows 17 to
// 19 for the bank's energy, its bleed resistors and the spark, rows 20 to 24
// for the dialogs.
#include "supply/supply_screen.h"

#include <array>
#include <string>

#include "console/console.h"
#include "console/letter_answer.h"
#include "console/number_output.h"
#include "numbers/numerics.h"
#include "numbers/units.h"
#include "resonator/energy_limit.h"
#include "supply/supply_entry_dialog.h"

namespace quellor {

namespace {

using Id = SupplyEntryId;

// Also the limit of the left half: blankCell() stops just short of this column, so emptying an
// entry's cell leaves the figure on the same row standing.
constexpr std::int16_t FigureColumn = 47;

// The labels of the letter questions; the entries bring their own.
struct LetterLabel {
  std::int16_t row;
  std::string_view label;
};
// These rows must agree with the row numbers given to askSupplyLetter() and showSupplyWord()
// further down, or a letter's word would land beside another label.
constexpr std::array<LetterLabel, 3> LetterLabels{{
    {3, "Transformer"},
    {9, "Spark gap"},
    {10, "Synchronous rotary gap"},
}};

// Clears the whole screen, so it has to run before anything else is printed.
void showLabels(Console& console) {
  console.clearScreen();
  console.writeLine("   S U P P L Y  -  -  C1, V0 AND BPS FROM THE TRANSFORMER, GAP AND BANK");
  for (const LetterLabel& letter : LetterLabels) {
    console.moveTo(letter.row, 1);
    console.write(letter.label);
  }
  for (std::size_t i = 0; i < SupplyEntryCount; ++i) {
    const SupplyEntry& entry = supplyEntry(static_cast<Id>(i));
    console.moveTo(entry.screenRow, 1);
    console.write(entry.label);
  }
}

// A figure's place on the right, columns 47 to 80, blanked; the cursor is
// left at its start.
void blankFigure(Console& console, std::int16_t row) {
  console.moveTo(row, FigureColumn);
  // 81 - 47 = 34 blanks, which end exactly in column 80.
  console.write(BlankLine.substr(0, 81 - FigureColumn));
  console.moveTo(row, FigureColumn);
}

// One figure on the right: its label, then a mask whose number stands in
// column 67.
void showFigure(Console& console, std::int16_t row, std::string_view maskWithLabel, double value) {
  // The whole width goes first because a row can hold a longer text from an earlier answer. Each
  // label is padded to 20 characters, which puts the mask's first place in column 47 + 20 = 67.
  blankFigure(console, row);
  writeUsing(console, maskWithLabel, {roundToFloat(value)}, false);
}

void blankCell(Console& console, std::int16_t row) {
  console.moveTo(row, SupplyCellColumn);
  console.write(BlankLine.substr(0, FigureColumn - SupplyCellColumn));
}

// The figures arrive in SI units and are scaled here only for display. A 15000 V, 0.06 A
// transformer on 60 Hz shows 21.21 KV, 250.00 kohms, 10.61 nF, 15.92 nF and 900 VA.
void showTransformerFigures(Console& console, const SupplyFigures& figures) {
  const TransformerFigures& t = figures.transformer;
  showFigure(console, 4, "V0 = √2 Vout, peak  #####.## KV", t.V0volts / voltsPerKilovolt);
  showFigure(console, 5, "Z = Vout / Iout     #####.## kohms", t.impedanceOhms / ohmsPerKilohm);
  showFigure(console, 6, "Resonant 1/(2πfZ)   #####.## nF", t.resonantFarads * nanofaradsPerFarad);
  showFigure(console, 7, "Static gap 1.5 x    #####.## nF", t.staticGapFarads * nanofaradsPerFarad);
  showFigure(console, 8, "Power Vout x Iout   ######## VA", t.powerVoltAmperes);
}

// The label is chosen by the gap letter but the number comes from `figures`, so both arguments
// must belong to the same state of the entries.
void showGapFigures(Console& console, const SupplyEntries& entries, const SupplyFigures& figures) {
  showFigure(
      console, 9,
      entries.gapLetter == 'R' ? "Breaks/sec rpm E/60 #####.##" : "Breaks/sec, 2 f     #####.##",
      figures.breaksPerSecond);
  // Zero poles means there is no synchronous speed to report. The row is then blanked, since an
  // earlier supply may have left a count there. By synchronousPoles(), 1800 rpm on 60 Hz gives 4.
  if (figures.synchronousPoles > 0) {
    showFigure(console, 10, "Motor poles 120f/rpm########", figures.synchronousPoles);
  } else {
    blankFigure(console, 10);
  }
}

// The rating over V0 is usually above the margin asked, because capacitors in series are rounded
// up. With V0 at 21.21 KV, a margin of 2 and 2 KV capacitors, 21.2 becomes 22 in series, rated 44
// KV, or 2.07 times V0.
void showBankFigures(Console& console, const SupplyFigures& figures) {
  const BankFigures& bank = figures.bank;
  showFigure(console, 11, "Bank, in series     ########", bank.inSeries);
  showFigure(console, 12, "Strings in parallel ########", bank.strings);
  showFigure(console, 13, "Capacitors in all   ########", bank.capacitors);
  showFigure(console, 14, "C1 of the bank      ##.##### uF",
             bank.totalFarads / faradsPerMicrofarad);
  showFigure(console, 15, "Bank rated          #####.## KV", bank.ratingVolts / voltsPerKilovolt);
  showFigure(console, 16, "Rating over V0      #####.##", bank.ratingOverV0);
}

void showEnergyAndSpark(Console& console, const SupplyFigures& figures, float C2picofarads) {
  clearRows(console, 17, 19);
  console.moveTo(17, 1);
  writeUsing(console, "Energy 1/2 C1 V0^2 ####.### J a break, ######.# W at the break rate",
             {roundToFloat(figures.energyJoules), roundToFloat(figures.breakWatts)}, true);
  // The time is 0 when a capacitor's share is already 50 V or less. For 0.15 uF at a share of 964
  // V, bleedResistor() gives 0.093 W and 1.5 s × ln(964 / 50), about 4.4 s.
  writeUsing(console, "Bleed 10 Mohm across each capacitor: ###.### W, to 50 V in ######.# s",
             {roundToFloat(figures.bleed.watts), roundToFloat(figures.bleed.secondsToSafe)}, true);
  // The top cannot be charged past the voltage at which C2 would hold the
  // whole energy of a break.
  const double limitVolts = energyLimitedVoltage(
      figures.energyJoules, static_cast<double>(C2picofarads) / picofaradsPerFaradExactly);
  // C2 is the design's own value, not a supply entry; it is printed in pF but enters the formula
  // in farads. With 3 J a break and 24 pF, √(2 × 3 / 24e-12) is 500000 V, shown as 500 KV.
  writeUsing(console, "Spark 1.7 √P ####.# inches   Top limit √(2W/C2), C2 ####.# pF: ######.# KV",
             {roundToFloat(figures.sparkInches), C2picofarads,
              roundToFloat(limitVolts / voltsPerKilovolt)},
             false);
}

// Words instead of a number, so this bypasses showFigure() and writes where blankFigure() leaves
// the cursor. It shares row 3 with the transformer's word and must be repeated whenever that
// letter is answered.
void showCurrentLimit(Console& console, char transformerLetter) {
  blankFigure(console, 3);
  console.write(isCurrentLimited(transformerLetter) ? "Current-limited"
                                                    : "Not current-limited: ballast it");
}

// A supply already part of the design is shown whole before its entries are
// asked again, as G shows its coil: the builder sees what Enter keeps.
void showSupplyInForce(Console& console, const SupplyEntries& entries) {
  // Nothing is asked or changed here, so one calculation serves all the groups. Rows 17 to 19 stay
  // empty until the entries have been gone through again.
  const SupplyFigures figures = supplyFigures(entries);
  showSupplyWord(console, 3, transformerWord(entries.transformerLetter));
  showCurrentLimit(console, entries.transformerLetter);
  for (const Id id : {Id::Vout, Id::Iout, Id::f}) showSupplyValue(console, id, entries[id]);
  showTransformerFigures(console, figures);
  showSupplyWord(console, 9, gapWord(entries.gapLetter));
  // For a static gap these three cells are left as showLabels() cleared them; the rotary values
  // stay in the entries all the same.
  if (entries.gapLetter == 'R') {
    showSupplyWord(console, 10, synchronousWord(entries.synchronousLetter));
    for (const Id id : {Id::rpm, Id::E}) showSupplyValue(console, id, entries[id]);
  }
  showGapFigures(console, entries, figures);
  for (const Id id : {Id::Ccap, Id::Vcap, Id::margin, Id::C1want}) {
    showSupplyValue(console, id, entries[id]);
  }
  showBankFigures(console, figures);
}

void enterTransformer(const EntryContext& context, SupplyEntries& entries) {
  Console& console = context.console;
  askSupplyLetter(console,
                  {"Transformer: Neon sign, Oil burner, Microwave oven or Pole (N/O/M/P)", "NOMP",
                   3, transformerWord},
                  entries.transformerLetter);
  showCurrentLimit(console, entries.transformerLetter);
  // Each call returns only with an accepted value already stored, so the figures below can be
  // worked out without a check for failure.
  for (const Id id : {Id::Vout, Id::Iout, Id::f}) enterSupplyValue(context, entries, id);
  showTransformerFigures(console, supplyFigures(entries));
}

// The rotary questions depend on the letter just given. With a static gap the speed, electrodes
// and synchronous letter are not asked but keep their values, and are offered again if the gap
// becomes rotary later.
void enterGap(const EntryContext& context, SupplyEntries& entries) {
  Console& console = context.console;
  const char gap = askSupplyLetter(console, {"Spark gap: Static or Rotary (S/R)", "SR", 9, gapWord},
                                   entries.gapLetter);
  if (gap == 'R') {
    askSupplyLetter(console, {"Synchronous rotary gap (Y/N)", "YN", 10, synchronousWord},
                    entries.synchronousLetter);
    enterSupplyValue(context, entries, Id::rpm);
    enterSupplyValue(context, entries, Id::E);
  } else {
    // A rotary supply shown in force may have filled these cells. Only the left half is emptied,
    // so bank figures on rows 11 and 12 remain.
    for (const std::int16_t row : {10, 11, 12}) blankCell(console, static_cast<std::int16_t>(row));
  }
  showGapFigures(console, entries, supplyFigures(entries));
}

// C1want must come last: enterSupplyValue() tests the bank as a whole only for that entry, using
// the capacitor, margin and transformer values already stored.
void enterBank(const EntryContext& context, SupplyEntries& entries) {
  for (const Id id : {Id::Ccap, Id::Vcap, Id::margin, Id::C1want}) {
    enterSupplyValue(context, entries, id);
  }
  showBankFigures(context.console, supplyFigures(entries));
}

// What Y writes, each in its row's unit as a stored float.
std::array<RowValue, 3> rowValuesOf(const SupplyFigures& figures) {
  // C1 is what the bank really comes to, not the C1 wanted. Rounding here means the range check
  // and the write see the same numbers.
  return {{{Row::C1, roundToFloat(figures.bank.totalFarads / faradsPerMicrofarad)},
           {Row::V0, roundToFloat(figures.transformer.V0volts / voltsPerKilovolt)},
           {Row::BPS, roundToFloat(figures.breaksPerSecond)}}};
}

}  // namespace

// The dialogs change the supply in place, so its entries are kept even when the final answer is N;
// that answer decides only whether C1, V0 and BPS go into the design.
ScreenId showSupplyScreen(Console& console, const SupplyParts& design) {
  showLabels(console);
  const EntryContext context{console, design.parameters, design.ShowPresentValue};
  SupplyEntries& entries = design.supply;
  if (entries.isPartOfDesign) showSupplyInForce(console, entries);
  enterTransformer(context, entries);
  enterGap(context, entries);
  enterBank(context, entries);
  // Set only after all three groups are answered; from then on a new visit shows this supply
  // before asking.
  entries.isPartOfDesign = true;
  const SupplyFigures figures = supplyFigures(entries);
  showEnergyAndSpark(console, figures, design.parameters.row(Row::C2).currentValue);
  // Taken once before the loop, since no entry changes while the question is repeated.
  const std::array<RowValue, 3> values = rowValuesOf(figures);
  clearRows(console, 20, 23);
  blankRow(console, 24);
  for (;;) {
    clearRows(console, 20, 21);
    console.moveTo(20, 1);
    const YesNo answer = yesNoAnswer(
        console.readLine("Put C1, V0 and BPS in the design and use these values (Y/N) [N]"));
    if (answer == YesNo::No) {
      clearRows(console, 20, 23);
      blankRow(console, 24);
      return ScreenId::AnalysisMenu;
    }
    // Asks again without touching rows 22 and 23, so an explanation given there stays readable.
    if (answer == YesNo::Neither) continue;
    clearRows(console, 22, 23);
    // The write below is reached only when this reports no problem with the three values.
    // Otherwise the question returns, and since the values are fixed by now, N is the way out.
    if (explainOutOfRange(console, design.parameters, values)) continue;
    writeRowValues(design.parameters, values);
    return ScreenId::MasterOscillatorWithValuesKnown;
  }
}

}  // namespace quellor
