// Any bytes as a point-list file: the reader must neither crash nor hang,
// and what it accepts must be sound map data.
#include "mapdata/MapList.h"

#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

wxString InputFile()
{
    static const wxString path = wxString::Format("/tmp/kestrilon-fuzz-%lu.txt", wxGetProcessId());
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(InputFile().fn_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    wxLogNull quiet;
    MapList list;
    const bool loaded = list.LoadData(InputFile());
    if (!loaded && !list.empty())
        std::abort(); // a refused file leaves nothing behind
    if (loaded && (list.empty() || !list.back().IsBreak()))
        std::abort(); // every run ends with a break
    bool radiusRecord = true; // a run starts the list
    for (const MapPoint& point : list) {
        if (!std::isfinite(point.lat) || !std::isfinite(point.lon) || !std::isfinite(point.alt))
            std::abort();
        // A circle's first record holds its radius; every other latitude is in range.
        const bool isRadius = point.kind == CirclePoint && radiusRecord;
        if (!point.IsBreak() && !isRadius && std::abs(point.lat) > 90 + 1e-9)
            std::abort();
        radiusRecord = point.IsBreak();
    }
    return 0;
}
