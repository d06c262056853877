// The master-oscillator analysis after the introduction screen: component
// entries over the drawing, figures, secondary screen, roots, transient
// solution, the offer of the spark-duration search and the closing remarks.
#pragma once

namespace quellor {

struct DesignState;
class Console;

// From the first component entry to the closing remarks; the caller then
// shows the analysis menu. Values whose solution is not finite are refused
// with a message, and the components are asked again over a fresh drawing.
void runOscillatorAnalysis(DesignState& state, Console& console);

// True when every circuit figure, polynomial coefficient, root and solution
// field is finite, and so is Vind at the firing.
bool isAnalysisFinite(const DesignState& state);

}  // namespace quellor
