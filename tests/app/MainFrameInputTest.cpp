// The main window as a user drives it: keystrokes typed into the fields, the
// tabs and the map clicked with the mouse, keys pressed. The input goes
// through the display server, so GTK orders focus and page events as it
// does for a user (the new page's field takes the focus before the page
// change is reported).
#include "tests/app/ExportTestSupport.h"
#include "tests/app/FileDialogAnswer.h"
#include "tests/app/FrameDriver.h"

#include "app/ShellOpen.h"
#include "geodesy/MagneticDeclination.h"
#include "pages/DecimalValidator.h"
#include "pages/DirectPanel.h"
#include "pages/InversePanel.h"
#include "pages/RhumbPanel.h"
#include "views/FlatMap.h"
#include "tests/pages/PrintWxString.h"
#include "tests/support/FindWindows.h"
#include "tests/support/PopupWindows.h"
#include "tests/support/RealInput.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>

namespace {

wxTextCtrl* Field(wxWindow* page, size_t index)
{
    return FrameDriver::Field(page, index);
}

const size_t LatDeg1 = FrameDriver::LatDeg1, LatDeg2 = FrameDriver::LatDeg2;
const size_t DirectAzimuth = FrameDriver::DirectAzimuth, DirectDistance = FrameDriver::DirectDistance,
             EndLatDeg = FrameDriver::EndLatDeg, CoverageRadius = FrameDriver::CoverageRadius;

// This run's locale writes 1.234,5 (de_DE), where '.' groups thousands.
bool LocaleGroupsWithPoint()
{
    const char* all = std::getenv("LC_ALL");
    return all && std::string(all).rfind("de_DE", 0) == 0;
}

class MainFrameInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestLog::Clear();
        RealInput::Activate(f);
    }

    void TypeInto(wxWindow* page, size_t field, const char* text) { driver.TypeInto(page, field, text); }

    // From 0 N 170 W due west for 2000 km on the End Point page.
    // echo "0 -170 270 2000000" | GeodSolve -p 12  ->  0 172.033694317610 -90
    // The page's own solution lands a rounding error of about 1e-13 south.
    void TypeEndPointOnTheEquator()
    {
        driver.RealTabClick(PageDirect);
        const std::pair<size_t, const char*> typed[] = {{0, "0"}, {1, "0"}, {2, "0"}, {3, "170"}, {4, "0"},
                                                        {5, "0"}, {DirectAzimuth, "270"}, {DirectDistance, "2000"}};
        for (const auto& [field, text] : typed)
            TypeInto(f.directPanel, field, text);
        wxRadioButton& west = *f.directPanel->westRadio1;
        RealInput::Click(west, wxPoint(8, west.GetClientSize().y / 2));
        RealInput::Key(WXK_RETURN);
        EXPECT_TRUE(RealInput::WaitFor([&] { return f.lon2 > 170; }));
    }

    FrameDriver driver;
    MainFrame& f = driver.frame();
};

} // namespace

TEST_F(MainFrameInput, ATabClickTakesWhatWasTypedOnThePageLeft)
{
    TypeInto(f.inversePanel, LatDeg1, "45"); // no Enter, no Tab
    driver.RealTabClick(PageDirect);
    EXPECT_EQ(Field(f.directPanel, LatDeg1)->GetValue(), "45");
    EXPECT_DOUBLE_EQ(f.lat1, -(45 + 43 / 60.0 + 48 / 3600.0));
    driver.RealTabClick(PageInverse);
    EXPECT_EQ(Field(f.inversePanel, LatDeg1)->GetValue(), "45");
    EXPECT_DOUBLE_EQ(f.inversePanel->lat1, f.lat1);
}

TEST_F(MainFrameInput, CtrlTabTakesWhatWasTypedOnThePageLeft)
{
    TypeInto(f.inversePanel, LatDeg1, "45"); // no Enter, no Tab
    RealInput::Key(WXK_TAB, wxMOD_CONTROL);
    ASSERT_TRUE(RealInput::WaitFor([&] { return f.currentPage == PageDirect; }));
    EXPECT_EQ(Field(f.directPanel, LatDeg1)->GetValue(), "45");
    EXPECT_DOUBLE_EQ(f.lat1, -(45 + 43 / 60.0 + 48 / 3600.0));
}

TEST_F(MainFrameInput, VisitingEveryPageWithoutAnEditMovesNoPoint)
{
    const double lat1 = f.lat1, lon1 = f.lon1, lat2 = f.lat2, lon2 = f.lon2;
    const wxString reportName = f.MakeDefaultFileName();
    // The end point comes back from the ellipsoid's direct solution: within a
    // centimetre (1e-7 degree), far below the shown thousandth of a second.
    const double samePoint = 1e-7;
    for (int page : {PageDirect, PageCoverage, PageDirect, PageRhumb, PageDirect, PageInverse}) {
        driver.RealTabClick(page);
        EXPECT_EQ(f.notebook->GetSelection(), page);
        EXPECT_NEAR(f.lat1, lat1, samePoint) << page;
        EXPECT_NEAR(f.lon1, lon1, samePoint) << page;
        EXPECT_NEAR(f.lat2, lat2, samePoint) << page;
        EXPECT_NEAR(f.lon2, lon2, samePoint) << page;
    }
    EXPECT_EQ(Field(f.inversePanel, LatDeg2)->GetValue(), "51");
    EXPECT_EQ(Field(f.inversePanel, LatDeg2 + 2)->GetValue(), "0");
    EXPECT_EQ(f.MakeDefaultFileName(), reportName);
}

TEST_F(MainFrameInput, AMapClickKeepsWhatWasTypedForTheOtherPoint)
{
    TypeInto(f.inversePanel, LatDeg2, "10"); // no Enter
    // A left click on the map, north-west of the middle: point 1.
    const wxSize map = f.flatMap->GetClientSize();
    driver.RealMapClick(wxMOUSE_BTN_LEFT, map.x / 3, map.y / 3);
    EXPECT_TRUE(RealInput::WaitFor([&] { return f.lat1 > 0; }));
    EXPECT_DOUBLE_EQ(f.lat2, 10.5);
    EXPECT_EQ(Field(f.inversePanel, LatDeg2)->GetValue(), "10");
    EXPECT_DOUBLE_EQ(f.rhumbPanel->lat2, 10.5);
}

TEST_F(MainFrameInput, AnEndPointRoundingToTheEquatorIsNorth)
{
    TypeEndPointOnTheEquator();
    EXPECT_NEAR(f.lon2, 172.033694317610, 1e-9);
    EXPECT_NEAR(f.lat2, 0, 1e-12);
    EXPECT_EQ(f.directPanel->endLatHemisphereLabel->GetLabel(), "North");
    for (size_t field = EndLatDeg; field < EndLatDeg + 3; ++field)
        EXPECT_EQ(Field(f.directPanel, field)->GetValue(), "0") << field;
}

TEST_F(MainFrameInput, ACommaIsADecimalMarkAsWellAsAPoint)
{
    // Typed under every locale, the C and de_DE runs of this test alike.
    TypeInto(f.inversePanel, LatDeg1, "45,5");
    RealInput::Key(WXK_RETURN);
    RealInput::WaitFor([&] { return f.lat1 == -45.5; });
    EXPECT_DOUBLE_EQ(f.lat1, -45.5); // a degrees value with a fraction is decimal degrees
    EXPECT_EQ(Field(f.inversePanel, LatDeg1)->GetValue(), "45");
    EXPECT_EQ(Field(f.inversePanel, LatDeg1 + 1)->GetValue(), "30");

    driver.RealTabClick(PageDirect);
    TypeInto(f.directPanel, DirectDistance, "2000,5");
    RealInput::Key(WXK_RETURN);
    RealInput::WaitFor([&] { return f.distance == 2000.5; });
    EXPECT_DOUBLE_EQ(f.directPanel->distance, 2000.5);
    EXPECT_DOUBLE_EQ(f.distance, 2000.5);
    EXPECT_EQ(Field(f.directPanel, DirectDistance)->GetValue(), "2000.5");
    TypeInto(f.directPanel, DirectAzimuth, "12.25");
    RealInput::Key(WXK_RETURN);
    RealInput::WaitFor([&] { return f.forwardAzimuth == 12.25; });
    EXPECT_DOUBLE_EQ(f.forwardAzimuth, 12.25);
}

TEST_F(MainFrameInput, MagneticAzimuthsAfterAMapClickStayInsideTheCircle)
{
    // A left click near 3 N 0 E: point 1, whence London lies just west of
    // north (359.6) where the declination is about 2.7 degrees west.
    int x = 0, y = 0;
    f.flatMap->WorldToDevice(0.0, 3.0, x, y);
    driver.RealMapClick(wxMOUSE_BTN_LEFT, x, y);
    EXPECT_TRUE(RealInput::WaitFor([&] { return std::fabs(f.lat1 - 3) < 1; }));
    EXPECT_GT(f.forwardAzimuth, 359);
    for (const wxString& text : {f.inversePanel->magAzimuthText, f.inversePanel->magReverseAzimuthText,
                                 f.forwardMagneticText, f.reverseMagneticText}) {
        double value = -1;
        EXPECT_TRUE(text.Strip(wxString::both).ToCDouble(&value)) << text;
        EXPECT_GE(value, 0) << text;
        EXPECT_LT(value, 360) << text;
    }
}

TEST_F(MainFrameInput, EveryPageHasTheSameFieldHeightAndRoomForItsGroups)
{
    std::vector<int> heights;
    std::vector<wxSize> notebookSizes;
    for (int page : {PageInverse, PageDirect, PageRhumb, PageCoverage}) {
        if (page != PageInverse)
            driver.RealTabClick(page);
        wxWindow* shown = f.notebook->GetPage(page);
        heights.push_back(Field(shown, LatDeg1)->GetSize().y);
        notebookSizes.push_back(f.notebook->GetSize());
        // Each group box holds its fields whole, and the page its boxes.
        for (wxStaticBox* box : All<wxStaticBox>(shown)) {
            for (wxTextCtrl* field : All<wxTextCtrl>(box))
                EXPECT_LT(field->GetRect().GetBottom(), box->GetSize().y) << page << " " << box->GetLabel();
            EXPECT_LE(box->GetRect().GetBottom(), shown->GetSize().y) << page << " " << box->GetLabel();
        }
    }
    EXPECT_EQ(heights, std::vector<int>(4, heights[0]));
    EXPECT_EQ(notebookSizes, std::vector<wxSize>(4, notebookSizes[0]));
}

// A figure reads the same typed key by key or pasted, in the program's own
// way of writing it (16,999.827) and in the locale's (2.000,5 under de_DE).
// A figure with two readings, or none, is refused with a message and the
// field goes back to the number in use.
TEST_F(MainFrameInput, ThousandsSeparatorsTypedOrPastedMeanWhatTheyShow)
{
    const bool german = LocaleGroupsWithPoint();
    struct Case
    {
        const char* text;
        bool paste;
        std::optional<double> plain, pointGroups; // the number taken; none: refused
    };
    const Case cases[] = {
        {"5,000.000", false, 5000, 5000},
        {"5,000.000", true, 5000, 5000},
        {"16,999.827", false, 16999.827, 16999.827},
        {"1,234,567.5", false, 1234567.5, 1234567.5},
        {"12.5", false, 12.5, 12.5},
        {"0,125", false, 0.125, 0.125},
        {"2.000,5", false, std::nullopt, 2000.5},
        {"2.000,5", true, std::nullopt, 2000.5},
        {"5,000", false, std::nullopt, std::nullopt},
        {"2.000", false, 2, 2},
        {"319.703", false, 319.703, 319.703},
        {"1.234.567", false, std::nullopt, 1234567},
    };
    driver.RealTabClick(PageDirect);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.paste ? " pasted" : " typed"));
        TestLog::Clear();
        const double before = f.directPanel->distance;
        wxTextCtrl& field = *Field(f.directPanel, DirectDistance);
        if (c.paste) {
            {
                wxClipboardLocker lock;
                wxTheClipboard->SetData(new wxTextDataObject(c.text));
            }
            RealInput::SelectField(field);
            RealInput::Key('V', wxMOD_CONTROL);
        } else
            TypeInto(f.directPanel, DirectDistance, c.text);
        EXPECT_EQ(field.GetValue(), c.text);
        RealInput::Key(WXK_RETURN);
        const std::optional<double> wanted = german ? c.pointGroups : c.plain;
        if (wanted) {
            EXPECT_TRUE(RealInput::WaitFor([&] { return f.directPanel->distance == *wanted; }, 5));
            for (const LoggedMessage& m : TestLog::Messages())
                ADD_FAILURE() << m.text;
        } else {
            EXPECT_TRUE(RealInput::WaitFor([&] { return !TestLog::Messages().empty(); }, 5));
            EXPECT_TRUE(TestLog::Contains(std::string("\"") + c.text + "\"")) << c.text;
            EXPECT_EQ(f.directPanel->distance, before);
            EXPECT_EQ(field.GetValue(), DecimalValidator::Format(before, 6));
        }
    }
}

// Alt and a menu's letter open that menu wherever the keyboard is, the
// number fields included; a letter refused by a field leaves its text whole.
TEST_F(MainFrameInput, AltLetterOpensTheMenusFromTheFields)
{
    wxMenu* opened = nullptr;
    f.Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        opened = event.GetMenu();
        event.Skip();
    });
    const std::pair<int, size_t> fields[] = {
        {PageInverse, LatDeg1}, {PageInverse, LatDeg2 + 5}, {PageDirect, DirectAzimuth},
        {PageDirect, DirectDistance}, {PageCoverage, CoverageRadius}, {PageRhumb, LatDeg1 + 1}};
    const char letters[] = {'F', 'T', 'O', 'H'}; // the menus in the bar's order
    size_t next = 0;
    for (const auto& [page, index] : fields) {
        if (f.notebook->GetSelection() != page)
            driver.RealTabClick(page);
        wxTextCtrl& field = *Field(f.notebook->GetPage(page), index);
        RealInput::SelectField(field);
        const wxString text = field.GetValue();
        // A letter over the selected text: refused, the text stays.
        RealInput::Type("x");
        EXPECT_EQ(field.GetValue(), text) << page << " " << index;
        RealInput::SelectField(field);
        const size_t menu = next++ % std::size(letters);
        SCOPED_TRACE(std::string("Alt+") + letters[menu] + " from field " + std::to_string(index) + " of page " +
                     std::to_string(page));
        opened = nullptr;
        RealInput::Key(letters[menu], wxMOD_ALT);
        EXPECT_TRUE(RealInput::WaitFor([&] { return opened != nullptr; }, 3));
        EXPECT_EQ(opened, f.GetMenuBar()->GetMenu(menu));
        RealInput::Key(WXK_ESCAPE);
        EXPECT_EQ(field.GetValue(), text);
    }
}

// A magnetic azimuth of 359.963 rounds to 360.0 with the page's one decimal:
// it is shown as 0.0, inside the circle as every azimuth.
TEST_F(MainFrameInput, AMagneticAzimuthJustWestOfNorthShowsAsZero)
{
    driver.RealTabClick(PageDirect);
    double declination = 0;
    CMagneticDeclination model;
    CMagneticDeclination::E0000(1, nullptr, 0, f.directPanel->lat1, f.directPanel->lon1,
                                f.directPanel->magneticDate, &declination, nullptr, nullptr, nullptr);
    // True azimuth = declination - 0.037: magnetic 359.963 to within half a thousandth.
    TypeInto(f.directPanel, DirectAzimuth, wxString::FromCDouble(declination - 0.037, 3).c_str());
    RealInput::Key(WXK_RETURN);
    EXPECT_TRUE(RealInput::WaitFor([&] { return std::fabs(f.directPanel->azimuth - declination) < 0.1; }));
    EXPECT_EQ(f.directPanel->magAzimuthText, "   0.0");
    EXPECT_EQ(f.forwardMagneticText, "   0.0");
}

// A latitude a rounding error south of the equator shows as 0.0000, as the
// pages show it north, in every report: no "-0.0000".
TEST_F(MainFrameInput, ReportsShowNoNegativeZero)
{
    SetShellOpener([](const wxString&, bool) { return true; });
    TypeEndPointOnTheEquator();
    ASSERT_LT(f.lat2, 0);
    ASSERT_GT(f.lat2, -1e-9);
    for (const char* name : {"equator.csv", "equator.htm", "equator.pdf"}) {
        SCOPED_TRACE(name);
        const wxString path = exporttest::Scratch(name);
        {
            FileDialogAnswer answer({path});
            driver.Menu(MainFrame::ID_SAVE_REPORT);
        }
        const std::string text = wxString(name).EndsWith(".pdf")
                                     ? RunCommand("pdftotext -raw " + ShellQuote(path.utf8_string()) + " -").output
                                     : testfiles::Read(path);
        EXPECT_NE(text.find("0.0000"), std::string::npos) << text;
        EXPECT_EQ(text.find("-0.0"), std::string::npos) << text;
    }
    SetShellOpener({});
}

// Ctrl+Tab and Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp go to the next and
// the previous page from wherever the keyboard is in the window: a number
// field, the zoom buttons, Re-Calculate. From a field the keyboard follows
// into the new page, and no key reaches the control that had it.
TEST_F(MainFrameInput, CtrlTabAndCtrlPageKeysTurnThePagesFromAnywhere)
{
    const struct
    {
        const char* name;
        int key, modifiers, step;
    } keys[] = {
        {"Ctrl+Tab", WXK_TAB, wxMOD_CONTROL, 1},
        {"Ctrl+Shift+Tab", WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT, -1},
        {"Ctrl+PgDn", WXK_PAGEDOWN, wxMOD_CONTROL, 1},
        {"Ctrl+PgUp", WXK_PAGEUP, wxMOD_CONTROL, -1},
    };
    const int pages = int(f.notebook->GetPageCount());
    const wxString fieldsBefore = Field(f.inversePanel, LatDeg1)->GetValue();
    for (const char* start : {"field", "+", "-", "Re-Calculate"}) {
        for (const auto& key : keys) {
            SCOPED_TRACE(std::string(key.name) + " from " + start);
            const int from = f.notebook->GetSelection();
            const int to = (from + key.step + pages) % pages;
            wxTextCtrl& field = *Field(f.notebook->GetPage(from), LatDeg1);
            wxWindow* focus = &field;
            if (start == std::string("field"))
                RealInput::SelectField(field);
            else {
                focus = start == std::string("+")   ? static_cast<wxWindow*>(f.zoomInButton)
                        : start == std::string("-") ? f.zoomOutButton
                                                    : f.recalcButton;
                focus->SetFocus();
                RealInput::Pass();
            }
            ASSERT_EQ(wxWindow::FindFocus(), focus);
            const wxString text = field.GetValue();
            RealInput::Key(key.key, key.modifiers);
            EXPECT_TRUE(RealInput::WaitFor([&] { return f.currentPage == to; }));
            EXPECT_EQ(f.notebook->GetSelection(), to);
            EXPECT_EQ(field.GetValue(), text);
            if (focus == &field) {
                wxWindow* now = wxWindow::FindFocus();
                EXPECT_TRUE(now && f.notebook->GetPage(to)->IsDescendant(now))
                    << (now ? wxString(now->GetClassInfo()->GetClassName()).utf8_string() : "nothing")
                    << " has the keyboard";
            }
        }
    }
    EXPECT_FALSE(f.zoomed);
    EXPECT_EQ(Field(f.inversePanel, LatDeg1)->GetValue(), fieldsBefore);
    for (const LoggedMessage& m : TestLog::Messages())
        ADD_FAILURE() << m.text;
}

// A paste is filtered as typing is: text the field would refuse never shows
// in it, and the refusal says why, as Enter on a refused figure does. Pasted
// with Ctrl+V, Shift+Insert and the field's own context menu.
TEST_F(MainFrameInput, APasteTheFieldWouldRefuseIsNotTakenAndSaysWhy)
{
    const struct
    {
        const char* name;
        std::function<void()> paste;
    } ways[] = {
        {"Ctrl+V", [] { RealInput::Key('V', wxMOD_CONTROL); }},
        {"Shift+Insert", [] { RealInput::Key(WXK_INSERT, wxMOD_SHIFT); }},
        {"context menu",
         [] {
             wxWindow* field = wxWindow::FindFocus();
             const int popups = MappedPopupWindows();
             RealInput::Click(*field, wxPoint(field->GetClientSize().x / 2, field->GetClientSize().y / 2),
                              wxMOUSE_BTN_RIGHT);
             ASSERT_TRUE(RealInput::WaitFor([&] { return MappedPopupWindows() > popups; })) << "no menu";
             RealInput::Type("p"); // the menu's _Paste
             EXPECT_TRUE(RealInput::WaitFor([&] { return MappedPopupWindows() == popups; })) << "menu open";
         }},
    };
    struct Case
    {
        size_t field;      // on the End Point page
        bool selectAll;    // the paste replaces the field's text, else goes after it
        const char* pasted;
        const char* shown; // the field's text afterwards; nullptr: unchanged
        const char* said;  // the message; nullptr: none
        // Also from the context menu: the field then has the keyboard back
        // when the menu closes, and the page takes what it holds, as Enter
        // would, which rewrites a figure in the page's own way.
        bool menuToo = true;
    };
    // Latitude degrees: 0 to 90, six decimals. Distance: any number, six
    // decimals, thousands grouped. Fields hold 33 and 1000 before each paste.
    const Case cases[] = {
        {LatDeg1, true, "abc", nullptr, "\"abc\" is not a number: please type a number."},
        {DirectDistance, true, "12.5abc", nullptr, "\"12.5abc\" is not a number: please type a number."},
        {LatDeg1, false, "x", nullptr, "\"33x\" is not a number: please type a number."},
        {LatDeg1, true, "-33.5", nullptr, "\"-33.5\" is below 0: please type a number from 0 to 90."},
        {LatDeg1, true, "1.1234567", nullptr,
         "\"1.1234567\" has more than 6 decimals: please type a number with 6 decimals at most."},
        {DirectDistance, true, "12.5", "12.5", nullptr},
        {DirectDistance, true, "-400", "-400", nullptr},
        {DirectDistance, true, " 2,000.25\n", "2,000.25", nullptr, false}, // blanks round a copied figure
        {LatDeg1, false, ".5", "33.5", nullptr, false},
        {DirectDistance, true, "5,000", "5,000", nullptr, false}, // read two ways: said on Enter, as typed
    };
    driver.RealTabClick(PageDirect);
    for (const auto& way : ways) {
        for (const Case& c : cases) {
            if (!c.menuToo && way.name == std::string("context menu"))
                continue;
            SCOPED_TRACE(std::string(way.name) + ": \"" + c.pasted + "\" into field " + std::to_string(c.field));
            wxTextCtrl& field = *Field(f.directPanel, c.field);
            TypeInto(f.directPanel, c.field, c.field == LatDeg1 ? "33" : "1000");
            if (c.selectAll) {
                field.SelectAll();
                RealInput::Pass(50);
            }
            const wxString before = field.GetValue();
            {
                wxClipboardLocker lock;
                wxTheClipboard->SetData(new wxTextDataObject(c.pasted));
            }
            TestLog::Clear();
            way.paste();
            RealInput::Pass(300);
            EXPECT_EQ(field.GetValue(), c.shown ? wxString(c.shown) : before);
            if (c.said) {
                EXPECT_TRUE(RealInput::WaitFor([&] { return !TestLog::Messages().empty(); }));
                EXPECT_TRUE(TestLog::Contains(c.said));
            }
            for (const LoggedMessage& m : TestLog::Messages())
                if (!c.said || m.text.find(c.said) == std::string::npos)
                    ADD_FAILURE() << m.text;
        }
    }
    // A result field takes no paste at all.
    wxTextCtrl& result = *Field(f.directPanel, EndLatDeg);
    const wxString shown = result.GetValue();
    {
        wxClipboardLocker lock;
        wxTheClipboard->SetData(new wxTextDataObject("12"));
    }
    TestLog::Clear();
    RealInput::SelectField(result);
    RealInput::Key('V', wxMOD_CONTROL);
    EXPECT_EQ(result.GetValue(), shown);
    EXPECT_TRUE(TestLog::Messages().empty());
}
