// The screens the screen loop can show next: every screen routine returns one.
#pragma once

namespace quellor {

enum class ScreenId {
  MasterOscillator,            // load question onwards, without the banner
  MasterOscillatorWithBanner,  // the same, after the title banner
  // The introduction drawing onwards with every component value known (after
  // the geometry or the supply screen has written its figures): nothing is
  // asked again.
  MasterOscillatorWithValuesKnown,
  AnalysisMenu,
  Vind,  // Vind(t)
  Vc2,   // VC2(t)
  VindAtTspark,
  Spectrum,
  Resonator,
  ExactComparison,     // the model beside the exact circuit
  ExactCircuitSwitch,  // every screen on the exact circuit, or back on the model
  ResonatorMenu,
  Geometry,                 // L1, L2, C2 and M from the coil's dimensions
  Supply,                   // C1, V0 and BPS from the transformer, gap and bank
  SaveValues,               // the values file without the resonator section, then the menu
  SaveValuesWithResonator,  // with it, then the resonator menu
  Quit,
};

}  // namespace quellor
