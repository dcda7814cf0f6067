// How long the program takes from process start to its main window shown
// (the one-second splash left out), and one calculation cycle with the flat
// map redrawn and painted.
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "bench/app/ProcessClock.h"
#include "views/FlatMap.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

namespace {

// The program's start-up without the splash: services, main window, shown and painted.
class BenchApp : public MainApp
{
public:
    bool OnInit() override
    {
        wxLog::SetActiveTarget(new wxLogStderr); // no message box in a headless run
        wxLog::SetLogLevel(wxLOG_Info);
        InitServices();
        frame = new MainFrame;
        SetTopWindow(frame);
        frame->Show(true);
        frame->Update();
        Yield(true);
        return true;
    }
    MainFrame* frame = nullptr;
};

BenchApp* app = nullptr;

void CalculationCycle(benchmark::State& state)
{
    MainFrame& frame = *app->frame;
    for (auto _ : state) {
        frame.Recalculate();
        frame.flatMap->Update(); // paints the redrawn map now
    }
}
BENCHMARK(CalculationCycle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    app = new BenchApp;
    wxApp::SetInstance(app);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !app->CallOnInit())
        return 1;
    std::printf("Process start to main window shown: %.3f s (clock ticks of %.0f ms)\n",
                SecondsSinceProcessStart(), ProcessClockTickMilliseconds());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app->frame->Destroy();
    app->OnExit();
    wxEntryCleanup();
    return 0;
}
