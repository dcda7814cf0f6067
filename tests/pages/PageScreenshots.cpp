// Saves a picture of one calculation page at its natural size, with the
// default points calculated: pages_screenshots <PageClass> <file.png>.
// Run it on an X display (scripts/screenshots/pages.sh starts one under Xvfb).
#include "pages/CoveragePanel.h"
#include "pages/DirectPanel.h"
#include "pages/InversePanel.h"
#include "pages/RhumbPanel.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/utils.h>

#include <cstdio>

class ScreenshotApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        if (argc != 3 || !Save(argv[1], argv[2])) {
            std::fputs("usage: pages_screenshots InversePanel|DirectPanel|RhumbPanel|CoveragePanel <file.png>\n",
                       stderr);
            exitCode_ = 1;
        }
        return true;
    }

    // The picture is taken in OnInit: no main loop is needed.
    int OnRun() override { return exitCode_; }

private:
    int exitCode_ = 0;

    static CalculationPage* Make(const wxString& name, wxWindow* parent)
    {
        if (name == "InversePanel")
            return new InversePanel(parent, wxID_ANY);
        if (name == "DirectPanel")
            return new DirectPanel(parent, wxID_ANY);
        if (name == "RhumbPanel")
            return new RhumbPanel(parent, wxID_ANY);
        if (name == "CoveragePanel")
            return new CoveragePanel(parent, wxID_ANY);
        return nullptr;
    }

    // Lets the X server map and paint the frame before it is read back.
    static void Settle(wxFrame* frame)
    {
        for (int i = 0; i < 25; ++i) {
            frame->Update();
            wxYield();
            wxMilliSleep(20);
        }
    }

    static bool Save(const wxString& name, const wxString& path)
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Kestrilon");
        auto* notebook = new wxNotebook(frame, wxID_ANY);
        CalculationPage* page = Make(name, notebook);
        if (!page)
            return false;
        notebook->AddPage(page, name, true);
        page->PageShown();
        // GTK gives its controls their real sizes once they are on screen:
        // show the page, then measure it again and take that natural size.
        frame->SetClientSize(page->GetBestSize() + wxSize(40, 80));
        frame->Move(0, 0);
        frame->Show();
        Settle(frame);
        page->InvalidateBestSize();
        const wxSize natural = page->GetBestSize();
        frame->SetClientSize(natural + wxSize(40, 80));
        Settle(frame);
        const wxRect area(page->GetScreenPosition(), natural);
        wxBitmap picture(area.width, area.height);
        wxMemoryDC memory(picture);
        wxScreenDC screen;
        memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
        memory.SelectObject(wxNullBitmap);
        frame->Destroy();
        return picture.SaveFile(path, wxBITMAP_TYPE_PNG);
    }
};

wxIMPLEMENT_APP(ScreenshotApp);
