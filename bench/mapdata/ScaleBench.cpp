// Map data at the scale of real files, beside GDAL in the same run: KML of
// many point placemarks, of a style before each placemark and of one long
// track, GeoJSON of many features, long KML style chains, and the peak
// memory of a load against the file's size. Targets: conversions within
// 0.3x of ogr2ogr, the track's peak no higher than ogr2ogr's, loads linear
// (10x the features, under 12x the time), styled placemarks loaded in at
// most 0.6 times the processor time the faster of GDAL's two KML readers
// takes to read them, as are paths sharing styles or each with a style or
// a style map of its own (the ...Bound cases fail past it), GeoJSON of
// 4 x 10^5 and 10^6 features loaded in at most half the time ogrinfo takes
// to read them, no
// load above three times its file's size in memory (GeoJSON: twice), and
// saving a long track as GeoJSON adding little to the peak of its load.
// Files of bare positions show what a record costs: the heap it holds once
// loaded, its list node included; the shortest of them (lines "3,-7") peak
// at 16 times their size, which is why a load's limit counts its records,
// not only its file's size.
#include <malloc.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/filename.h>

#include "BenchTools.h"
#include "mapdata/MapList.h"

namespace {

// A file written once per run by `write`, which prints into it.
wxString MadeFile(const wxString& name, const std::function<void(FILE*)>& write)
{
    const wxString path = Folder() + "/" + name;
    if (!wxFileName::FileExists(path))
    {
        FILE* file = std::fopen(path.fn_str(), "w");
        write(file);
        std::fclose(file);
    }
    return path;
}

double FileBytes(const wxString& path)
{
    return double(wxFileName::GetSize(path).GetValue());
}

const char* const KmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n";
const char* const KmlTail = "</Document></kml>\n";

// Point placemarks, one a line, or all on one line.
wxString Placemarks(long count, bool oneLine = false)
{
    const wxString name = wxString::Format("placemarks-%ld%s.kml", count, oneLine ? "-line" : "");
    return MadeFile(name, [&](FILE* file) {
        std::fputs(KmlHead, file);
        for (long i = 0; i < count; ++i)
            std::fprintf(file, "<Placemark><name>site %ld</name><Point><coordinates>%.6f,%.6f,0</coordinates>"
                               "</Point></Placemark>%s",
                         i, -180 + (i % 36000) * 0.01, -60 + (i % 12000) * 0.01, oneLine ? "" : "\n");
        std::fputs(KmlTail, file);
    });
}

// One LineString of small steps, one position a line: with altitudes and
// seven decimals, or bare "lon,lat" pairs with six.
wxString Track(long vertices, bool pairs = false)
{
    return MadeFile(wxString::Format("track-%ld%s.kml", vertices, pairs ? "-pairs" : ""), [&](FILE* file) {
        std::fputs(KmlHead, file);
        std::fputs("<Placemark><name>track</name><LineString><altitudeMode>absolute</altitudeMode>\n"
                   "<coordinates>\n", file);
        for (long i = 0; i < vertices; ++i)
        {
            const double lon = 151.0 + 1e-5 * i, lat = -33.0 + 1e-5 * (i % 5000);
            if (pairs)
                std::fprintf(file, "%.6f,%.6f\n", lon, lat);
            else
                std::fprintf(file, "%.7f,%.7f,%.1f\n", lon, lat, 100 + (i % 700) * 0.5);
        }
        std::fputs("</coordinates></LineString></Placemark>\n", file);
        std::fputs(KmlTail, file);
    });
}

// A FeatureCollection of named Point features, one a line.
wxString Features(long count)
{
    return MadeFile(wxString::Format("features-%ld.geojson", count), [&](FILE* file) {
        std::fputs("{\"type\": \"FeatureCollection\", \"features\": [\n", file);
        for (long i = 0; i < count; ++i)
            std::fprintf(file, "{\"type\": \"Feature\", \"properties\": {\"name\": \"site %ld\"}, \"geometry\": "
                               "{\"type\": \"Point\", \"coordinates\": [%.6f, %.6f]}}%s\n",
                         i, -180 + (i % 36000) * 0.01, -60 + (i % 12000) * 0.01, i + 1 < count ? "," : "");
        std::fputs("]}\n", file);
    });
}

// A style, a chain of `links` StyleMaps each standing for the one before,
// and 100 placemarks that use the chain's last map.
wxString StyleChain(long links)
{
    return MadeFile(wxString::Format("chain-%ld.kml", links), [&](FILE* file) {
        std::fputs(KmlHead, file);
        std::fputs("<Style id=\"m0\"><LineStyle><color>ff00ff00</color></LineStyle></Style>\n", file);
        for (long i = 1; i <= links; ++i)
            std::fprintf(file, "<StyleMap id=\"m%ld\"><Pair><key>normal</key><styleUrl>#m%ld</styleUrl></Pair>"
                               "</StyleMap>\n", i, i - 1);
        for (int i = 0; i < 100; ++i)
            std::fprintf(file, "<Placemark><name>p%d</name><styleUrl>#m%ld</styleUrl><LineString><coordinates>"
                               "151,-33 152,-34</coordinates></LineString></Placemark>\n", i, links);
        std::fputs(KmlTail, file);
    });
}

// Point placemarks, each after a style of its own that it refers to, as
// many GPS and mapping tools write them; some 200 bytes a placemark.
wxString StyledPlacemarks(long count)
{
    return MadeFile(wxString::Format("styled-%ld.kml", count), [&](FILE* file) {
        std::fputs(KmlHead, file);
        for (long i = 0; i < count; ++i)
            std::fprintf(file, "<Style id=\"s%ld\"><LabelStyle><color>ff%06lx</color></LabelStyle></Style>\n"
                               "<Placemark><name>site %ld</name><styleUrl>#s%ld</styleUrl>"
                               "<Point><coordinates>%.6f,%.6f,0</coordinates></Point></Placemark>\n",
                         i, (i * 2654435761u) & 0xffffff, i, i, -180 + (i % 36000) * 0.01, -60 + (i % 12000) * 0.01);
        std::fputs(KmlTail, file);
    });
}

// One two-vertex LineString, its positions with altitudes, as mapping
// programs write a short path.
void PrintPath(FILE* file, long i)
{
    const double lon = -180 + (i % 36000) * 0.01, lat = -60 + (i % 12000) * 0.01;
    std::fprintf(file, "<LineString><coordinates>%.6f,%.6f,0 %.6f,%.6f,0</coordinates></LineString></Placemark>\n",
                 lon, lat, lon + 0.005, lat + 0.005);
}

// Two-vertex LineString placemarks, some 160 bytes each: sharing five
// styles defined before them, or without styles.
wxString SharedStyleLines(long count, bool styled)
{
    return MadeFile(wxString::Format("lines-%ld%s.kml", count, styled ? "-shared" : ""), [&](FILE* file) {
        std::fputs(KmlHead, file);
        for (int style = 0; styled && style < 5; ++style)
            std::fprintf(file, "<Style id=\"path%d\"><LineStyle><color>ff%06x</color><width>2</width></LineStyle>"
                               "</Style>\n", style, style * 0x333333);
        for (long i = 0; i < count; ++i)
        {
            std::fprintf(file, "<Placemark><name>path %ld</name>", i);
            if (styled)
                std::fprintf(file, "<styleUrl>#path%ld</styleUrl>", i % 5);
            PrintPath(file, i);
        }
        std::fputs(KmlTail, file);
    });
}

// Two-vertex LineString placemarks, each after a style of its own, or after
// two styles and the style map that pairs them.
wxString OwnStyleLines(long count, bool styleMap)
{
    return MadeFile(wxString::Format("lines-%ld-own-%s.kml", count, styleMap ? "map" : "style"), [&](FILE* file) {
        std::fputs(KmlHead, file);
        for (long i = 0; i < count; ++i)
        {
            const unsigned long colour = (i * 2654435761u) & 0xffffff;
            if (styleMap)
                std::fprintf(file, "<Style id=\"n%ld\"><LineStyle><color>ff%06lx</color></LineStyle></Style>\n"
                                   "<Style id=\"h%ld\"><LineStyle><color>ff%06lx</color><width>3</width></LineStyle>"
                                   "</Style>\n<StyleMap id=\"m%ld\"><Pair><key>normal</key><styleUrl>#n%ld</styleUrl>"
                                   "</Pair><Pair><key>highlight</key><styleUrl>#h%ld</styleUrl></Pair></StyleMap>\n"
                                   "<Placemark><name>path %ld</name><styleUrl>#m%ld</styleUrl>",
                             i, colour, i, colour ^ 0xffffff, i, i, i, i, i);
            else
                std::fprintf(file, "<Style id=\"s%ld\"><LineStyle><color>ff%06lx</color></LineStyle></Style>\n"
                                   "<Placemark><name>path %ld</name><styleUrl>#s%ld</styleUrl>",
                             i, colour, i, i);
            PrintPath(file, i);
        }
        std::fputs(KmlTail, file);
    });
}

// Waypoints, one a line.
wxString Waypoints(long count)
{
    return MadeFile(wxString::Format("waypoints-%ld.gpx", count), [&](FILE* file) {
        std::fputs("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"bench\">\n", file);
        for (long i = 0; i < count; ++i)
            std::fprintf(file, "<wpt lat=\"%.6f\" lon=\"%.6f\"><name>site %ld</name></wpt>\n",
                         -60 + (i % 12000) * 0.01, -180 + (i % 36000) * 0.01, i);
        std::fputs("</gpx>\n", file);
    });
}

// Named points of point-list text, one a line.
wxString Sites(long count)
{
    return MadeFile(wxString::Format("sites-%ld.txt", count), [&](FILE* file) {
        for (long i = 0; i < count; ++i)
            std::fprintf(file, "%.6f,%.6f,\"site %ld\"\n", -60 + (i % 12000) * 0.01, -180 + (i % 36000) * 0.01, i);
    });
}

// Bare positions, one a line, in the program's own point-list format as it
// writes them ("lat,lon" with six decimals, 18 to 22 bytes a line).
wxString WrittenPositions(long count)
{
    const wxString path = Folder() + wxString::Format("/positions-%ld.txt", count);
    if (!wxFileName::FileExists(path))
    {
        MapList list;
        list.resize(count);
        long i = 0;
        for (MapPoint& record : list)
        {
            record.lat = -60 + (i % 12000) * 0.01 + 1e-6 * (i % 7);
            record.lon = -180 + (i % 36000) * 0.01 + 1e-6 * (i % 11);
            ++i;
        }
        list.SaveData(path, "");
    }
    return path;
}

// Bare positions of point-list text, one a line: with two decimals
// ("-33.87,151.21"), or as short as a line can be ("3,-7").
wxString ShortPositions(long count, bool shortest)
{
    return MadeFile(wxString::Format("short-%ld%s.txt", count, shortest ? "-shortest" : ""), [&](FILE* file) {
        for (long i = 0; i < count; ++i)
            if (shortest)
                std::fprintf(file, "%ld,-%ld\n", i % 10, i % 7);
            else
                std::fprintf(file, "%.2f,%.2f\n", -60 + (i % 12000) * 0.01, -180 + (i % 36000) * 0.01);
    });
}

// One GeoJSON LineString feature of positions with five decimals, on one line.
wxString GeoJSONLine(long count)
{
    return MadeFile(wxString::Format("line-%ld.geojson", count), [&](FILE* file) {
        std::fputs("{\"type\": \"Feature\", \"properties\": {\"name\": \"track\"}, \"geometry\": "
                   "{\"type\": \"LineString\", \"coordinates\": [", file);
        for (long i = 0; i < count; ++i)
            std::fprintf(file, "%s[%.5f,%.5f]", i ? "," : "", 151.0 + 1e-5 * i, -33.0 + 1e-5 * (i % 5000));
        std::fputs("]}}\n", file);
    });
}

// One field of `bytes` on one line, between `before` and `after`.
wxString LongField(const char* name, const char* before, const char* after, long bytes)
{
    return MadeFile(wxString::Format("%ld-%s", bytes, name), [&](FILE* file) {
        std::fputs(before, file);
        const std::string block(size_t(1) << 20, 'n');
        for (long left = bytes; left > 0; left -= long(block.size()))
            std::fwrite(block.data(), 1, std::min<size_t>(size_t(left), block.size()), file);
        std::fputs(after, file);
    });
}

// A GPX track of points with elevations, one a line.
wxString GpxTrack(long count)
{
    return MadeFile(wxString::Format("track-%ld.gpx", count), [&](FILE* file) {
        std::fputs("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"bench\">\n<trk><trkseg>\n", file);
        for (long i = 0; i < count; ++i)
            std::fprintf(file, "<trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>%.1f</ele></trkpt>\n",
                         -33.0 + 1e-5 * (i % 5000), 151.0 + 1e-5 * i, 100 + (i % 700) * 0.5);
        std::fputs("</trkseg></trk>\n</gpx>\n", file);
    });
}

// Memory the allocator has handed out, blocks it maps on their own (a
// list's large record blocks) included.
size_t HeapInUse()
{
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// Loads (and, given a target, converts) the file; the peak memory above
// what the process held before, in MB and against the file's size, measured
// in a run of its own, and the heap the loaded list holds for each of its
// records.
void Ours(benchmark::State& state, const wxString& path, const char* target = nullptr)
{
    const wxString out = target ? Folder() + "/" + target : wxString();
    double perRecord = 0;
    for (auto _ : state)
    {
        StartCold(state);
        state.PauseTiming();
        const size_t heapBefore = HeapInUse();
        state.ResumeTiming();
        MapList list;
        const bool loaded = list.LoadData(path);
        state.PauseTiming();
        if (loaded)
            perRecord = double(HeapInUse() - heapBefore) / list.size();
        state.ResumeTiming();
        if (!loaded)
            state.SkipWithError("load failed");
        else if (target && !list.SaveData(out, ""))
            state.SkipWithError("save failed");
    }
    const size_t peak = FreshLoadPeak(state, path, out);
    state.counters["MB peak"] = peak / 1e6;
    state.counters["x file"] = peak / FileBytes(path);
    state.counters["B/record"] = perRecord;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ogr2ogr converting the file to GeoJSON: its whole process's peak memory.
void Ogr2ogr(benchmark::State& state, const wxString& path)
{
    const std::string target = (Folder() + "/ogr.geojson").utf8_string();
    size_t peak = 0;
    for (auto _ : state)
    {
        std::remove(target.c_str()); // GDAL's GeoJSON driver replaces no file
        peak = RunTool(state, {"ogr2ogr", "-f", "GeoJSON", "-overwrite", target, path.utf8_string()});
    }
    state.counters["MB peak"] = peak / 1e6;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ConvertPlacemarks(benchmark::State& state) { Ours(state, Placemarks(state.range(0)), "placemarks.geojson"); }
void Ogr2ogrPlacemarks(benchmark::State& state) { Ogr2ogr(state, Placemarks(state.range(0))); }
void ConvertTrack(benchmark::State& state) { Ours(state, Track(state.range(0)), "track.geojson"); }
void Ogr2ogrTrack(benchmark::State& state) { Ogr2ogr(state, Track(state.range(0))); }
void LoadFeatures(benchmark::State& state) { Ours(state, Features(state.range(0))); }
void PeakTrack(benchmark::State& state) { Ours(state, Track(state.range(0))); }
void PeakTrackSaved(benchmark::State& state) { Ours(state, Track(state.range(0)), "track.geojson"); }
void LoadStyleChain(benchmark::State& state) { Ours(state, StyleChain(state.range(0))); }
void LoadStyledPlacemarks(benchmark::State& state) { Ours(state, StyledPlacemarks(state.range(0))); }

// The processor seconds this process spends on `work`: unlike the time on
// the clock, it hardly grows on a busy machine.
double ProcessorSeconds(const std::function<void()>& work)
{
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return time.tv_sec + time.tv_nsec * 1e-9;
    };
    const double start = now();
    work();
    return now() - start;
}

// The processor seconds a load of the file takes, from a heap given back to
// the system.
double LoadSeconds(benchmark::State& state, const wxString& path)
{
    malloc_trim(0);
    MapList list;
    bool loaded = false;
    const double seconds = ProcessorSeconds([&] { loaded = list.LoadData(path); });
    if (!loaded)
        state.SkipWithError("load failed");
    return seconds;
}

// The processor seconds of the faster of GDAL's two KML readers reading
// the file for its summary: GDAL's own, and libkml (ogrinfo's default).
// libkml is quadratic on a style per placemark: its run is stopped at ten
// times the other's (5 s on the clock at least) and then counts as slower.
double GdalSeconds(benchmark::State& state, const wxString& path)
{
    const std::string file = path.utf8_string();
    const double own = ToolSeconds(state, {"ogrinfo", "--config", "GDAL_SKIP", "LIBKML", "-ro", "-so", "-al", file}, 600);
    const double libkml = ToolSeconds(state, {"ogrinfo", "-ro", "-so", "-al", file}, std::max(5.0, 10 * own));
    return std::min(own, libkml);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The processor seconds of our load and of the faster GDAL reader, medians
// of three rounds taken in turn, each without the start-up that reading a
// file of one placemark takes.
std::pair<double, double> NetSeconds(benchmark::State& state, const wxString& path)
{
    const wxString one = MadeFile("one-placemark.kml", [](FILE* file) {
        std::fprintf(file, "%s<Placemark><name>site</name><Point><coordinates>151.2,-33.9</coordinates></Point>"
                           "</Placemark>\n%s", KmlHead, KmlTail);
    });
    std::vector<double> ours, theirs;
    for (int run = 0; run < 3; ++run)
    {
        theirs.push_back(GdalSeconds(state, path) - GdalSeconds(state, one));
        ours.push_back(LoadSeconds(state, path) - LoadSeconds(state, one));
    }
    return {Median(ours), Median(theirs)};
}

// A KML file loaded in at most 0.6 times the processor time the faster of
// GDAL's readers takes to read it; fails past it.
void GdalBound(benchmark::State& state, const wxString& path)
{
    for (auto _ : state)
    {
        const auto [ours, theirs] = NetSeconds(state, path);
        state.counters["x GDAL"] = ours / theirs;
        state.counters["s"] = ours;
        state.counters["s GDAL"] = theirs;
        if (ours > 0.6 * theirs)
            state.SkipWithError(wxString::Format("the load took %.2f times the time GDAL's faster reader took "
                                                 "(%.3f s against %.3f s), more than 0.6", ours / theirs, ours, theirs)
                                    .utf8_string()
                                    .c_str());
    }
    MapList list;
    list.LoadData(path);
    state.counters["records"] = double(list.size());
}

void SharedStyleLinesBound(benchmark::State& state) { GdalBound(state, SharedStyleLines(state.range(0), true)); }
void UnstyledLinesBound(benchmark::State& state) { GdalBound(state, SharedStyleLines(state.range(0), false)); }
void OwnStyleLinesBound(benchmark::State& state) { GdalBound(state, OwnStyleLines(state.range(0), false)); }
void OwnStyleMapLinesBound(benchmark::State& state) { GdalBound(state, OwnStyleLines(state.range(0), true)); }

// Styled placemarks: loaded in at most 0.6 times the processor time the
// faster of GDAL's readers takes to read them, and four times as many in at
// most six times the time (four is linear); the quickest of three runs each.
void StyledPlacemarksBound(benchmark::State& state)
{
    const wxString large = StyledPlacemarks(state.range(0)), small = StyledPlacemarks(state.range(0) / 4);
    for (auto _ : state)
    {
        double ours = 1e9, quarter = 1e9;
        const double theirs = NetSeconds(state, large).second;
        for (int run = 0; run < 3; ++run)
        {
            ours = std::min(ours, LoadSeconds(state, large));
            quarter = std::min(quarter, LoadSeconds(state, small));
        }
        state.counters["x GDAL"] = ours / theirs;
        state.counters["x quarter"] = ours / quarter;
        if (ours > 0.6 * theirs)
            state.SkipWithError("the load took more than 0.6 times the time GDAL's faster reader took");
        else if (ours > 6 * quarter)
            state.SkipWithError("four times the placemarks took more than six times the time");
    }
}

// ogrinfo reading every feature of the file for its summary.
void OgrinfoFeatures(benchmark::State& state)
{
    const std::string path = Features(state.range(0)).utf8_string();
    for (auto _ : state)
        RunTool(state, {"ogrinfo", "-ro", "-al", "-so", path});
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Files of some 50 MB in each format.
void PeakOneLineKML(benchmark::State& state) { Ours(state, Placemarks(state.range(0), true)); }
void PeakKML(benchmark::State& state) { Ours(state, Placemarks(state.range(0))); }
void PeakGeoJSON(benchmark::State& state) { Ours(state, Features(state.range(0))); }
void PeakGPX(benchmark::State& state) { Ours(state, Waypoints(state.range(0))); }
void PeakPointList(benchmark::State& state) { Ours(state, Sites(state.range(0))); }
void PeakWrittenPositions(benchmark::State& state) { Ours(state, WrittenPositions(state.range(0))); }
void PeakCoordinatePairs(benchmark::State& state) { Ours(state, Track(state.range(0), true)); }
void PeakGpxTrack(benchmark::State& state) { Ours(state, GpxTrack(state.range(0))); }
void PeakShortPositions(benchmark::State& state) { Ours(state, ShortPositions(state.range(0), false)); }
void PeakShortestPositions(benchmark::State& state) { Ours(state, ShortPositions(state.range(0), true)); }
void PeakGeoJSONLine(benchmark::State& state) { Ours(state, GeoJSONLine(state.range(0))); }
// One field of some 60 MB.
void PeakLongAMGName(benchmark::State& state)
{
    Ours(state, LongField("name.amg", "56 334000 6250000 ", "\n", state.range(0)));
}
void PeakLongQuotedName(benchmark::State& state)
{
    Ours(state, LongField("quoted.txt", "-33.9,151.2,\"", "\"\n", state.range(0)));
}
void PeakLongKMLName(benchmark::State& state)
{
    Ours(state, LongField("name.kml", "<kml><Placemark><name>",
                          "</name><Point><coordinates>151.2,-33.9</coordinates></Point></Placemark></kml>\n",
                          state.range(0)));
}
void PeakLongGPXAttribute(benchmark::State& state)
{
    Ours(state, LongField("attribute.gpx", "<gpx><wpt lat=\"-33.9\" lon=\"151.2\" desc=\"", "\"></wpt></gpx>\n",
                          state.range(0)));
}

} // namespace

BENCHMARK(ConvertPlacemarks)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(Ogr2ogrPlacemarks)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertTrack)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Ogr2ogrTrack)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFeatures)->Arg(4000)->Arg(40000)->Arg(400000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(OgrinfoFeatures)->Arg(400000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadStyleChain)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadStyledPlacemarks)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(StyledPlacemarksBound)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SharedStyleLinesBound)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(UnstyledLinesBound)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OwnStyleLinesBound)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OwnStyleMapLinesBound)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakOneLineKML)->Arg(500000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakKML)->Arg(500000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakGeoJSON)->Arg(500000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakGPX)->Arg(800000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakPointList)->Arg(1500000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakWrittenPositions)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakCoordinatePairs)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakGpxTrack)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakShortPositions)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakShortestPositions)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakGeoJSONLine)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakTrack)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakTrackSaved)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakLongAMGName)->Arg(60000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakLongQuotedName)->Arg(60000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakLongKMLName)->Arg(60000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakLongGPXAttribute)->Arg(60000000)->Iterations(1)->Unit(benchmark::kMillisecond);
