// The supply's figures against hand computations: each expected figure below
// was worked out in 25-digit decimal arithmetic from the formula the manual
// gives, and is written here as the number it came to.
#include "supply/supply_figures.h"

#include <gtest/gtest.h>

namespace quellor {
namespace {

// Within a part in 10^12 of the hand figure: the formulas are a few products
// and one square root, so only the last bits of a double may differ.
void expectClose(double actual, double expected) {
  EXPECT_NEAR(actual, expected, 1e-12 * expected);
}

struct TransformerCase {
  const char* what;
  TransformerRating rating;
  double V0volts;          // √2 × Vrms
  double impedanceOhms;    // Vrms / I
  double resonantFarads;   // 1 / (2π f Z)
  double staticGapFarads;  // 1.5 × the resonant C
  double voltAmperes;      // Vrms × I
  double staticBreaks;     // 2 f
};

TEST(SupplyFigures, TransformerFiguresAgreeWithHandComputations) {
  const TransformerCase cases[] = {
      // √2 × 12000 = 16970.5627...; 12000 / 0.06 = 200000;
      // 1 / (2π × 60 × 200000) = 1 / 75398223.69 = 13.263 nF; × 1.5 = 19.894 nF.
      {"12 kV 60 mA neon on 60 Hz",
       {12000, 0.060, 60},
       16970.56274847714,
       200000,
       1.326291192432461e-8,
       1.989436788648692e-8,
       720,
       120},
      // 1 / (2π × 50 × 200000) = 15.915 nF; × 1.5 = 23.873 nF.
      {"the same neon on 50 Hz",
       {12000, 0.060, 50},
       16970.56274847714,
       200000,
       1.591549430918953e-8,
       2.387324146378430e-8,
       720,
       100},
      // A microwave-oven transformer: √2 × 2000 = 2828.427; 2000 / 0.5 = 4000;
      // 1 / (2π × 60 × 4000) = 663.146 nF.
      {"2 kV 500 mA on 60 Hz",
       {2000, 0.5, 60},
       2828.427124746190,
       4000,
       6.631455962162306e-7,
       9.947183943243459e-7,
       1000,
       120},
  };
  for (const TransformerCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TransformerFigures figures = transformerFigures(c.rating);
    expectClose(figures.V0volts, c.V0volts);
    expectClose(figures.impedanceOhms, c.impedanceOhms);
    expectClose(figures.resonantFarads, c.resonantFarads);
    expectClose(figures.staticGapFarads, c.staticGapFarads);
    expectClose(figures.powerVoltAmperes, c.voltAmperes);
    EXPECT_EQ(staticGapBreaksPerSecond(c.rating.mainsHertz), c.staticBreaks);
  }
}

TEST(SupplyFigures, RotaryGapBreaksAndSynchronousSpeeds) {
  // rpm × electrodes / 60
  EXPECT_EQ(rotaryGapBreaksPerSecond(3600, 4), 240);
  EXPECT_EQ(rotaryGapBreaksPerSecond(1800, 4), 120);
  expectClose(rotaryGapBreaksPerSecond(2000, 7), 233.3333333333333);
  // 120 f / p: 3600 and 1800 rpm are 2 and 4 poles on 60 Hz, 3000 and 1500 on
  // 50 Hz; 514.29 rpm is 14 poles on 60 Hz, typed as 514 within half an rpm.
  const struct {
    double rpm;
    double hertz;
    double poles;
  } speeds[] = {{3600, 60, 2},
                {1800, 60, 4},
                {1200, 60, 6},
                {3000, 50, 2},
                {1500, 50, 4},
                {514, 60, 14},
                {3600, 50, 0},
                {2000, 60, 0},
                {2400, 60, 0},
                {0, 60, 0},
                {7200, 60, 0},
                {1800, 50, 0},
                // 60.4 rpm is within half an rpm of the 120-pole 60 rpm, though
                // 7200 / 60.4 = 119.2 poles lies nearer an odd number.
                {60.4, 60, 120}};
  for (const auto& s : speeds) {
    SCOPED_TRACE(testing::Message() << s.rpm << " rpm on " << s.hertz << " Hz");
    EXPECT_EQ(synchronousPoles(s.rpm, s.hertz), s.poles);
  }
}

struct BankCase {
  const char* what;
  CapacitorRating capacitor;
  double wantedFarads;
  double V0volts;
  double margin;
  double inSeries;
  double strings;
  double totalFarads;
  double ratingVolts;
};

TEST(SupplyFigures, BankOfSmallCapacitorsForTheWantedC1) {
  const BankCase cases[] = {
      // 2 × 16970.56 V / 2000 V = 16.97: 17 in series; 0.15 uF / 17 = 8.824 nF a
      // string; 20 nF / 8.824 nF = 2.27: 2 strings, 34 capacitors,
      // 2 × 0.15 / 17 = 17.647 nF, 17 × 2 kV = 34 kV.
      {"0.15 uF 2 kV for 0.02 uF, margin 2",
       {0.15e-6, 2000},
       0.02e-6,
       16970.56274847714,
       2,
       17,
       2,
       1.764705882352941e-8,
       34000},
      // 1.5 × 16970.56 / 2000 = 12.73: 13 in series; 20 / 11.538 = 1.73: 2
      // strings, 2 × 0.15 / 13 = 23.077 nF, 26 kV.
      {"the same at margin 1.5",
       {0.15e-6, 2000},
       0.02e-6,
       16970.56274847714,
       1.5,
       13,
       2,
       2.307692307692308e-8,
       26000},
      // 2 × 8000 / 2000 = 8 exactly: 8 in series, not 9.
      {"a whole ratio", {0.1e-6, 2000}, 0.05e-6, 8000, 2, 8, 4, 0.05e-6, 16000},
      // One capacitor alone is larger than wanted: one string of one.
      {"one capacitor", {1e-6, 50000}, 0.01e-6, 10000, 2, 1, 1, 1e-6, 50000},
  };
  for (const BankCase& c : cases) {
    SCOPED_TRACE(c.what);
    const BankFigures bank = capacitorBank(c.capacitor, c.wantedFarads, c.V0volts, c.margin);
    EXPECT_EQ(bank.inSeries, c.inSeries);
    EXPECT_EQ(bank.strings, c.strings);
    EXPECT_EQ(bank.capacitors, c.inSeries * c.strings);
    expectClose(bank.totalFarads, c.totalFarads);
    expectClose(bank.ratingVolts, c.ratingVolts);
    expectClose(bank.ratingOverV0, c.ratingVolts / c.V0volts);
    expectClose(bank.shareVolts, c.V0volts / c.inSeries);
  }
}

TEST(SupplyFigures, EnergyPowerAndSparkOfTheNeonsBank) {
  // C1 = 2 × 0.15 / 17 uF, V0² = 2 × 12000² = 2.88e8 V²:
  // ½ × 17.647 nF × 2.88e8 = 2.5412 J; × 120 = 304.94 W; 1.7 × √304.94 = 29.69 in.
  const double C1 = 1.764705882352941e-8;
  const double V0 = 16970.56274847714;
  expectClose(breakPowerWatts(C1, V0, 120), 304.9411764705882);
  // On 50 Hz, 100 breaks; a rotary at 240 breaks a second.
  expectClose(breakPowerWatts(C1, V0, 100), 254.1176470588235);
  expectClose(breakPowerWatts(C1, V0, 240), 609.8823529411765);
  expectClose(sparkLengthInches(304.9411764705882), 29.68636050444716);
  expectClose(sparkLengthInches(609.8823529411765), 41.98285364288616);
  // The power in is the lesser of the bank's and the transformer's.
  EXPECT_EQ(powerInWatts(304.94, 720), 304.94);
  EXPECT_EQ(powerInWatts(1500, 720), 720);
  expectClose(sparkLengthInches(720), 45.61578674099571);
  EXPECT_EQ(sparkLengthInches(0), 0);
}

TEST(SupplyFigures, BleedResistorOfEachCapacitor) {
  // Share 16970.56 / 17 = 998.27 V: 998.27² / 10 Mohm = 0.09965 W;
  // 10 Mohm × 0.15 uF × ln(998.27 / 50) = 1.5 s × 2.99398 = 4.491 s.
  const BleedFigures bleed = bleedResistor(0.15e-6, 998.2683969692436);
  EXPECT_EQ(bleed.ohms, 10e6);
  expectClose(bleed.watts, 0.09965397923875433);
  expectClose(bleed.secondsToSafe, 4.490998754348622);
  // Already safe: no time at all.
  EXPECT_EQ(bleedResistor(0.15e-6, 40).secondsToSafe, 0);
}

}  // namespace
}  // namespace quellor
