// Any bytes as a point-list file: the reader must neither crash nor hang,
// and what it accepts must be sound map data that saves and loads again.
#include "fuzz/ListInvariants.h"
#include "mapdata/MapList.h"

#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const wxString path = FuzzScratchFile("input", "txt");
    FILE* file = std::fopen(path.fn_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    wxLogNull quiet;
    MapList list;
    const bool loaded = list.LoadData(path);
    CheckLoad(list, loaded, "txt", size);
    return 0;
}
