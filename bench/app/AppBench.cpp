// How long the program takes from process start to its main window shown
// (the one-second splash left out), and one calculation cycle with the flat
// map redrawn and painted.
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "views/FlatMap.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Seconds since boot at which this process started (/proc/self/stat field 22).
double ProcessStartSeconds()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    std::string field;
    std::size_t pos = close + 2;
    for (int i = 3; i <= 22; ++i) {
        const auto end = text.find(' ', pos);
        field = text.substr(pos, end - pos);
        pos = end + 1;
    }
    return std::stod(field) / double(sysconf(_SC_CLK_TCK));
}

double SecondsSinceBoot()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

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
                SecondsSinceBoot() - ProcessStartSeconds(), 1000.0 / sysconf(_SC_CLK_TCK));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app->frame->Destroy();
    app->OnExit();
    wxEntryCleanup();
    return 0;
}
