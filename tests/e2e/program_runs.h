// The program run for the end-to-end tests as a terminal never sees it: in
// memory on the same keys (what a terminal must show) and with its keys from a
// file; and a running program's process as seen from outside.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "console/screen_grid.h"

namespace quellor::testing_support {

inline const std::string TitleRow = "Quellor Program - QUELLOR - Version 1.0 (2/20/89)";
inline const std::string LoadQuestion = "Load a previously saved data file (Y/N) [N]? ";

// Files by name, with their bytes.
using FolderFiles = std::map<std::string, std::string>;

struct ReferenceRun {
  std::vector<ScreenGrid> waitGrids;    // the grid at each wait for a key
  std::vector<ScreenGrid> answerGrids;  // the grid at each answer taken
  ScreenGrid finalGrid;
  FolderFiles files;  // the files in memory after the run
};

// The program run in memory on the same keys: what the terminal must show.
// Its files are kept in memory, starting with the ones given, so that a save
// never lands in the folder the tests run in.
ReferenceRun runInMemory(const std::string& keys, const FolderFiles& filesBefore = {});

// The grid's rows as a terminal shows them, trailing blanks cut.
std::vector<std::string> gridRows(const ScreenGrid& grid);
std::string readFile(const std::filesystem::path& path);
// The rows one to a line, each after a bar, for failure messages.
std::string joined(const std::vector<std::string>& rows);
// The keys as tmux key names: Enter for '\n', Space for a blank.
std::vector<std::string> tmuxKeys(const std::string& keys);

// A fresh directory for the running test, in the temporary space.
std::filesystem::path makeWorkDirectory();

// What a terminal whose character set is not UTF-8 must show for each
// character above code 127, written out here rather than taken from the
// program's table: one ASCII character in the same cell.
std::string asciiRow(const ScreenGrid& grid, int row);

struct ProcessSample {
  char state = '?';
  long cpuTicks = -1;           // utime + stime
  long voluntarySwitches = -1;  // times the process went to sleep
};

// The process's state, CPU time and sleeps, from /proc.
ProcessSample sampleProcess(int processId);

struct FileRun {
  int exitStatus = -1;
  std::string output;
  FolderFiles files;  // the regular files the run left in its working folder
};

// The program with the bytes as its standard input and a file as its standard
// output (or, with `isOutputATerminal`, an 80x25 pseudo-terminal of our own),
// started in a scratch working folder of its own that holds the files given:
// whatever it saves stays out of the source and build trees.
FileRun runWithFiles(const std::string& input, const FolderFiles& filesBefore = {},
                     bool isOutputATerminal = false,
                     const std::vector<std::string>& environmentChanges = {});

}  // namespace quellor::testing_support
