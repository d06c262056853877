// The WebAssembly build's floating-point conversions for the test values,
// for the browser tests to compare with `quellor-screens --charconv N`.
#include <cstdlib>

#include "web/charconv_values.h"

int main(int argumentCount, char** arguments) {
  quellor::charconv_values::printConversions(argumentCount > 1 ? std::atoi(arguments[1]) : 1000);
  return 0;
}
