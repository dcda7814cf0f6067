// libFuzzer's start-up hook for every target: the toolkit started, and a wx
// assertion made a fault of the run. Left to itself the toolkit prints an
// assertion and goes on, so an input that breaks what wx takes for granted
// would pass unreported.
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Ends the run on the spot: libFuzzer reports the abort with the input.
void FailOnAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message)
{
    std::fprintf(stderr, "wx assertion failed at %s:%d in %s(): \"%s\" %s\n", file.utf8_str().data(), line,
                 function.utf8_str().data(), condition.utf8_str().data(), message.utf8_str().data());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    wxSetAssertHandler(FailOnAssertion);
    return 0;
}
