// The master-oscillator analysis after the introduction screen: component
// entries over the drawing, figures, secondary screen, roots, transient
// solution, the offer of the spark-duration search and the closing remarks.
#pragma once

namespace quellor {

struct DesignState;
class Console;

// From the first component entry to the closing remarks; the caller then
// shows the analysis menu.
void runOscillatorAnalysis(DesignState& state, Console& console);

}  // namespace quellor
