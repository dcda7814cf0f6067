#include "fuzz/ListInvariants.h"

#include <wx/filefn.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Broken(const char* what, const char* format = "")
{
    std::fprintf(stderr, "map data invariant broken (%s): %s\n", format, what);
    std::abort();
}

void CheckRecords(const MapList& list)
{
    if (list.empty() || !list.back().IsBreak())
        Broken("a list read does not end with a break");
    bool radiusRecord = true; // a run starts the list
    for (const MapPoint& point : list) {
        if (!std::isfinite(point.lat) || !std::isfinite(point.lon) || !std::isfinite(point.alt))
            Broken("a record is not finite");
        const bool isRadius = point.kind == CirclePoint && radiusRecord;
        if (!point.IsBreak() && !isRadius && std::abs(point.lat) > 90 + 1e-9)
            Broken("a latitude is out of range");
        radiusRecord = point.IsBreak();
    }
}

// Angle between two positions on the sphere, degrees.
double Separation(const MapPoint& a, const MapPoint& b)
{
    const double rad = M_PI / 180;
    const double h = std::pow(std::sin((b.lat - a.lat) * rad / 2), 2)
                     + std::cos(a.lat * rad) * std::cos(b.lat * rad) * std::pow(std::sin((b.lon - a.lon) * rad / 2), 2);
    return 2 * std::asin(std::sqrt(std::min(1.0, h))) / rad;
}

bool Near(double a, double b, double absolute, double relative)
{
    return std::fabs(a - b) <= absolute + relative * std::fabs(b);
}

// How closely a record read again must match the one saved.
struct Precision
{
    double degrees = 0;   // latitude and longitude
    double metres = 0;    // altitude, or `relative` of its size when more
    double relative = 0;
    double perimeter = 0; // a circle's perimeter, computed again from its rounded centre and radius, degrees
    double radius = 0;    // a circle's radius, km
};

bool SameRecord(const MapPoint& r, const MapPoint& w, bool isRadius, const Precision& p)
{
    if (r.kind != w.kind || r.name != w.name || r.colour != w.colour)
        return false;
    if (r.IsBreak())
        return true;
    if (isRadius ? !Near(r.lat, w.lat, p.radius, 1e-12)
                 : r.kind == CirclePoint ? Separation(r, w) > p.perimeter
                                         : !Near(r.lat, w.lat, p.degrees, 0) || !Near(r.lon, w.lon, p.degrees, 0))
        return false;
    // Every altitude at or below NoAltitude stands for none.
    if (r.alt <= NoAltitude && w.alt <= NoAltitude)
        return true;
    return Near(r.alt, w.alt, p.metres, p.relative) && r.altMode == w.altMode;
}

// Whether `read` holds the records of `written`, in order. With
// `addedVertices` it may also hold unnamed path vertices between them: GeoJSON
// lines get about one position per degree of latitude or longitude, and near
// a pole the positions added to a short line are that far apart again.
bool KeepsRecords(const MapList& read, const MapList& written, const Precision& p, bool addedVertices = false)
{
    auto w = written.begin();
    bool radiusRecord = true;
    for (const MapPoint& r : read) {
        if (w != written.end() && SameRecord(r, *w, w->kind == CirclePoint && radiusRecord, p)) {
            radiusRecord = w->IsBreak();
            ++w;
        } else if (!addedVertices || r.kind != PathVertex || !r.name.empty()) {
            return false;
        }
    }
    return w == written.end();
}

// Saves the list in the format of `extension`; the file's name. Saving
// changes no record: the list is saved as it is, not a copy of it.
wxString Saved(MapList& list, const char* extension)
{
    const wxString path = FuzzScratchFile("saved", extension);
    if (!list.SaveData(path, ""))
        Broken("a list read cannot be saved", extension);
    return path;
}

// The list in a file saved in the format of `extension`.
MapList Loaded(const wxString& path, const char* extension)
{
    MapList back;
    if (!back.LoadData(path))
        Broken("a saved list does not load again", extension);
    CheckRecords(back);
    return back;
}

// The bytes of a file.
std::string Bytes(const wxString& path)
{
    std::ifstream file(std::string(path.fn_str()), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Whether these bytes were saved before in this run, at the same step of
// the checks. What a step checks depends on the bytes alone (they load into
// the same records every time), so bytes checked once need no second check;
// and most inputs of a run differ from one before them only where the
// reader takes no notice, and save the same bytes. The hashes fill a table
// made once (an input that leaves memory allocated behind it makes libFuzzer
// run it again to look for a leak), emptied when half full.
bool SavedBefore(int step, const char* extension, const std::string& bytes)
{
    static std::vector<uint64_t> keys(size_t(1) << 20); // open addressing; 0 is a free place
    static size_t used = 0;
    const std::hash<std::string_view> hash;
    uint64_t key = (hash(bytes) * 31 + hash(extension)) * 31 + uint64_t(step);
    key += key == 0;
    if (used > keys.size() / 2) {
        std::fill(keys.begin(), keys.end(), 0);
        used = 0;
    }
    for (size_t i = key & (keys.size() - 1);; i = (i + 1) & (keys.size() - 1)) {
        if (keys[i] == key)
            return true;
        if (keys[i] == 0) {
            keys[i] = key;
            ++used;
            return false;
        }
    }
}

} // namespace

wxString FuzzScratchFile(const char* what, const char* extension)
{
    // Each name is made once, and its file removed when the run ends: a list
    // saved may take megabytes of /dev/shm, which is memory.
    static struct Files
    {
        std::map<std::string, wxString> named;
        std::vector<std::string> paths; // for the end, when the toolkit's conversions may be gone
        ~Files()
        {
            for (const std::string& path : paths)
                std::remove(path.c_str());
        }
    } files;
    const std::string key = std::string(what) + '.' + extension;
    const auto known = files.named.find(key);
    if (known != files.named.end())
        return known->second;
    static const char* const folder = wxDirExists("/dev/shm") ? "/dev/shm" : "/tmp";
    const wxString name = wxString::Format("%s/kestrilon-fuzz-%s-%lu.%s", folder, what, wxGetProcessId(), extension);
    files.named.emplace(key, name);
    files.paths.emplace_back(name.fn_str());
    return name;
}

void CheckLoad(MapList& list, bool loaded, const char* extension, size_t inputSize)
{
    const bool geoJSON = std::strcmp(extension, "geojson") == 0;
    if (list.empty()) {
        if (loaded && !geoJSON)
            Broken("a file loaded without records", extension);
        return;
    }
    CheckRecords(list);
    if (!loaded) {
        if (!geoJSON)
            Broken("a refused file left records behind", extension);
        return;
    }
    // One written format per input, chosen by its size, keeps the runs
    // quick; the fuzzer's changes of size reach all three.
    const char* const formats[] = {"txt", "kml", "geojson"};
    const char* const format = formats[inputSize % 3];
    const wxString path = Saved(list, format);
    const std::string first = Bytes(path);
    const bool againstList = std::strcmp(format, "txt") == 0 && std::strcmp(extension, "txt") == 0;
    // Bytes checked before are loaded again only to be compared with the list.
    const bool checkedBefore = SavedBefore(1, format, first);
    if (checkedBefore && !againstList)
        return;
    MapList once = Loaded(path, format);
    // Point-list text keeps six decimals of a degree, radii and altitudes to
    // the metre or millimetre, altitudes beyond 10000 km to four digits.
    Precision text;
    text.degrees = 5.0001e-7;
    text.metres = text.relative = text.radius = 5e-4;
    text.perimeter = 1e-5;
    if (againstList && (once.size() != list.size() || !KeepsRecords(once, list, text)))
        Broken("a point list saved and loaded again differs", format);
    if (checkedBefore)
        return;
    // Saved again as the same bytes, the records are where saving and loading
    // leaves them (the same bytes load into the same records, which save as
    // the same bytes): the last step could only find that again.
    const std::string second = Bytes(Saved(once, format));
    if (second == first || SavedBefore(2, format, second))
        return;
    MapList twice = Loaded(path, format);
    if (!KeepsRecords(Loaded(Saved(twice, format), format), twice, Precision(), std::strcmp(format, "geojson") == 0))
        Broken("saving and loading again changed the records", format);
}
