// Figures of the last resonator analysis: the helix as a transmission line.
// Every quantity a 32-bit float, rounded once when stored. Pure record.
#pragma once

#include <string>

namespace quellor {

// Which stage of the analysis produced a figure beyond the 32-bit range (or
// not a number at all), if any did. Such a figure is stored as 0, so nothing
// that is not finite ever reaches a screen or a saved report.
enum class ResonatorOverflow {
  None,
  LineFigures,  // the line itself: Zo, the electrical length, CT, the reflection
  StepUp,       // the step-up: the attenuation of the line is too large
};

struct ResonatorFigures {
  std::string resonatorKindText;  // "Classical Resonator", "Extra Coil", or empty
  float H = 0;                    // winding length, inches
  float F = 0;                    // measured resonant frequency, Hz
  float Vf = 0;                   // velocity factor
  float Zo = 0;                   // characteristic impedance, ohms
  float theta = 0;                // electrical length, degrees
  float thetaRadians = 0;         // electrical length, radians
  float alphaL = 0;               // attenuation of the whole line, nepers
  float Rbase = 0;                // base impedance, ohms
  float X = 0;                    // reactance at the top, ohms
  float CT = 0;                   // top capacitance, farads
  float gammaMagnitude = 0;       // |reflection| at the top
  float psi = 0;                  // angle of the reflection, radians
  float Vbase = 0;                // base voltage, volts
  float G = 0;                    // voltage step-up, top over base
  float Vtop = 0;                 // top voltage, volts
  float R2e = 0;                  // equivalent series resistance, ohms
  float kce = 0;                  // critical coupling with R2e
  // G and Vtop are known only when this is None; otherwise they hold 0.
  ResonatorOverflow overflow = ResonatorOverflow::None;
};

}  // namespace quellor
