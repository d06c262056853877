// The supply's figures, each the formula its header states.
#include "supply/supply_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "resonator/energy_limit.h"

namespace quellor {

TransformerFigures transformerFigures(const TransformerRating& rating) {
  TransformerFigures figures;
  figures.V0volts = std::numbers::sqrt2 * rating.VrmsVolts;
  figures.impedanceOhms = rating.VrmsVolts / rating.Iamperes;
  figures.resonantFarads = 1 / (2 * std::numbers::pi * rating.mainsHertz * figures.impedanceOhms);
  figures.staticGapFarads = staticGapOverResonant * figures.resonantFarads;
  figures.powerVoltAmperes = rating.VrmsVolts * rating.Iamperes;
  return figures;
}

double staticGapBreaksPerSecond(double mainsHertz) { return 2 * mainsHertz; }

double rotaryGapBreaksPerSecond(double rpm, double electrodes) { return rpm * electrodes / 60; }

double synchronousPoles(double rpm, double mainsHertz) {
  if (!(rpm > 0)) return 0;
  // The speeds of the two even numbers of poles either side of this speed are
  // the nearest; within half an rpm, so that 514 or 514.3 rpm is the 14-pole
  // speed on 60 Hz (514.29 rpm) as a builder would write it.
  const double lowerPoles = 2 * std::floor(60 * mainsHertz / rpm);
  double nearest = 0;
  double nearestMiss = 0.5;
  for (const double poles : {lowerPoles, lowerPoles + 2}) {
    if (poles < 2) continue;
    const double miss = std::fabs(rpm - 120 * mainsHertz / poles);
    if (miss <= nearestMiss) {
      nearest = poles;
      nearestMiss = miss;
    }
  }
  return nearest;
}

BankFigures capacitorBank(const CapacitorRating& capacitor, double wantedFarads, double V0volts,
                          double margin) {
  BankFigures bank;
  // The fewest in series that stand margin × V0; a ratio that is whole but
  // for the last bit of a product (2 × 8 KV over 2 KV) is not one more.
  const double needed = margin * V0volts / capacitor.volts;
  bank.inSeries = std::max(1.0, std::ceil(needed * (1 - 1e-12)));
  const double stringFarads = capacitor.farads / bank.inSeries;
  bank.strings = std::max(1.0, std::nearbyint(wantedFarads / stringFarads));
  bank.capacitors = bank.inSeries * bank.strings;
  bank.totalFarads = bank.strings * stringFarads;
  bank.ratingVolts = bank.inSeries * capacitor.volts;
  bank.ratingOverV0 = bank.ratingVolts / V0volts;
  bank.shareVolts = V0volts / bank.inSeries;
  return bank;
}

BleedFigures bleedResistor(double capacitorFarads, double shareVolts) {
  BleedFigures bleed;
  bleed.ohms = bleedOhms;
  bleed.watts = shareVolts * shareVolts / bleedOhms;
  if (shareVolts > safeVolts) {
    bleed.secondsToSafe = bleedOhms * capacitorFarads * std::log(shareVolts / safeVolts);
  }
  return bleed;
}

double sparkLengthInches(double watts) { return 1.7 * std::sqrt(std::max(0.0, watts)); }

double breakPowerWatts(double C1farads, double V0volts, double breaksPerSecond) {
  return storedEnergyJoules(C1farads, V0volts) * breaksPerSecond;
}

double powerInWatts(double breakWatts, double transformerVoltAmperes) {
  return std::min(breakWatts, transformerVoltAmperes);
}

}  // namespace quellor
