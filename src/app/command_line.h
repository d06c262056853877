// What the command line asks for: a run, the usage, the version, or nothing
// the program knows. Pure: reads no terminal and writes nothing.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quellor {

enum class CommandLineRequest { Run, RunWithExactCircuit, Help, Version, Misuse };

// `arguments` are those after the program's name: none is a run, one
// "--exact" a run with the exact circuit in force from the start (as after A
// at the analysis menu), one "--help" (or "-h") or one "--version" asks for
// that text, anything else is misuse.
CommandLineRequest readCommandLine(std::span<const std::string_view> arguments);

// The short usage of --help: what the program is, how it is started, the
// menu letters that matter and where the manual is.
std::string usageText();

// "quellor" and the version of the build, then the licence in one line.
std::string versionText();

// For standard error after a misuse, two lines: the first argument the program
// does not know (its control bytes shown as '?', so that no escape sequence
// reaches the terminal), or that the options came together; then a line that
// points at --help.
std::string misuseText(std::span<const std::string_view> arguments);

}  // namespace quellor
