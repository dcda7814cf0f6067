// libFuzzer's start-up hook for the targets that need the toolkit started.
#include <wx/init.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    return 0;
}
