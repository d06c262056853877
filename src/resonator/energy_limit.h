// The top voltage the primary's stored energy allows: however large the line's
// step-up, the energy of one break cannot charge a capacitance past the voltage
// at which it holds all of it. Pure: no I/O, plain double, SI units.
#pragma once

namespace quellor {

// ½·C·V², joules: the energy a capacitance of Cfarads holds at Vvolts (for the
// primary, ½·C1·V0², the energy of one break).
double storedEnergyJoules(double Cfarads, double Vvolts);

// √(2·W/C), volts: the voltage at which Cfarads holds all of Wjoules, so the
// most that energy can charge it to with nothing lost on the way. 0 when W is
// not positive or C not a positive finite capacitance, so that no figure that
// is not finite can reach a screen.
double energyLimitedVoltage(double Wjoules, double Cfarads);

}  // namespace quellor
