// What the map format benchmarks share: a folder for the files of one run,
// GDAL's tools run beside the program, and the peak resident memory of a load.
#pragma once

#include <benchmark/benchmark.h>

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <vector>

// The folder of this run's files, removed when the run ends.
wxString Folder();

// Runs a command (no shell) with its output dropped; its peak resident
// memory in bytes, or 0 after an error reported to the state. Given
// `seconds`, sets it to the processor time the command took.
size_t RunTool(benchmark::State& state, const std::vector<std::string>& command, double* seconds = nullptr);

// The processor seconds a command takes, stopped after `limit` seconds on
// the clock; infinite when it was stopped (slower than anything that ends),
// and after an error reported to the state.
double ToolSeconds(benchmark::State& state, const std::vector<std::string>& command, double limit);

// The peak resident memory of loading the file (and of saving it as
// `target`, when given) above what the process held before, in bytes, in a
// run of this program started for that load alone. A process that has
// loaded before keeps memory freed since, which the next load takes again
// unseen: malloc_trim leaves what the loading threads' arenas freed last,
// and a second repetition read a third of the real peak. 0 after an error
// reported to the state.
size_t FreshLoadPeak(benchmark::State& state, const wxString& path, const wxString& target = wxString());

// The other side of FreshLoadPeak: when the command line asks for a load,
// does it and gives the process's exit status; -1 when it does not.
int FreshLoadMain(int argc, char** argv);

// Frees memory back to the system (outside the timing), as a load in a
// program just started finds it.
void StartCold(benchmark::State& state);
