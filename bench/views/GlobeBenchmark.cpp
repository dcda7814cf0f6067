// One frame of the globe with graticule, great-circle path, markers and
// labels, drawn into the offscreen framebuffer and read back, at the view's
// default size and at twice that. Needs a display with OpenGL (Xvfb: Mesa).
#include "views/DxMaps.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

void GlobeFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "benchmark");
    auto* maps = new DxMaps(frame);
    frame->SetClientSize(width, height);
    maps->SetSize(0, 0, width, height);
    if (!maps->initialised) {
        state.SkipWithError("no OpenGL");
        frame->Destroy();
        return;
    }
    maps->lat1 = -33.73;
    maps->lon1 = 151.25;
    maps->lat2 = 51.5;
    maps->lon2 = -0.45;
    maps->name1 = "Sydney";
    maps->name2 = "London";
    maps->distance = 16990;
    maps->ellipsoid = true;
    maps->showGrid = !getenv("NOGRID");
    if (getenv("NONAMES")) maps->name1 = maps->name2 = "";
    if (getenv("NOPATH")) maps->distance = 0, maps->lat2 = maps->lat1, maps->lon2 = maps->lon1;
    maps->viewLat = 18.3;
    maps->viewLon = 100.9;
    for (auto _ : state) {
        wxImage image = maps->renderImage();
        benchmark::DoNotOptimize(image.GetData());
    }
    frame->Destroy();
}

} // namespace

BENCHMARK(GlobeFrame)->Args({644, 324})->Args({1288, 648})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxInitAllImageHandlers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
