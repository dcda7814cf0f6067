// The kestrilon executable. The command line is not read: only the program's
// own name reaches the toolkit.
#include "app/MainApp.h"

#include <wx/init.h>
#include <wx/log.h>

#include <csignal>
#include <cstdlib>

namespace {

void IgnoreSignal(int)
{
}

// A write past a limit on file size (ulimit -f, systemd's LimitFSIZE=)
// raises SIGXFSZ, which ends the process by default: a save or a report
// past the limit took the user's work with it, and the graphics driver's
// shader cache ended the program at start-up. Caught, the write fails with
// EFBIG like one to a full disk, and the writer says so. Caught rather than
// ignored, as an ignored signal stays ignored in the programs started from
// here (a report's viewer).
void SurviveFileSizeLimit()
{
    struct sigaction action {};
    action.sa_handler = IgnoreSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &action, nullptr);
}

} // namespace

int main(int, char** argv)
{
    SurviveFileSizeLimit();
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    wxApp::SetInstance(new MainApp);
    int argc = 1;
    char* programOnly[] = {argv[0], nullptr};
    // wxEntry gives -1 when the toolkit could not start (no display, say).
    const int status = wxEntry(argc, programOnly);
    return status == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
