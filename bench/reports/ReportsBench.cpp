// Writing reports end to end, file included: the one-page calculation report,
// the PDF calculation report of a point whose name runs over many pages, and,
// through the batch command's writers, a batch report of 1,000 site pairs as
// CSV, HTML and PDF, and a PDF one of 300 sites where every other name breaks
// inside its word. Counters give the size of the written file.
#include "reports/BatchCSVReport.h"
#include "reports/BatchMarkupReports.h"
#include "reports/HTMLReportFile.h"
#include "reports/MarkupReports.h"
#include "reports/PDFReportFile.h"
#include "tests/reports/LongNames.h"
#include "tests/reports/SampleReport.h"

#include <benchmark/benchmark.h>
#include <wx/log.h>

#include <filesystem>

namespace {

std::string OutputPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

// As in the program: the writer's debug messages (each block of mark-up) are dropped.
void QuietLog()
{
    wxLog::SetLogLevel(wxLOG_Info);
}

void HtmlCalculationReport(benchmark::State& state)
{
    const std::string path = OutputPath("kestrilon-bench-report.htm");
    for (auto _ : state) {
        HTMLReportFile writer(path);
        writer.SetGenerator("Kestrilon version 3.4");
        writer.SetTitle("GREAT CIRCLE DISTANCE CALCULATIONS");
        writer.WriteHeader("#e0ffff");
        WriteSampleBody(writer, {"<br>", "sup"});
        writer.EndDocument();
        if (!writer.Close())
            state.SkipWithError("not written");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

void PdfCalculationReport(benchmark::State& state)
{
    QuietLog();
    const std::string path = OutputPath("kestrilon-bench-report.pdf");
    wxImage map(1024, 512);
    map.SetRGB(wxRect(0, 0, 1024, 512), 30, 80, 160);
    for (auto _ : state) {
        PDFReportFile writer(path);
        writer.SetGenerator("Kestrilon version 3.4");
        writer.SetTitle("GREAT CIRCLE DISTANCE CALCULATIONS");
        writer.WriteHeader();
        WriteSampleBody(writer, {"<br/>", "SUP"});
        writer.EndDocument();
        writer.WriteImage("map", map, 200, 0);
        if (!writer.Close())
            state.SkipWithError("not written");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

// A name of state.range(0) letters without a blank: its row of the table
// runs over pages. The time should grow in proportion to the name's length.
void PdfReportOfALongName(benchmark::State& state)
{
    QuietLog();
    const std::string path = OutputPath("kestrilon-bench-long-name.pdf");
    CalculationValues values;
    values.generator = "Kestrilon version 3.4";
    values.description = "Great circle distance and azimuths between two points";
    values.lat1 = -33.73;
    values.lon1 = 151.25;
    values.lat2 = 51.5;
    values.lon2 = -0.45;
    values.name1 = wxString('x', static_cast<size_t>(state.range(0)));
    values.name2 = "London";
    const wxImage map(1024, 512);
    for (auto _ : state) {
        if (!WritePDFReport(path, values, map))
            state.SkipWithError("not written");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

// A chain of sites along the east coast of Australia, one pair per site after
// the first; with longNames, every other site is named by a 284-character
// name without a blank.
MapList Sites(int pairs, bool longNames = false)
{
    MapList sites;
    for (int i = 0; i <= pairs; ++i) {
        MapPoint site;
        site.kind = MarkedPoint;
        site.lat = -40 + 0.02 * i;
        site.lon = 145 + 0.01 * i;
        site.name = longNames && i % 2 ? wxString(BlanklessName()) : wxString::Format("Site %d & <%d>", i, i);
        sites.push_back(site);
    }
    return sites;
}

// The batch command's own writers: one inverse solution and two declinations
// per pair, the table rows, the file.
template <bool (*WriteReport)(const wxString&, const MapList&, bool, const wxString&, const wxString&)>
void BatchReport(benchmark::State& state, const char* name, bool longNames = false)
{
    QuietLog();
    const std::string path = OutputPath(name);
    const MapList sites = Sites(static_cast<int>(state.range(0)), longNames);
    for (auto _ : state) {
        if (!WriteReport(path, sites, true, "Kestrilon version 3.4", "DESCRIPTION"))
            state.SkipWithError("not written");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

void CsvBatchReport(benchmark::State& state)
{
    BatchReport<WriteBatchCSVReport>(state, "kestrilon-bench-batch.csv");
}

void HtmlBatchReport(benchmark::State& state)
{
    BatchReport<WriteBatchHTMLReport>(state, "kestrilon-bench-batch.htm");
}

void PdfBatchReport(benchmark::State& state)
{
    BatchReport<WriteBatchPDFReport>(state, "kestrilon-bench-batch.pdf");
}

// The same for the batch of long names against PdfBatchReport/299.
void PdfBatchReportOfLongNames(benchmark::State& state)
{
    BatchReport<WriteBatchPDFReport>(state, "kestrilon-bench-batch-long.pdf", true);
}

} // namespace

BENCHMARK(HtmlCalculationReport)->Unit(benchmark::kMillisecond);
BENCHMARK(PdfCalculationReport)->Unit(benchmark::kMillisecond);
BENCHMARK(PdfReportOfALongName)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CsvBatchReport)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(HtmlBatchReport)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(PdfBatchReport)->Arg(1000)->Arg(299)->Unit(benchmark::kMillisecond);
BENCHMARK(PdfBatchReportOfLongNames)->Arg(299)->Unit(benchmark::kMillisecond);
