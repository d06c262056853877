// What the command line asks for: a run, the usage, the version, or nothing
// the program knows. Pure: reads no terminal and writes nothing.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quellor {

enum class CommandLineRequest { Run, Help, Version, Misuse };

// How a run goes, as its options asked.
struct RunOptions {
  // --exact: the exact circuit in force from the start, as after A at the
  // analysis menu.
  bool isExactCircuitInForce = false;
  // --svg: each save also writes the charts computed beside the values file.
  bool isChartSvgSaved = false;
};

struct CommandLine {
  CommandLineRequest request = CommandLineRequest::Run;
  RunOptions run;
};

// `arguments` are those after the program's name: none is a run; "--exact"
// and "--svg", each at most once and in either order, a run with those
// options; one "--help" (or "-h") or one "--version" alone asks for that
// text; anything else is misuse.
CommandLine readCommandLine(std::span<const std::string_view> arguments);

// The short usage of --help: what the program is, how it is started, the
// menu letters that matter and where the manual is.
std::string usageText();

// "quellor" and the version of the build, then the licence in one line.
std::string versionText();

// For standard error after a misuse, two lines: the first argument the program
// does not know (its control bytes shown as '?', so that no escape sequence
// reaches the terminal), or that a run option came twice, or that the options
// came together; then a line that points at --help.
std::string misuseText(std::span<const std::string_view> arguments);

}  // namespace quellor
