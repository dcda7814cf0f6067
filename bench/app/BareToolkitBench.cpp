// The floor under the program's start-up: the toolkit alone, from process
// start to an empty frame shown and painted, measured as AppBench measures
// the program. Their difference is the program's own start-up.
#include "bench/app/ProcessClock.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdio>

namespace {

class BareApp : public wxApp
{
public:
    bool OnInit() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Bare");
        frame->Show(true);
        frame->Update();
        Yield(true);
        return true;
    }
    wxFrame* frame = nullptr;
};

} // namespace

int main(int, char** argv)
{
    auto* app = new BareApp;
    wxApp::SetInstance(app);
    int argc = 1;
    char* programOnly[] = {argv[0], nullptr};
    if (!wxEntryStart(argc, programOnly) || !app->CallOnInit())
        return 1;
    std::printf("Process start to empty frame shown: %.3f s (clock ticks of %.0f ms)\n",
                SecondsSinceProcessStart(), ProcessClockTickMilliseconds());
    app->frame->Destroy();
    app->OnExit();
    wxEntryCleanup();
    return 0;
}
