// The energy limit of a capacitor's voltage.
#include "resonator/energy_limit.h"

#include <cmath>

namespace quellor {

double storedEnergyJoules(double Cfarads, double Vvolts) { return 0.5 * Cfarads * Vvolts * Vvolts; }

double energyLimitedVoltage(double Wjoules, double Cfarads) {
  if (!(Wjoules > 0) || !(Cfarads > 0) || !std::isfinite(Wjoules) || !std::isfinite(Cfarads)) {
    return 0;
  }
  // Energy conserved from C1 into C: ½·C·V² = W.
  return std::sqrt(2 * Wjoules / Cfarads);
}

}  // namespace quellor
