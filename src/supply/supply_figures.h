// The supply side of a spark-gap coil, from what is on the bench: the
// transformer's label, the gap and one capacitor of the bank. Every figure is
// a formula a builder can check by hand. Pure: no I/O, plain double, SI units.
#pragma once

namespace quellor {

// What the transformer's label says, and the mains it runs on.
struct TransformerRating {
  double VrmsVolts = 0;  // rated output voltage, rms
  double Iamperes = 0;   // rated output current, rms (for a transformer that is
                         // not current-limited, what its ballast lets through)
  double mainsHertz = 0;
};

struct TransformerFigures {
  double V0volts = 0;           // the peak of the output, √2·Vrms
  double impedanceOhms = 0;     // Vrms / I, the output seen as a source impedance
  double resonantFarads = 0;    // 1 / (2π·f·Z): resonates with that impedance at f
  double staticGapFarads = 0;   // larger than resonant, for a static gap
  double powerVoltAmperes = 0;  // Vrms·I, the most it can deliver
};

// A static gap wants the capacitor this many times the resonant one: a bank
// near resonance lets the voltage rise without bound between breaks, and the
// builders' rule is to stay about 1.5 times above it.
inline constexpr double staticGapOverResonant = 1.5;

TransformerFigures transformerFigures(const TransformerRating& rating);

// Breaks per second of a static gap: it fires on both half cycles of the mains.
double staticGapBreaksPerSecond(double mainsHertz);
// Of a rotary gap: every electrode passes the fixed ones once a turn.
double rotaryGapBreaksPerSecond(double rpm, double electrodes);
// The speed of a synchronous motor on these mains is 120·f / p for an even
// number of poles p; the number of poles whose speed is within half an rpm of
// the one given, or 0 when there is none.
double synchronousPoles(double rpm, double mainsHertz);

struct CapacitorRating {
  double farads = 0;
  double volts = 0;  // its rated voltage (DC, or peak)
};

// The bank for a wanted C1 from capacitors of one rating: strings in series
// whose ratings add up to at least margin × V0, and as many strings in
// parallel as bring the total nearest the wanted C1 (one at least).
struct BankFigures {
  double inSeries = 0;      // capacitors per string
  double strings = 0;       // strings in parallel
  double capacitors = 0;    // inSeries × strings
  double totalFarads = 0;   // strings × C / inSeries
  double ratingVolts = 0;   // inSeries × the capacitor's rating
  double ratingOverV0 = 0;  // the margin the bank actually has
  double shareVolts = 0;    // V0 / inSeries: what each capacitor stands at the peak
};
BankFigures capacitorBank(const CapacitorRating& capacitor, double wantedFarads, double V0volts,
                          double margin);

// A bleed resistor across each capacitor, of the builders' usual 10 Mohm: what
// it dissipates at its capacitor's share of V0, and how long it takes to bring
// the capacitor from that share down to a safe 50 V (an RC discharge).
inline constexpr double bleedOhms = 10e6;
inline constexpr double safeVolts = 50;
struct BleedFigures {
  double ohms = 0;
  double watts = 0;          // share² / R
  double secondsToSafe = 0;  // R·C·ln(share / 50 V); 0 when already below it
};
BleedFigures bleedResistor(double capacitorFarads, double shareVolts);

// The builders' rule of thumb for the spark length from the power in:
// 1.7·√P inches with P in watts.
double sparkLengthInches(double watts);

// The power the bank takes when it is charged to V0 at every break, ½·C1·V0²
// times the breaks per second; and the power in that the spark rule is given:
// that, or the transformer's rating when it cannot deliver so much.
double breakPowerWatts(double C1farads, double V0volts, double breaksPerSecond);
double powerInWatts(double breakWatts, double transformerVoltAmperes);

}  // namespace quellor
