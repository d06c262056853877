// Named stretches of the keys a coil builder types on the way through the
// program, so that a script reads as the walk it takes. Each is text for
// ScriptedKeys::type (or bytes for the real program), with '\n' as Enter.
#pragma once

#include <string>
#include <string_view>

namespace quellor::testing_support::steps {

// N at the load question of start-up: the 1899 design, on to the
// master oscillator.
std::string declineTheLoad();

// Enter at each of the nine component entries keeps the value in force, and
// Enter at the question whether to change C2 keeps C2.
std::string keepEveryComponent();

// C1 typed, then every other component kept and no change of C2.
std::string typeC1AndKeepTheRest(std::string_view C1);

// A key after the power summary, then Enter at the question whether to search
// for the spark duration, which offers N the first time: the analysis menu
// follows.
std::string skipTheSearch();

// Y to the spark-duration search, then Enter at its start, end and step,
// which keep the range offered.
std::string searchTheOfferedRange();

// From the load question to the analysis menu: the 1899 design analysed with
// every value kept and no search.
std::string toTheAnalysisMenu();

// R at the analysis menu, then Enter at D, s, n, dw, F and the kind of
// resonator: the reference coil, up to the drive-voltage question.
std::string openTheResonator();

// The keys as a terminal sends them, Enter as CR.
std::string asTerminalBytes(std::string_view keys);

}  // namespace quellor::testing_support::steps
