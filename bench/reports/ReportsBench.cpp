// Writing reports end to end, file included: the one-page calculation report
// and a batch report of 1,000 site pairs, as HTML and as PDF. Counters give
// the size of the written file and, for PDF, its page count.
#include "reports/HTMLReportFile.h"
#include "reports/PDFReportFile.h"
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

// The batch table's heads and rows through either writer.
template <class Writer>
void WriteBatchTable(Writer& writer, int pairs)
{
    writer.BeginTable("");
    writer.BeginRow("");
    writer.WriteCell("POINT 1", false, "top", 3, 1);
    writer.WriteCell("POINT 2", false, "top", 3, 1);
    writer.WriteCell("RESULTS", false, "top", 5, 1);
    writer.BeginRow("");
    for (const char* head : {"Latitude", "Longitude", "Name", "Latitude", "Longitude", "Name", "Distance (km)"})
        writer.WriteCell(head, true, "mid", 1, 2);
    writer.WriteCell("Forward Azimuth", true, "mid", 2, 1);
    writer.WriteCell("Reverse Azimuth", true, "mid", 2, 1);
    writer.BeginRow("");
    for (const char* head : {"(True)", "(Magnetic)", "(True)", "(Magnetic)"})
        writer.WriteCell(head, true, "mid", 1, 1);
    for (int i = 0; i < pairs; ++i)
        writer.WriteRow(wxString::Format("%6.4f\t%6.4f\t<B>Site %d</B>\t%6.4f\t%6.4f\t<B>Site %d</B>\t"
                                         "<B>1,%03d.250</B>\t%4.1f\t%4.1f\t%4.1f\t%4.1f",
                                         -33.73 + i * 0.01, 151.25 - i * 0.02, i, -33.74 + i * 0.01,
                                         151.27 - i * 0.02, i + 1, i % 1000, 12.5, 0.3, 192.5, 180.3),
                        "mid");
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

void HtmlBatchReport(benchmark::State& state)
{
    const std::string path = OutputPath("kestrilon-bench-batch.htm");
    for (auto _ : state) {
        HTMLReportFile writer(path);
        writer.WriteHeader("#e0ffff");
        WriteBatchTable(writer, static_cast<int>(state.range(0)));
        writer.EndDocument();
        if (!writer.Close())
            state.SkipWithError("not written");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

void PdfBatchReport(benchmark::State& state)
{
    QuietLog();
    const std::string path = OutputPath("kestrilon-bench-batch.pdf");
    for (auto _ : state) {
        PDFReportFile writer(path);
        writer.WriteHeader();
        WriteBatchTable(writer, static_cast<int>(state.range(0)));
        writer.EndDocument();
        if (!writer.Close())
            state.SkipWithError("not written");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

} // namespace

BENCHMARK(HtmlCalculationReport)->Unit(benchmark::kMillisecond);
BENCHMARK(PdfCalculationReport)->Unit(benchmark::kMillisecond);
BENCHMARK(HtmlBatchReport)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(PdfBatchReport)->Arg(1000)->Unit(benchmark::kMillisecond);
