// One frame of the OpenGL map view with the high-resolution world picture,
// graticule, markers and labels and either the great-circle path or a
// coverage circle with its spokes, drawn into the offscreen framebuffer and
// read back, at the view's default size and at twice that, as the program
// draws it for a saved picture: on the globe, on the Mercator map and on the
// flat map, side by side in one run. The "first" cases time the first frame
// of a new view (a new context: the picture is uploaded, the meshes built and
// the shaders compiled), each in a view of its own. Time is the wall clock;
// CPU is the whole process's, the renderer's threads included, which a busy
// machine disturbs less. Needs a display with
// OpenGL (Xvfb: Mesa) and map2048.jpg beside the program.
#include "views/DxMaps.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/stdpaths.h>

namespace {

enum class Surface { Globe, Mercator, Flat };

// A view in a frame of its own showing the path from Sydney to London, or
// a coverage circle of 5000 km around Sydney (spokes of 100 segments, the
// widest drawing); null, with the benchmark skipped, without OpenGL or the
// picture.
DxMaps* NewView(benchmark::State& state, Surface surface, bool coverage)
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
        return nullptr;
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
    maps->globe = surface == Surface::Globe;
    maps->mercator = surface == Surface::Mercator;
    maps->viewLat = 18.3;
    maps->viewLon = 100.9;
    if (coverage) {
        maps->coverageMode = true;
        maps->distance = 5000;
        maps->viewLat = maps->lat1;
        maps->viewLon = maps->lon1;
    }
    return maps;
}

void Close(DxMaps* maps)
{
    maps->GetParent()->Destroy();
    wxTheApp->ProcessIdle(); // deletes the frame, its view and its context now
}

void MapFrame(benchmark::State& state, Surface surface, bool coverage)
{
    DxMaps* maps = NewView(state, surface, coverage);
    if (!maps)
        return;
    maps->renderImage(); // the first frame uploads the picture and builds the meshes
    for (auto _ : state) {
        wxImage image = maps->renderImage();
        benchmark::DoNotOptimize(image.GetData());
    }
    Close(maps);
}

void FirstFrame(benchmark::State& state, Surface surface)
{
    for (auto _ : state) {
        state.PauseTiming();
        DxMaps* maps = NewView(state, surface, false);
        if (!maps)
            return;
        state.ResumeTiming();
        wxImage image = maps->renderImage();
        benchmark::DoNotOptimize(image.GetData());
        state.PauseTiming();
        Close(maps);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK_CAPTURE(MapFrame, globe_path, Surface::Globe, false)
    ->Args({644, 324})->Args({1288, 648})->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapFrame, mercator_path, Surface::Mercator, false)
    ->Args({644, 324})->Args({1288, 648})->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapFrame, flat_path, Surface::Flat, false)
    ->Args({644, 324})->Args({1288, 648})->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapFrame, globe_coverage, Surface::Globe, true)
    ->Args({644, 324})->Args({1288, 648})->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstFrame, globe, Surface::Globe)
    ->Args({644, 324})->Iterations(5)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstFrame, mercator, Surface::Mercator)
    ->Args({644, 324})->Iterations(5)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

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
