// The location chooser with site files of 10^5 and 10^6 named points: the
// file's load, the chooser from its start to its window shown with the
// first rows drawn, and a sort by a column heading. Targets: the chooser
// shown within 1.5x the load's time, a sort under 1 s at 10^6.
#include "mapdata/MapList.h"
#include "pages/CitySelectDlg.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The files written by this run, removed when it ends.
std::vector<wxString>& Written()
{
    static std::vector<wxString> files;
    return files;
}

// Named points "Site i, Country c", in no order, one a line.
wxString SiteFile(long count)
{
    const wxString path = wxFileName::GetTempDir()
                          + wxString::Format("/kestrilon-chooser-%ld-%ld.txt", wxGetProcessId(), count);
    if (!wxFileName::FileExists(path))
    {
        FILE* file = std::fopen(path.fn_str(), "w");
        for (long i = 0; i < count; ++i)
        {
            const long scrambled = (i * 7919) % count;
            std::fprintf(file, "%.6f,%.6f,\"Site %ld, Country %ld\"\n", -60 + (i % 12000) * 0.01,
                         -180 + (i % 36000) * 0.01, scrambled, scrambled % 199);
        }
        std::fclose(file);
        Written().push_back(path);
    }
    return path;
}

// The loaded site lists, kept for the run.
const MapList& Sites(long count)
{
    static std::map<long, MapList> lists;
    MapList& list = lists[count];
    if (list.empty())
        list.LoadData(SiteFile(count));
    return list;
}

void LoadSites(benchmark::State& state)
{
    const wxString path = SiteFile(state.range(0));
    for (auto _ : state)
    {
        MapList list;
        if (!list.LoadData(path))
            state.SkipWithError("load failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Runs the chooser on the sites; `whileOpen` is timed from the moment the
// window shows its rows. Returns the seconds from the start to that moment.
double RunChooser(long count, bool cityMode, const std::function<void(CitySelectDlg&)>& whileOpen)
{
    const MapList& sites = Sites(count);
    const Clock::time_point start = Clock::now();
    Clock::time_point shown;
    CitySelectDlg dialog(nullptr, "Select City:");
    dialog.sourceList = &sites;
    dialog.cityMode = cityMode;
    dialog.pointButtons = true;
    dialog.listName = "sites.txt";
    dialog.CallAfter([&] {
        dialog.Update();
        shown = Clock::now();
        whileOpen(dialog);
        dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
    return std::chrono::duration<double>(shown - start).count();
}

void ShowChooser(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(RunChooser(state.range(0), false, [](CitySelectDlg&) {}));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A click on the "Country" heading, then on "City", each with the rows drawn again.
void SortByHeading(benchmark::State& state)
{
    for (auto _ : state)
    {
        double seconds = 0;
        RunChooser(state.range(0), true, [&](CitySelectDlg& dialog) {
            for (int column : {1, 0})
            {
                const Clock::time_point start = Clock::now();
                wxListEvent click(wxEVT_LIST_COL_CLICK, dialog.listCtrl->GetId());
                click.m_col = column;
                click.SetEventObject(dialog.listCtrl);
                dialog.listCtrl->GetEventHandler()->ProcessEvent(click);
                dialog.Update();
                seconds += std::chrono::duration<double>(Clock::now() - start).count();
            }
        });
        state.SetIterationTime(seconds / 2);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(LoadSites)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowChooser)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SortByHeading)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    int toolkitArgc = 1;
    char* programOnly[] = {argv[0], nullptr};
    if (!wxEntryStart(toolkitArgc, programOnly) || !wxTheApp->CallOnInit())
        return 1;
    wxInitAllImageHandlers(); // the dialog's icon
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const wxString& file : Written())
        wxRemoveFile(file);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
