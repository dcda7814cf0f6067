// One full redraw of the flat map at the main window's size and at twice it,
// with the built-in picture and with the high-resolution one; drawn alone, and
// drawn and painted on the screen as the program does. Starts the toolkit
// itself: the map is a window.
//
// Each case runs in a process of its own, as the program redraws in its own:
// the memory an earlier case frees changes what the next one pays for its
// memory (the C library keeps blocks as large as the largest one freed so
// far). Given --benchmark_filter, the matching cases run in this process.
// The "faults" counter is the page faults per redraw: fresh memory that the
// redraw takes from the system.
#include "views/FlatMap.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

void Redraw(benchmark::State& state, bool paint)
{
    const wxSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const bool hiRes = state.range(2) != 0;
    static wxBitmap* picture = nullptr;
    if (hiRes && !picture)
        picture = new wxBitmap(KESTRILON_SOURCE_DIR "/resources/data/map2048.jpg", wxBITMAP_TYPE_JPEG);

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Flat map");
    FlatMap* map = new FlatMap(frame);
    frame->SetClientSize(size);
    frame->Show();
    wxYield();
    map->hiResMap = hiRes ? picture : nullptr;
    map->ResizeBitmap();
    bool zoom = false;
    double lat = 0, lon = 0;
    map->SetView(zoom, lat, lon);
    map->showGrid = true;
    const long faultsBefore = PageFaults();
    for (auto _ : state) {
        map->DrawBaseMap();
        map->DrawRoute(-33.73, 151.25, 51.5, -0.45, 16990, true, true, "Sydney", "London");
        map->DrawCoverage(-33.73, 151.25, 2000, true, true, "Sydney");
        if (paint)
            map->Update(); // the paint that the redraw's refresh asks for
    }
    state.counters["faults"] =
        benchmark::Counter(static_cast<double>(PageFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
    state.SetLabel(hiRes ? "map2048.jpg" : "built-in picture");
    frame->Destroy();
    wxYield();
}

void FullRedraw(benchmark::State& state)
{
    Redraw(state, false);
}

void RedrawAndPaint(benchmark::State& state)
{
    Redraw(state, true);
}

const struct
{
    const char* name;
    void (*function)(benchmark::State&);
} Benchmarks[] = {{"FullRedraw", FullRedraw}, {"RedrawAndPaint", RedrawAndPaint}};

// Width, height, high-resolution picture.
const std::vector<std::vector<int64_t>> Cases = {{644, 324, 0}, {644, 324, 1}, {1288, 648, 0}, {1288, 648, 1}};

void RegisterCases()
{
    for (const auto& b : Benchmarks)
        for (const auto& args : Cases)
            benchmark::RegisterBenchmark(b.name, b.function)->Args(args)->Unit(benchmark::kMillisecond);
}

// The names the cases are registered under, e.g. "FullRedraw/644/324/0".
std::vector<std::string> CaseNames()
{
    std::vector<std::string> names;
    for (const auto& b : Benchmarks)
        for (const auto& args : Cases)
            names.push_back(std::string(b.name) + "/" + std::to_string(args[0]) + "/" + std::to_string(args[1]) + "/" +
                            std::to_string(args[2]));
    return names;
}

class BenchApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

int RunHere(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 1;
    RegisterCases();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_filter", 18) == 0)
            return RunHere(argc, argv);

    int result = 0;
    for (const std::string& name : CaseNames()) {
        // Forked before the toolkit starts: the child has nothing of the parent's heap.
        const pid_t child = fork();
        if (child == 0) {
            std::string filter = "--benchmark_filter=^" + name + "$";
            std::vector<char*> args(argv, argv + argc);
            args.push_back(filter.data());
            args.push_back(nullptr);
            const int status = RunHere(argc + 1, args.data());
            std::cout.flush();
            std::fflush(nullptr);
            _exit(status);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            result = 1;
    }
    return result;
}
