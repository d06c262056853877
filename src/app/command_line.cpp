// The command line: the two options every Unix program answers, and the
// texts they print.
#include "app/command_line.h"

// The version comes from the project's build description, the one place it
// is kept; the manual page takes it from there too.
#ifndef QUELLOR_VERSION
#error "QUELLOR_VERSION must be defined by the build"
#endif

namespace quellor {

CommandLine readCommandLine(std::span<const std::string_view> arguments) {
  if (arguments.size() == 1) {
    // -h as well: most tools take it for --help.
    if (arguments[0] == "--help" || arguments[0] == "-h") return {CommandLineRequest::Help, {}};
    if (arguments[0] == "--version") return {CommandLineRequest::Version, {}};
  }
  CommandLine line;
  for (const std::string_view argument : arguments) {
    bool* option = argument == "--exact" ? &line.run.isExactCircuitInForce
                   : argument == "--svg" ? &line.run.isChartSvgSaved
                                         : nullptr;
    // An option given twice is as likely a slip as a wish: refused.
    if (option == nullptr || *option) return {CommandLineRequest::Misuse, {}};
    *option = true;
  }
  return line;
}

std::string usageText() {
  return "Usage: quellor            run the calculator at this terminal\n"
         "       quellor < keys     carry out a run from a file of keys\n"
         "       quellor --exact    run with the exact circuit in force (as A)\n"
         "       quellor --svg      each save also writes the charts as NAME.SVG\n"
         "       quellor --help     show this text (-h too)\n"
         "       quellor --version  show the name and the version\n"
         "\n"
         "Quellor analyses the master oscillator of a classical spark-gap Tesla coil and\n"
         "the resonator it drives, at a terminal of at least 80 columns by 24 rows.\n"
         "Answer each question and press Enter; an empty answer keeps the value shown.\n"
         "At the analysis menu, one letter and Enter:\n"
         "  T  Vind(t) and its envelope     F  the spectrum of Vind\n"
         "  C  the voltage across C2        R  the resonator or extra coil\n"
         "  V  Vind at a spark duration     S  save the values file\n"
         "  M  the master oscillator again  E  the model beside the exact circuit\n"
         "  G  the coil from its sizes      P  the supply: transformer, gap, bank\n"
         "  A  every figure from the exact circuit (A again: the model's)\n"
         "  Q or X  end the run\n"
         "Ctrl-C ends the run at any time; the last screen stays on the terminal.\n"
         "\n"
         "The manual: man quellor (in the sources: man -l doc/quellor.1)\n";
}

std::string versionText() {
  // The macro must expand to a string literal, because it is joined to its neighbours at compile
  // time.
  return "quellor " QUELLOR_VERSION
         "\n"
         "Free software under the MIT licence, with no warranty.\n";
}

std::string misuseText(std::span<const std::string_view> arguments) {
  // The reason, then where the usage is, as GNU and BSD tools answer: the
  // whole usage would bury the reason.
  const std::string pointer = "Try 'quellor --help' for more information.\n";
  for (const std::string_view argument : arguments) {
    if (argument == "--help" || argument == "-h" || argument == "--version" ||
        argument == "--exact" || argument == "--svg") {
      continue;
    }
    std::string text = "quellor: unknown argument '";
    for (const char byte : argument) {
      const auto code = static_cast<unsigned char>(byte);
      text += code < 32 || code == 127 ? '?' : byte;
    }
    return text + "'\n" + pointer;
  }
  // Only the run's options, one of them twice.
  bool isRunOptionsOnly = true;
  for (const std::string_view argument : arguments) {
    isRunOptionsOnly = isRunOptionsOnly && (argument == "--exact" || argument == "--svg");
  }
  if (isRunOptionsOnly) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      for (std::size_t j = i + 1; j < arguments.size(); ++j) {
        if (arguments[i] == arguments[j]) {
          return "quellor: '" + std::string(arguments[i]) + "' given twice\n" + pointer;
        }
      }
    }
  }
  return "quellor: one option at a time\n" + pointer;
}

}  // namespace quellor
