// A helper of SaveInPlaceMemoryTest.cpp: saves 400,000 points (some 14 MB of
// point-list text) to the file it is given, with its address space limited
// to what it holds once the list is made and the given KiB beyond, or
// without a limit when none is given. A process of its own, so that no
// memory another test freed gives the text room past the limit. Prints
// "saved", "out of memory" when the save threw, or else the messages
// logged, each followed by "|".
//   mapdata_save_with_limited_memory <file> [<KiB>]
#include "mapdata/MapList.h"
#include "tests/support/TestLog.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The address space this process holds, in bytes.
rlim_t AddressSpace()
{
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return rlim_t(pages) * rlim_t(sysconf(_SC_PAGE_SIZE));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
        return 2;
    wxInitializer toolkit;
    TestLog::Install();
    MapList list;
    for (int i = 0; i < 400000; ++i) {
        MapPoint point;
        point.lat = -30.0 + i * 1e-4;
        point.lon = 150.0 + i * 1e-4;
        point.kind = MarkedPoint;
        point.name = wxString::Format("Site %d", i);
        list.push_back(point);
    }
    list.AddBreak();
    if (argc == 3) {
        const rlim_t limit = AddressSpace() + rlim_t(std::strtoull(argv[2], nullptr, 10)) * 1024;
        const rlimit memory{limit, limit};
        if (setrlimit(RLIMIT_AS, &memory) != 0)
            return 2;
    }
    std::string outcome;
    try {
        if (list.SaveData(wxString::FromUTF8(argv[1]), ""))
            outcome = "saved";
        else
            for (const LoggedMessage& message : TestLog::Messages())
                outcome += message.text + "|";
    } catch (const std::bad_alloc&) {
        outcome = "out of memory"; // the program's command handler says so
    }
    std::fputs(outcome.c_str(), stdout);
    return 0;
}
