// One frame of the OpenGL map view with the high-resolution world picture,
// graticule, markers and labels and either the great-circle path or a
// coverage circle with its spokes, drawn into the offscreen framebuffer and
// read back, at the view's default size and at twice that, as the program
// draws it for a saved picture: on the globe, on the Mercator map and on the
// flat map, side by side in one run.
//
// What the user waits for when switching to the globe or the Mercator map is
// the first frame painted on the shown view. The main window prepares the
// hidden view while it is set up under the splash (prepareFrames: the picture
// is uploaded, the meshes built and the driver compiles its shaders for the
// window); "Prepare" times that set-up work, "FirstPaint" the first frame
// painted after it, against "Paint", later frames painted on the same shown
// view. "FirstImage" is the first frame of a new view drawn offscreen without
// that preparation (a new context: everything is built and compiled in it).
//
// Time is the wall clock; CPU is the whole process's, the renderer's threads
// included, which a busy machine disturbs less. Needs a display with OpenGL
// (Xvfb: Mesa) and map2048.jpg beside the program.
#include "views/DxMaps.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <chrono>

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

// Shows the view's frame and lets the toolkit map it (and paint the view,
// unless it is hidden).
void ShowFrame(DxMaps* maps)
{
    maps->GetParent()->Show();
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

// Seconds since a time point.
float Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
}

// Paints the shown view now; false when no frame was drawn.
bool Paint(DxMaps* maps)
{
    const auto start = std::chrono::steady_clock::now();
    maps->Refresh();
    maps->Update();
    return maps->frameClock.elapsed() <= Since(start);
}

// Shows the hidden view in its shown frame, as the main window's switch to
// the globe or the Mercator map does, and waits for its first frame; false
// when none came within a second.
bool ShowAndPaint(DxMaps* maps)
{
    const auto start = std::chrono::steady_clock::now();
    maps->Show();
    maps->Refresh();
    maps->Update();
    while (maps->frameClock.elapsed() > Since(start)) {
        if (Since(start) > 1)
            return false;
        wxTheApp->Yield(true);
    }
    return true;
}

// Times `timed` on a view of its own in each iteration, after `untimed`;
// making and closing the view are not timed. `timed` returns false when it
// failed, which ends the benchmark.
template <typename Untimed, typename Timed>
void TimeNewViews(benchmark::State& state, Surface surface, Untimed untimed, Timed timed)
{
    for (auto _ : state) {
        state.PauseTiming();
        DxMaps* maps = NewView(state, surface, false);
        if (!maps)
            return;
        untimed(maps);
        state.ResumeTiming();
        const bool done = timed(maps);
        state.PauseTiming();
        Close(maps);
        if (!done) {
            state.SkipWithError("the view was not drawn");
            return;
        }
        state.ResumeTiming();
    }
}

void FirstPaint(benchmark::State& state, Surface surface)
{
    const auto prepared = [](DxMaps* maps) {
        // Hidden at start, prepared while the main window is set up.
        maps->Hide();
        maps->prepareFrames();
        maps->minFrameTime = 0; // the limiter would hold back a paint this soon after
        ShowFrame(maps);
    };
    TimeNewViews(state, surface, prepared, ShowAndPaint);
}

void Paint(benchmark::State& state, Surface surface)
{
    DxMaps* maps = NewView(state, surface, false);
    if (!maps)
        return;
    maps->minFrameTime = 0;
    ShowFrame(maps);
    for (auto _ : state) {
        if (!Paint(maps)) {
            state.SkipWithError("the view was not painted");
            break;
        }
    }
    Close(maps);
}

void Prepare(benchmark::State& state)
{
    TimeNewViews(state, Surface::Globe, [](DxMaps*) {}, [](DxMaps* maps) {
        maps->prepareFrames();
        return true;
    });
}

void FirstImage(benchmark::State& state, Surface surface)
{
    TimeNewViews(state, surface, [](DxMaps*) {}, [](DxMaps* maps) {
        const wxImage image = maps->renderImage();
        benchmark::DoNotOptimize(image.GetData());
        return image.IsOk();
    });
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
BENCHMARK_CAPTURE(FirstImage, globe, Surface::Globe)
    ->Args({644, 324})->Iterations(5)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstImage, mercator, Surface::Mercator)
    ->Args({644, 324})->Iterations(5)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Prepare)
    ->Args({644, 324})->Iterations(5)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paint, globe, Surface::Globe)
    ->Args({644, 324})->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paint, mercator, Surface::Mercator)
    ->Args({644, 324})->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstPaint, globe, Surface::Globe)
    ->Args({644, 324})->Iterations(5)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstPaint, mercator, Surface::Mercator)
    ->Args({644, 324})->Iterations(5)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxInitAllImageHandlers();
    wxEventLoop loop; // shown views are mapped and painted by it
    wxEventLoopActivator active(&loop);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
