// One full redraw of the flat map at the main window's size and at twice it,
// with the built-in picture and with the high-resolution one. Starts the
// toolkit itself: the map is a window.
#include "views/FlatMap.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

void FullRedraw(benchmark::State& state)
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
    for (auto _ : state) {
        map->DrawBaseMap();
        map->DrawRoute(-33.73, 151.25, 51.5, -0.45, 16990, true, true, "Sydney", "London");
        map->DrawCoverage(-33.73, 151.25, 2000, true, true, "Sydney");
    }
    state.SetLabel(hiRes ? "map2048.jpg" : "built-in picture");
    frame->Destroy();
    wxYield();
}
BENCHMARK(FullRedraw)
    ->Args({644, 324, 0})
    ->Args({644, 324, 1})
    ->Args({1288, 648, 0})
    ->Args({1288, 648, 1})
    ->Unit(benchmark::kMillisecond);

class BenchApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
