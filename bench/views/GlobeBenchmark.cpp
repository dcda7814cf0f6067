// One frame of the globe with the high-resolution world picture, graticule,
// markers and labels and either the great-circle path or a coverage circle
// with its spokes, drawn into the offscreen framebuffer and read back, at the
// view's default size and at twice that, as the program draws it. Needs a
// display with OpenGL (Xvfb: Mesa) and map2048.jpg beside the program.
#include "views/DxMaps.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/stdpaths.h>

namespace {

void GlobeFrame(benchmark::State& state, bool coverage)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "benchmark");
    auto* maps = new DxMaps(frame);
    frame->SetClientSize(width, height);
    maps->SetSize(0, 0, width, height);
    const wxString picture = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/map2048.jpg";
    if (!maps->initialised || !maps->loadMapTexture(picture)) {
        state.SkipWithError("no OpenGL or no map2048.jpg");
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
    maps->showGrid = true;
    maps->viewLat = 18.3;
    maps->viewLon = 100.9;
    if (coverage) {
        // A circle of 5000 km: spokes of 100 segments, as the widest drawing.
        maps->coverageMode = true;
        maps->distance = 5000;
        maps->viewLat = maps->lat1;
        maps->viewLon = maps->lon1;
    }
    maps->renderImage(); // the first frame uploads the picture and builds the meshes
    for (auto _ : state) {
        wxImage image = maps->renderImage();
        benchmark::DoNotOptimize(image.GetData());
    }
    frame->Destroy();
}

} // namespace

BENCHMARK_CAPTURE(GlobeFrame, path, false)->Args({644, 324})->Args({1288, 648})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GlobeFrame, coverage, true)->Args({644, 324})->Args({1288, 648})->Unit(benchmark::kMillisecond);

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
