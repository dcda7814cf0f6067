// The kestrilon executable. The command line is not read: only the program's
// own name reaches the toolkit.
#include "app/MainApp.h"
#include "pdf/FontCaches.h"

#include <wx/init.h>
#include <wx/log.h>

#include <cstdlib>

int main(int, char** argv)
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    wxApp::SetInstance(new MainApp);
    int argc = 1;
    char* programOnly[] = {argv[0], nullptr};
    // wxEntry gives -1 when the toolkit could not start (no display, say).
    const int status = wxEntry(argc, programOnly);
#ifdef KESTRILON_LEAK_CHECK
    ReleaseFontCaches();
#endif
    return status == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
