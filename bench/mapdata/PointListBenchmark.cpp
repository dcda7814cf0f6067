// Loading and saving point-list files of 10^4, 10^5 and 10^6 points, with the
// heap the loaded list holds and the peak resident memory of the load.
// Every load starts on memory given back to the system, as a load in a
// program just started does: touching fresh memory is a large part of the
// cost, and a small list loaded again and again would otherwise reuse warm
// memory that a large one never finds.
#include "mapdata/MapList.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

wxString BenchFile(const char* what, long points)
{
    return wxString::Format("/tmp/kestrilon-bench-%lu-%s-%ld.maplist", wxGetProcessId(), what, points);
}

// A file of named points with altitudes, 500 points to a run.
wxString MakeFile(long points)
{
    const wxString path = BenchFile("in", points);
    FILE* file = std::fopen(path.fn_str(), "wb");
    std::fputs("\xEF\xBB\xBF// benchmark\n\nC,255,0,0\n", file);
    for (long i = 0; i < points; ++i) {
        std::fprintf(file, "%.6f,%.6f,%ld,\"Point %ld, Somewhere\"\n", -60 + (i % 12000) * 0.01,
                     -180 + (i % 36000) * 0.01, i % 3000, i);
        if (i % 500 == 499)
            std::fputs("\n", file);
    }
    std::fclose(file);
    return path;
}

// Blocks the allocator maps on their own (a list's large record blocks) included.
size_t HeapInUse()
{
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// The process's peak resident memory since the last reset, in bytes; 0 when unknown.
size_t PeakResident()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoul(line.substr(6)) * 1024;
    return 0;
}

void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void LoadPointList(benchmark::State& state)
{
    const wxString path = MakeFile(state.range(0));
    size_t held = 0;
    size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        ResetPeakResident();
        const size_t before = HeapInUse();
        state.ResumeTiming();
        MapList list;
        if (!list.LoadData(path))
            state.SkipWithError("load failed");
        held = HeapInUse() - before;
        peak = PeakResident();
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["MB held"] = held / 1e6;
    state.counters["MB peak RSS"] = peak / 1e6;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::remove(path.fn_str());
}

void SavePointList(benchmark::State& state)
{
    const wxString in = MakeFile(state.range(0));
    const wxString out = BenchFile("out", state.range(0));
    MapList list;
    list.LoadData(in);
    for (auto _ : state)
        if (!list.SaveData(out, "benchmark"))
            state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::remove(in.fn_str());
    std::remove(out.fn_str());
}

BENCHMARK(LoadPointList)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(SavePointList)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    wxLogNull quiet;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
