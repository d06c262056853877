// A whole run of the program on scripted keys: its console, its design, and
// the values files it saves and loads kept in memory with a clock that always
// reads the same.
#pragma once

#include "app/design_state.h"
#include "console/console.h"
#include "support/memory_file_store.h"
#include "support/scripted_keys.h"
#include "valuesfile/values_file_writer_dialog.h"

namespace quellor::testing_support {

struct ProgramRun {
  ScriptedKeys keys;
  Console console{keys};
  DesignState state;
  MemoryFileStore files;
  FixedClock clock;
  ValuesFileHost host{files, clock};
};

}  // namespace quellor::testing_support
