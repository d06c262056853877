// The resonator as a helical transmission line: the H/D check, the line
// figures, the base voltage, the step-up to the top and the critical coupling.
// Pure: no I/O; every figure is evaluated in double and stored as a float.
#pragma once

#include "resonator/resonator_figures.h"

namespace quellor {

enum class ResonatorKind { Classical, ExtraCoil };

// The coil as its parameter rows hold it.
struct ResonatorCoil {
  float Dfeet = 0;       // coil diameter
  float sInches = 0;     // turn-to-turn spacing
  float turns = 0;       // n
  float dwInches = 0;    // wire diameter
  float Fkilohertz = 0;  // measured resonant frequency
};

// Schelkunoff's formula for Zo holds only for a coil long enough for its
// diameter: true when n > 8.16 D / s, that is when 4 H / D (both in inches)
// exceeds 2.72, which keeps ln(4 H / D) - 1 above 0.
bool passesHeightDiameterCheck(float Dfeet, float sInches, float turns);

// The secondary's own resonant frequency, Hz, from L2 C2 in s^2.
float estimatedFrequencyHertz(float L2C2);

// H, F, Vf, Zo, the electrical length, the attenuation, Rbase, X, CT and the
// reflection at the top; the kind, the voltages, G, R2e and kce are left at 0.
// A figure beyond the float range is stored as 0 and marks LineFigures.
ResonatorFigures lineFigures(const ResonatorCoil& coil);

// The voltage at the base of the resonator, KV. An extra coil is fed through
// the secondary's loss resistance, which divides Vind with the coil's Rbase.
float baseVoltageKilovolts(ResonatorKind kind, float VindKilovolts, float Rbase, float R2ohms);

// Stores Vbase (volts) from the base voltage in KV, then the step-up G and the
// top voltage Vtop. When the line figures overflowed, or a term of the step-up
// leaves the float range (an attenuation above about 44 nepers), G and Vtop
// are 0 and `overflow` says why.
void computeStepUp(ResonatorFigures& figures, float VbaseKilovolts);

// R2e, the series resistance equivalent to the line's loss, and kce, the
// critical coupling of the master oscillator's primary with it; both 0, and
// LineFigures marked, when they cannot be computed.
void computeResonatorCoupling(ResonatorFigures& figures, float R1ohms, float L1L2);

// What the resonator screen and the saved report print beyond the stored
// figures, each rounded to a 32-bit float.
struct ResonatorReadouts {
  float Q = 0;               // theta in radians over 2 aL
  float quarterPiS = 0;      // pi/4 times the selectivity S = 1 / aL
  float VSWR = 0;            // 1 / aL
  float CTpicofarads = 0;    // CT in pF
  float kce = 0;             // critical coupling with R2e, as computeResonatorCoupling stores it
  float VtopMegavolts = 0;   // Vtop in MV
  float sparkFeetAt20 = 0;   // spark length at 20 KV per inch, from |Vtop|
  float sparkFeetAt8_7 = 0;  // and at 8.7 KV per inch
};

// Every readout of the resonator, from its figures and the primary's R1 and
// L1 L2. A readout beyond the float range, as the figures of a line that
// overflowed give, is 0.
ResonatorReadouts resonatorReadouts(const ResonatorFigures& figures, float R1ohms, float L1L2);

// The top voltage the energy of one break allows. The line's step-up knows
// nothing of energy: a high-Q line can show a Vtop that the primary's store,
// W = ½·C1·V0², could never charge the top to. Vtop is the voltage across the
// top capacitance CT, the capacitance the line charges at its open end, so
// ½·CT·Vtop² cannot exceed W: the limit is √(2·W/CT), whatever share of W the
// coil's own turns, the gap and the losses take on the way (each lowers it).
struct TopVoltageLimit {
  // True when |Vtop| exceeds the limit; only then is the limit shown. A
  // negative CT (an electrical length past a quarter wave) has no such
  // limit, nor a line whose figures overflowed: everything below is then 0.
  bool isExceeded = false;
  float energyJoules = 0;    // W = ½·C1·V0²
  float limitMegavolts = 0;  // √(2·W/CT)
  float sparkFeetAt20 = 0;   // the spark lengths at that voltage, as for Vtop
  float sparkFeetAt8_7 = 0;
};
TopVoltageLimit topVoltageLimit(const ResonatorFigures& figures, float C1farads, float V0kilovolts);

}  // namespace quellor
