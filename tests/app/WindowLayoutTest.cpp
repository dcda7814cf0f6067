// The main window on a laptop screen under a window manager: the binary runs
// on an X server of that size with openbox (tests/app/WindowLayout.cmake).
// Every page, reached by a click on its tab, must show each of its controls
// whole, inside the window and the screen's work area, with the map beneath;
// also when the preferences ask for a maximised window.
#include "tests/app/FrameDriver.h"

#include "tests/support/FindWindows.h"
#include "tests/support/RealInput.h"
#include "tests/support/ScratchFolder.h"
#include "views/FlatMap.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Where the window lies on the screen. A group box is measured from its
// parent: wxGTK gives as its screen position that of its client area, below
// the caption.
wxRect ScreenRect(wxWindow* w)
{
    if (dynamic_cast<wxStaticBox*>(w))
        return wxRect(w->GetParent()->ClientToScreen(w->GetPosition()), w->GetSize());
    return w->GetScreenRect();
}

std::string Describe(wxWindow* w)
{
    wxString text = w->GetClassInfo()->GetClassName();
    if (auto* field = dynamic_cast<wxTextCtrl*>(w))
        text += " \"" + field->GetValue() + "\"";
    else if (!w->GetLabel().empty())
        text += " \"" + w->GetLabel() + "\"";
    const wxRect r = ScreenRect(w);
    text += wxString::Format(" at %d,%d %dx%d", r.x, r.y, r.width, r.height);
    return text.utf8_string();
}

void ExpectWithin(wxWindow* w, const wxRect& outer, const char* outerName)
{
    EXPECT_TRUE(outer.Contains(ScreenRect(w)))
        << Describe(w) << " is not whole inside the " << outerName
        << wxString::Format(" at %d,%d %dx%d", outer.x, outer.y, outer.width, outer.height).utf8_string();
}

// Its whole natural size (for a field, the width the page gives it): GTK
// squeezes a control given less, and a label loses its end.
void ExpectNotSqueezed(wxWindow* w)
{
    const wxSize natural = dynamic_cast<wxTextCtrl*>(w) ? w->GetEffectiveMinSize() : w->GetBestSize();
    EXPECT_GE(w->GetSize().x, natural.x) << Describe(w) << " is narrower than its text";
    EXPECT_GE(w->GetSize().y, natural.y) << Describe(w) << " is lower than its text";
}

// Preferences of the test's own: none, or one asking for a maximised window.
class Preferences
{
public:
    explicit Preferences(bool maximise)
    {
        if (const char* saved = std::getenv("XDG_CONFIG_HOME"))
            saved_ = saved;
        wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
        setenv("XDG_CONFIG_HOME", folder_.path.utf8_str(), 1);
        if (maximise) {
            wxFileName::Mkdir(folder_.path + "/Kestrilon", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            wxFFile(folder_.path + "/Kestrilon/Kestrilon.conf", "w").Write("[INIT]\nMAX=1\n");
        }
    }
    ~Preferences()
    {
        if (saved_)
            setenv("XDG_CONFIG_HOME", saved_->utf8_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

private:
    ScratchFolder folder_{"kestrilon-layout"};
    std::optional<wxString> saved_;
};

class WindowLayout : public testing::TestWithParam<bool>
{
};

} // namespace

TEST_P(WindowLayout, EveryControlOfEveryPageAndTheMapAreShownWhole)
{
    Preferences preferences(GetParam());
    FrameDriver driver;
    MainFrame& f = driver.frame();
    RealInput::Activate(f);
    // The window manager frames and places the window over a few round trips,
    // and the window fits itself again once it knows the title bar: until it
    // has the room its layout asks for, or a window manager squeezing it wins.
    RealInput::WaitFor([&] { return f.GetClientSize().y >= f.GetSizer()->CalcMin().y; });
    RealInput::Pass(300);

    const wxRect workArea = wxDisplay(&f).GetClientArea();
    const wxRect window = f.GetScreenRect();
    const wxSize map = f.flatMap->GetSize();
    std::printf("work area %dx%d: window %dx%d, map %dx%d\n", workArea.width, workArea.height, window.width,
                window.height, map.x, map.y);
    EXPECT_TRUE(workArea.Contains(window));

    for (int page = PageInverse; page <= PageCoverage; ++page) {
        SCOPED_TRACE(f.notebook->GetPageText(page).utf8_string());
        if (page != PageInverse)
            driver.RealTabClick(page);
        wxWindow* shown = f.notebook->GetPage(page);
        ExpectWithin(shown, window, "window");
        ExpectWithin(shown, workArea, "work area");
        for (wxWindow* w : All<wxWindow>(shown)) {
            if (!w->IsShown())
                continue;
            ExpectWithin(w, ScreenRect(w->GetParent()), "group or page");
            ExpectWithin(w, ScreenRect(shown), "page");
            if (dynamic_cast<wxTextCtrl*>(w) || dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxRadioButton*>(w))
                ExpectNotSqueezed(w);
        }
    }

    for (wxButton* button : {f.zoomInButton, f.zoomOutButton, f.recalcButton, f.exitButton}) {
        ExpectWithin(button, window, "window");
        ExpectNotSqueezed(button);
    }
    ExpectWithin(f.flatMap, window, "window");
    ExpectWithin(f.flatMap, workArea, "work area");
    // The world keeps its proportion; only a low screen makes it smaller than usual.
    EXPECT_NEAR(map.x * 324.0 / 644.0, map.y, 1.0);
    EXPECT_GE(map.y, 280);
}

INSTANTIATE_TEST_SUITE_P(Preferences, WindowLayout, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Maximise" : "Plain";
                         });
