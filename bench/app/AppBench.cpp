// How long the program takes from process start to its splash painted and to
// its main window shown (the real start-up: the splash stays one second),
// and one calculation cycle with the flat map redrawn and painted.
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "bench/app/ProcessClock.h"
#include "pages/AboutDialog.h"
#include "views/FlatMap.h"

#include <benchmark/benchmark.h>
#include <wx/eventfilter.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

namespace {

// Notes when the splash has been painted: its first paint event, and the
// first event of any other kind after it, which ends that drawing.
class SplashPaintWatch : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        if (painted >= 0)
            return Event_Skip;
        const bool paint = event.GetEventType() == wxEVT_PAINT;
        if (paint && !painting) {
            auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
            painting = window && dynamic_cast<AboutDialog*>(wxGetTopLevelParent(window));
        } else if (!paint && painting) {
            painted = SecondsSinceProcessStart();
        }
        return Event_Skip;
    }

    bool painting = false;
    double painted = -1; // seconds since process start
};

class BenchApp : public MainApp
{
public:
    bool OnInit() override
    {
        wxLog::SetActiveTarget(new wxLogStderr); // no message box in a headless run
        wxLog::SetLogLevel(wxLOG_Info);
        AddFilter(&splash);
        MainApp::OnInit();
        RemoveFilter(&splash);
        frame = static_cast<MainFrame*>(GetTopWindow());
        frame->Update();
        Yield(true);
        return true;
    }
    SplashPaintWatch splash;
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
    const double shown = SecondsSinceProcessStart();
    std::printf("Process start to splash painted: %.3f s\n", app->splash.painted);
    std::printf("Process start to main window shown (after the splash's second): %.3f s (clock ticks of %.0f ms)\n",
                shown, ProcessClockTickMilliseconds());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app->frame->Destroy();
    app->OnExit();
    wxEntryCleanup();
    return 0;
}
