// KML and GeoJSON map data of 10^4 and 10^5 vertices: load, save, and a
// conversion of the same file beside GDAL's ogr2ogr doing it. Time should
// grow linearly with the vertices (10x the vertices, under 12x the time)
// and stay within 3x of ogr2ogr.
#include <cstdio>
#include <string>

#include <wx/filename.h>

#include "BenchTools.h"
#include "mapdata/MapList.h"

namespace {

// One path of `vertices` records about 55 m apart, wandering north-east.
MapList Path(int vertices)
{
    MapList list;
    for (int i = 0; i < vertices; ++i)
    {
        MapPoint point;
        point.lat = -33.0 + 0.0005 * (i % 2000) + 1e-6 * i;
        point.lon = 151.0 + 0.0005 * i * 0.01;
        point.colour = ColourRed;
        list.push_back(point);
    }
    list.AddBreak();
    return list;
}

// The file of a path in `extension`, written once per size.
wxString PathFile(int vertices, const char* extension)
{
    const wxString name = Folder() + wxString::Format("/path-%d.%s", vertices, extension);
    if (!wxFileName::FileExists(name))
        Path(vertices).SaveData(name, "benchmark");
    return name;
}

// Saving changes no record, so one list serves every iteration: a copy per
// iteration would time the list's allocation, not the save.
void Save(benchmark::State& state, const char* extension)
{
    MapList list = Path(state.range(0));
    const wxString name = Folder() + "/saved." + extension;
    for (auto _ : state)
        list.SaveData(name, "benchmark");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Load(benchmark::State& state, const char* extension)
{
    const wxString name = PathFile(state.range(0), extension);
    for (auto _ : state)
    {
        StartCold(state);
        MapList list;
        benchmark::DoNotOptimize(list.LoadData(name));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The program's conversion: load one format, save the other.
void Convert(benchmark::State& state, const char* from, const char* to)
{
    const wxString name = PathFile(state.range(0), from);
    const wxString target = Folder() + "/converted." + to;
    for (auto _ : state)
    {
        StartCold(state);
        MapList list;
        list.LoadData(name);
        list.SaveData(target, "");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// GDAL's conversion of the same file.
void Ogr2ogr(benchmark::State& state, const char* from, const char* to)
{
    const wxString name = PathFile(state.range(0), from);
    const std::string target = (Folder() + "/ogr." + to).utf8_string();
    for (auto _ : state)
    {
        std::remove(target.c_str()); // GDAL's GeoJSON driver replaces no file
        RunTool(state, {"ogr2ogr", "-f", std::string(to) == "kml" ? "KML" : "GeoJSON", "-overwrite", target,
                        name.utf8_string()});
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SaveKML(benchmark::State& state) { Save(state, "kml"); }
void LoadKML(benchmark::State& state) { Load(state, "kml"); }
void SaveGeoJSON(benchmark::State& state) { Save(state, "geojson"); }
void LoadGeoJSON(benchmark::State& state) { Load(state, "geojson"); }
void ConvertKMLToGeoJSON(benchmark::State& state) { Convert(state, "kml", "geojson"); }
void Ogr2ogrKMLToGeoJSON(benchmark::State& state) { Ogr2ogr(state, "kml", "geojson"); }
void ConvertGeoJSONToKML(benchmark::State& state) { Convert(state, "geojson", "kml"); }
void Ogr2ogrGeoJSONToKML(benchmark::State& state) { Ogr2ogr(state, "geojson", "kml"); }

} // namespace

BENCHMARK(SaveKML)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadKML)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveGeoJSON)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadGeoJSON)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertKMLToGeoJSON)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Ogr2ogrKMLToGeoJSON)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertGeoJSONToKML)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Ogr2ogrGeoJSONToKML)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
