// What the map format benchmarks share: a folder for the files of one run,
// GDAL's tools run beside the program, and the peak resident memory.
#pragma once

#include <benchmark/benchmark.h>

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <vector>

// The folder of this run's files, removed when the run ends.
wxString Folder();

// Runs a command (no shell) with its output dropped; its peak resident
// memory in bytes, or 0 after an error reported to the state.
size_t RunTool(benchmark::State& state, const std::vector<std::string>& command);

// The process's peak resident memory since ResetPeakResident, in bytes.
size_t PeakResident();
size_t Resident();
void ResetPeakResident();

// Frees memory back to the system (outside the timing), as a load in a
// program just started finds it.
void StartCold(benchmark::State& state);
