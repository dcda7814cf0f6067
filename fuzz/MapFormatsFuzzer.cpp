// libFuzzer target for one map data reader: the input becomes a file with
// the reader's extension (FUZZ_EXTENSION) and is loaded through LoadData.
// What it accepts must be sound map data that saves and loads again.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <wx/log.h>

#include "fuzz/ListInvariants.h"
#include "mapdata/MapList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const wxString path = [] {
        wxLog::EnableLogging(false); // the messages are the readers' normal output
        return FuzzScratchFile("input", FUZZ_EXTENSION);
    }();
    FILE* file = std::fopen(path.fn_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    MapList list;
    const bool loaded = list.LoadData(path);
    CheckLoad(list, loaded, FUZZ_EXTENSION, size);
    return 0;
}
