// The main window on a laptop screen under a window manager: the binary runs
// on an X server of that size with openbox (tests/app/WindowLayout.cmake).
// Every page, reached by a click on its tab, must show each of its controls
// whole, inside the window and the screen's work area, with the map beneath;
// also when the preferences ask for a maximised window. The world picture
// fills the flat map to its edges, as the screen shows it. A site named with
// a line break, chosen with the mouse, keeps point 1's group whole.
#include "tests/app/ExportTestSupport.h"
#include "tests/app/FileDialogAnswer.h"
#include "tests/app/FrameDriver.h"
#include "tests/app/OpenDialog.h"
#include "tests/app/WindowManagerState.h"

#include "pages/CitySelectDlg.h"
#include "pages/InversePanel.h"
#include "tests/support/FindWindows.h"
#include "tests/support/RealInput.h"
#include "tests/support/ScratchFolder.h"
#include "views/DxMaps.h"
#include "views/FlatMap.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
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

// Preferences of the test's own: none, or "INIT/MAX" with the value given.
class Preferences
{
public:
    explicit Preferences(const char* maximise)
    {
        if (const char* saved = std::getenv("XDG_CONFIG_HOME"))
            saved_ = saved;
        wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
        setenv("XDG_CONFIG_HOME", folder_.path.utf8_str(), 1);
        if (maximise) {
            wxFileName::Mkdir(folder_.path + "/Kestrilon", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            wxFFile(folder_.path + "/Kestrilon/Kestrilon.conf", "w").Write(wxString("[INIT]\nMAX=") + maximise + "\n");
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

// Until the window manager has framed and placed the window and the window
// has laid itself out for the size it was given; maximised when `maximised`.
void WaitUntilSettled(MainFrame& f, bool maximised)
{
    RealInput::Activate(f);
    if (maximised)
        RealInput::WaitFor([&] { return WindowManagerState(f).Contains("_NET_WM_STATE_MAXIMIZED_VERT"); });
    // The window fits itself again once it knows the title bar: until it has
    // the room its layout asks for, or a window manager squeezing it wins.
    RealInput::WaitFor([&] { return f.GetClientSize().y >= f.GetSizer()->CalcMin().y; });
    RealInput::Pass(300);
    // The map is drawn again at its size once the window has settled.
    FlatMap& map = *f.flatMap;
    RealInput::WaitFor([&] {
        return map.bitmapMaxX + 1 == map.GetClientSize().x && map.bitmapMaxY + 1 == map.GetClientSize().y;
    });
}

class WindowLayout : public testing::TestWithParam<bool>
{
};

// Runs `steps` inside the modal loop of the location chooser, once it shows.
class InTheChooser : public wxModalDialogHook
{
public:
    explicit InTheChooser(std::function<void(CitySelectDlg&)> steps) : steps_(std::move(steps)) { Register(); }
    ~InTheChooser() override { Unregister(); }
    bool opened = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* chooser = dynamic_cast<CitySelectDlg*>(dialog); chooser && !opened) {
            opened = true;
            chooser->CallAfter([this, chooser] { steps_(*chooser); });
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(CitySelectDlg&)> steps_;
};

// Where a screenshot of the test goes: the folder the environment names, or
// this run's scratch folder.
wxString ScreenshotPath(const char* name, const wxWindow& on)
{
    const char* kept = std::getenv("KESTRILON_SCREENSHOT_DIR");
    const wxRect screen = wxDisplay(&on).GetGeometry();
    return wxString::Format("%s/%s-%dx%d.png", kept ? wxString(kept) : exporttest::ScratchFolder(), name,
                            screen.width, screen.height);
}

} // namespace

TEST_P(WindowLayout, EveryControlOfEveryPageAndTheMapAreShownWhole)
{
    Preferences preferences(GetParam() ? "1" : nullptr);
    FrameDriver driver;
    MainFrame& f = driver.frame();
    WaitUntilSettled(f, GetParam());

    const wxRect workArea = wxDisplay(&f).GetClientArea();
    // Maximised, wx still counts the borders the window had before, which
    // the window manager took away: its client area is measured instead.
    const wxRect window = GetParam() ? wxRect(f.ClientToScreen(wxPoint(0, 0)), f.GetClientSize()) : f.GetScreenRect();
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
    // The world keeps its proportion, the picture's 2 : 1, in the map's
    // drawing area; only a low screen makes it smaller than usual.
    EXPECT_EQ(f.flatMap->GetClientSize().x, 2 * f.flatMap->GetClientSize().y);
    EXPECT_GE(map.y, 280);
}

// The world picture fills the flat map to its last row and column, as the
// screen shows it (no background rows along its bottom edge), and a click on
// the map's edges finds the world's edges.
TEST(FlatMapOnTheScreen, TheWorldFillsTheMapAndClicksReachItsEdges)
{
    FrameDriver driver;
    MainFrame& f = driver.frame();
    WaitUntilSettled(f, false);
    FlatMap& map = *f.flatMap;
    RealInput::Pass(500);
    const wxSize size = map.GetClientSize();
    const wxPoint corner = map.ClientToScreen(wxPoint(0, 0));
    std::printf("screen %dx%d: map %dx%d, client %dx%d\n", wxDisplay(&f).GetGeometry().width,
                wxDisplay(&f).GetGeometry().height, map.GetSize().x, map.GetSize().y, size.x, size.y);

    const wxString shot = ScreenshotPath("map-edge", f);
    // The screen as the X server has it (ImageMagick's import), cut to the map.
    const wxString command = wxString::Format("import -window root -crop %dx%d+%d+%d +repage %s", size.x, size.y,
                                              corner.x, corner.y, shot);
    ASSERT_EQ(wxExecute(command, wxEXEC_SYNC), 0) << command;
    const wxImage shown(shot);
    ASSERT_EQ(shown.GetSize(), size);
    // Antarctica's ice along the bottom: not one pixel of the black background.
    for (int y = size.y - 2; y < size.y; ++y) {
        int black = 0;
        for (int x = 0; x < size.x; ++x)
            black += shown.GetRed(x, y) == 0 && shown.GetGreen(x, y) == 0 && shown.GetBlue(x, y) == 0;
        EXPECT_EQ(black, 0) << "row " << y << " of " << size.y;
    }

    // The picture's rows run linearly from 90 N (the first) to 90 S (the
    // last), its columns from 180 W to 180 E. Clicks far apart: two close
    // together make a double click, which sets no point.
    const int w = size.x, h = size.y;
    const wxPoint clicks[] = {{0, 0}, {w - 1, h - 1}, {w / 3, h * 3 / 4}, {w - 1, h - 2}, {1, h - 3}};
    for (const wxPoint& p : clicks) {
        SCOPED_TRACE(wxString::Format("click at %d,%d", p.x, p.y).utf8_string());
        driver.RealMapClick(wxMOUSE_BTN_LEFT, p.x, p.y);
        EXPECT_NEAR(f.lat1, 90 - p.y * 180.0 / (h - 1), 1e-3);
        EXPECT_NEAR(f.lon1, -180 + p.x * 360.0 / (w - 1), 1e-3);
    }
}

// "INIT/MAX" true: the window manager maximises the window, which has no
// resize border, and the map grows into the room the pages and buttons leave
// it, in the world picture's proportion. With the key false or missing the
// window is of fixed size and as large as ever.
TEST(MaximisedWindow, TheMapTakesTheRoomOfTheWorkArea)
{
    struct Opened
    {
        wxRect window;
        wxSize map;
        wxString state;
    };
    auto open = [](const char* maximise) {
        SCOPED_TRACE(maximise ? maximise : "missing");
        Preferences preferences(maximise);
        FrameDriver driver;
        MainFrame& f = driver.frame();
        WaitUntilSettled(f, maximise && *maximise == '1');
        const Opened opened{f.GetScreenRect(), f.flatMap->GetClientSize(), WindowManagerState(f)};
        std::printf("INIT/MAX %s: window %dx%d, map %dx%d, %s\n", maximise ? maximise : "missing",
                    opened.window.width, opened.window.height, opened.map.x, opened.map.y,
                    opened.state.utf8_string().c_str());
        // The world keeps its 2 : 1 whatever the window's size.
        EXPECT_EQ(opened.map.x, 2 * opened.map.y);
        ExpectWithin(f.flatMap, f.GetScreenRect(), "window");
        // The Mercator map and the globe take the flat map's place at its size.
        if (f.directXAvailable) {
            driver.Menu(MainFrame::ID_MERCATOR);
            EXPECT_EQ(f.dxMaps->GetRect(), f.flatMap->GetRect());
            driver.Menu(MainFrame::ID_GLOBE_VIEW);
            EXPECT_EQ(f.dxMaps->GetRect(), f.flatMap->GetRect());
            ExpectWithin(f.dxMaps, f.GetScreenRect(), "window");
        }
        return opened;
    };
    const Opened missing = open(nullptr);
    const Opened off = open("0");
    const Opened on = open("1");

    const wxRect workArea = wxDisplay(0u).GetClientArea();
    EXPECT_FALSE(missing.state.Contains("MAXIMIZED")) << missing.state;
    EXPECT_FALSE(off.state.Contains("MAXIMIZED")) << off.state;
    EXPECT_EQ(off.window.GetSize(), missing.window.GetSize());
    EXPECT_EQ(off.map, missing.map);

    EXPECT_TRUE(on.state.Contains("_NET_WM_STATE_MAXIMIZED_VERT")) << on.state;
    EXPECT_TRUE(on.state.Contains("_NET_WM_STATE_MAXIMIZED_HORZ")) << on.state;
    // The outer size: wx may still count the borders the window had
    // before maximising in the window's position.
    EXPECT_EQ(on.window.GetSize(), workArea.GetSize());
    EXPECT_GT(on.map.y, missing.map.y);
}

// Regression: a KML placemark named "First<line break>line" chosen as point 1
// made its group's label two lines; the group did not grow, and point 1's
// longitude fields and E/W buttons lay half under the POINT 2 group. The
// chooser showed a run of blanks where a name was indented in its file.
TEST(LineBreakName, ChosenAsPointOneKeepsItsGroupWholeAndItsBreakInTheSavedPath)
{
    FrameDriver driver;
    MainFrame& f = driver.frame();
    RealInput::Activate(f);
    RealInput::WaitFor([&] { return f.GetClientSize().y >= f.GetSizer()->CalcMin().y; });
    RealInput::Pass(300);

    // GDAL reads the fixture's names as "First\nline" and
    // "Second site,\n          indented" (ogrinfo -ro -al line-break-name.kml).
    FileDialogAnswer files({KESTRILON_SOURCE_DIR "/tests/data/kml/line-break-name.kml"});
    std::vector<wxString> rows;
    InTheChooser chooser([&](CitySelectDlg& dialog) {
        RealInput::Activate(dialog);
        wxListCtrl& list = *dialog.listCtrl;
        for (long row = 0; row < list.GetItemCount(); ++row)
            rows.push_back(list.GetItemText(row));
        wxRect first;
        list.GetItemRect(0, first);
        RealInput::Click(list, wxPoint(first.x + first.width / 4, first.y + first.height / 2));
        wxWindow& button = *dialog.setPoint1Button;
        RealInput::Click(button, wxPoint(button.GetClientSize().x / 2, button.GetClientSize().y / 2));
    });
    driver.RealMenu(MainFrame::ID_USER_SITE);
    ASSERT_TRUE(RealInput::WaitFor([&] { return chooser.opened && !OpenDialog<CitySelectDlg>(); }));
    RealInput::WaitFor([&] { return !f.name1.empty(); });
    RealInput::Pass(300);

    EXPECT_EQ(rows, (std::vector<wxString>{"First line", "Second site, indented"}));
    EXPECT_EQ(f.name1, "First\nline"); // the record keeps its name whole
    EXPECT_NEAR(f.lat1, -33.8688, 1e-9);
    InversePanel& page = *f.inversePanel;
    EXPECT_EQ(page.pointBox1->GetStaticBox()->GetLabel(), "POINT 1: (First line)");

    // Point 1's longitude row, the last of its group, whole inside the group
    // and clear of point 2's.
    wxStaticBox* group1 = page.pointBox1->GetStaticBox();
    const wxRect group2 = ScreenRect(page.pointBox2->GetStaticBox());
    std::vector<wxWindow*> longitudeRow;
    for (size_t field = 3; field < 6; ++field)
        longitudeRow.push_back(FrameDriver::Field(&page, field));
    for (wxRadioButton* button : All<wxRadioButton>(group1))
        if (button->GetLabel() == "E" || button->GetLabel() == "W")
            longitudeRow.push_back(button);
    ASSERT_EQ(longitudeRow.size(), 5u);
    for (wxWindow* w : longitudeRow) {
        ExpectWithin(w, ScreenRect(group1), "point 1 group");
        EXPECT_FALSE(ScreenRect(w).Intersects(group2)) << Describe(w) << " lies under the POINT 2 group";
        ExpectNotSqueezed(w);
    }

    const wxString shot = ScreenshotPath("line-break-name", f);
    EXPECT_EQ(wxExecute("import -window root " + shot, wxEXEC_SYNC), 0) << shot;

    // The path saved as KML holds the name with its break, as GDAL reads it.
    const wxString saved = exporttest::Scratch("line-break-path.kml");
    FileDialogAnswer pathFile({saved});
    driver.Menu(MainFrame::ID_SAVE_PATH);
    EXPECT_NE(exporttest::OgrInfo(saved).find("Name (String) = First\nline\n"), std::string::npos)
        << exporttest::OgrInfo(saved);
}

INSTANTIATE_TEST_SUITE_P(Preferences, WindowLayout, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Maximise" : "Plain";
                         });
