// The location chooser: rows in city and location mode, sorting by column
// with the selection kept, choosing in point-button and OK mode, Esc, F1 and
// lists without locations.
#include "pages/CitySelectDlg.h"

#include "fileio/TextEscapes.h"
#include "mapdata/MapList.h"
#include "tests/pages/PrintWxString.h"
#include "tests/support/ModalRun.h"
#include "tests/support/ParentFrame.h"
#include "tests/support/RealInput.h"
#include "tests/support/ShownRow.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/listctrl.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Builds marked points from name and (lat, lon) pairs. The names are decoded as UTF-8, so accented
// test names come out as letters.
MapList Places(const std::vector<std::pair<const char*, std::pair<double, double>>>& places)
{
    MapList list;
    for (const auto& [name, position] : places)
    {
        MapPoint point;
        point.lat = position.first;
        point.lon = position.second;
        point.kind = MarkedPoint;
        point.name = wxString::FromUTF8(name);
        list.push_back(point);
    }
    return list;
}

// A function-local static made once and shared. The fixture stores its address in sourceList, so
// it must outlive every dialog, which a static does.
const MapList& Cities()
{
    static const MapList cities = Places({
        {"Sydney, NSW, Australia", {-33.87, 151.21}},
        {"Z\xC3\xBCrich, Switzerland", {47.37, 8.55}},
        {"Paris, France", {48.85, 2.35}},
        {",Atlantis", {30, -30}},
        {"amsterdam, Netherlands", {52.37, 4.89}},
        {"Zurich, Illinois", {42.16, -88.08}},
    });
    return cities;
}

// The rows as the user sees them: column 0, then column 1 when there is one.
std::vector<wxString> Rows(const wxListCtrl& list)
{
    std::vector<wxString> rows;
    for (int row = 0; row < list.GetItemCount(); ++row)
    {
        wxString text = list.GetItemText(row, 0);
        // Location mode has one column, so the " | " join appears only in city mode.
        if (list.GetColumnCount() > 1)
            text += " | " + list.GetItemText(row, 1);
        rows.push_back(text);
    }
    return rows;
}

long RowOf(wxListCtrl& list, const wxString& text)
{
    // The search starts at -1, meaning from the first row, and matches the text of column 0. The
    // result is -1 when no row holds the text.
    return list.FindItem(-1, text);
}

void Select(wxListCtrl& list, long row)
{
    // Sets both selected and focused, as a click would, so code looking for either state finds
    // this row.
    list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

wxString SelectedText(const wxListCtrl& list)
{
    // Returns the first selected row's text; "(none)" makes a missing selection read plainly in a
    // failed comparison.
    const long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row < 0 ? wxString("(none)") : list.GetItemText(row, 0);
}

// Builds a heading click and hands it straight to the list's handler, with no mouse involved;
// m_col picks the column.
void ClickHeading(wxListCtrl& list, int column)
{
    wxListEvent click(wxEVT_LIST_COL_CLICK, list.GetId());
    click.m_col = column;
    click.SetEventObject(&list);
    list.GetEventHandler()->ProcessEvent(click);
}

// Sends the activation event for a row, as a double-click or Enter would, without real input.
void Activate(wxListCtrl& list, long row)
{
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, list.GetId());
    activate.m_itemIndex = row;
    activate.SetEventObject(&list);
    list.GetEventHandler()->ProcessEvent(activate);
}

// Each test gets a city-mode chooser over Cities with point buttons, owned by a unique_ptr under a
// ParentFrame.
class LocationChooser : public testing::Test
{
protected:
    void SetUp() override
    {
        parent = new ParentFrame;
        dialog = std::make_unique<CitySelectDlg>(parent, "Select City:");
        dialog->sourceList = &Cities();
        dialog->pointButtons = true;
    }
    void TearDown() override
    {
        // The dialog is freed before its parent window is destroyed.
        dialog.reset();
        parent->Destroy();
    }

    ParentFrame* parent = nullptr;
    std::unique_ptr<CitySelectDlg> dialog;
};

} // namespace

// City and country split at the last comma, so "Sydney, NSW, Australia" gives city "Sydney, NSW"
// and country "Australia". Clicking the same heading twice still leaves ascending order.
TEST_F(LocationChooser, CityModeSplitsAtTheLastCommaAndSortsByColumn)
{
    std::vector<wxString> listed, byCity, byCountry;
    RunModal(*dialog, [&] {
        listed = Rows(*dialog->listCtrl);
        ClickHeading(*dialog->listCtrl, 0);
        ClickHeading(*dialog->listCtrl, 0); // ascending again, never descending
        byCity = Rows(*dialog->listCtrl);
        ClickHeading(*dialog->listCtrl, 1);
        byCountry = Rows(*dialog->listCtrl);
        PressKey(*dialog, WXK_ESCAPE);
    });
    EXPECT_EQ(dialog->GetTitle(), "Select City:");
    EXPECT_EQ(dialog->listCtrl->GetColumnCount(), 2);
    EXPECT_EQ(listed.size(), 5u); // ",Atlantis" has no city and gets no row
    // Letter case is ignored and an accented letter sorts by its base letter,
    // so "Zürich" stands among the Z's, right after "Zurich".
    const std::vector<wxString> expectedByCity = {
        "amsterdam | Netherlands", "Paris | France", "Sydney, NSW | Australia",
        "Zurich | Illinois", wxString::FromUTF8("Z\xC3\xBCrich | Switzerland")};
    // "amsterdam" comes first despite its lower-case letter.
    EXPECT_EQ(byCity, expectedByCity);
    // By country the rows run Australia, France, Illinois, Netherlands, Switzerland.
    const std::vector<wxString> expectedByCountry = {
        "Sydney, NSW | Australia", "Paris | France", "Zurich | Illinois",
        "amsterdam | Netherlands", wxString::FromUTF8("Z\xC3\xBCrich | Switzerland")};
    EXPECT_EQ(byCountry, expectedByCountry);
}

// The sort here comes from a real mouse click on the heading, going through the toolkit's own
// click path rather than a made-up event.
TEST_F(LocationChooser, AHeadingClickKeepsTheOrderTheListOpenedIn)
{
    // Accented names sort by their base letters on opening; a click on the
    // heading must not move them to the end by code point.
    const MapList accented = Places({
        {"Zibo, China", {36.8, 118.05}},
        {"\xC3\x9Cr\xC3\xBCmqi, China", {43.83, 87.62}},
        {"Vienna, Austria", {48.21, 16.37}},
        {"Ulm, Germany", {48.4, 9.99}},
        {"\xC3\x89vora, Portugal", {38.57, -7.91}},
        {"Faro, Portugal", {37.02, -7.93}},
    });
    dialog->sourceList = &accented;
    std::vector<wxString> opened, afterClick;
    bool clicked = false;
    // Bound before the run. event.Skip() passes the click on, so the dialog's own handler still
    // sorts after this flag is set.
    dialog->listCtrl->Bind(wxEVT_LIST_COL_CLICK, [&](wxListEvent& event) {
        clicked = event.GetColumn() == 0;
        event.Skip();
    });
    RunModal(*dialog, [&] {
        wxListCtrl& list = *dialog->listCtrl;
        opened = Rows(list);
        RealInput::Activate(*dialog);
        RealInput::Click(list, wxPoint(list.GetColumnWidth(0) / 2, 5)); // the "City" heading
        // A real click arrives through the event queue, so the test waits until the bound handler
        // has seen it.
        EXPECT_TRUE(RealInput::WaitFor([&] { return clicked; }));
        afterClick = Rows(list);
        PressKey(*dialog, WXK_ESCAPE);
    });
    // "Évora" folds to "Evora" and comes before "Faro". "Ürümqi" folds to "Urumqi" and follows
    // "Ulm", since l sorts before r.
    const std::vector<wxString> folded = {
        wxString::FromUTF8("\xC3\x89vora | Portugal"), "Faro | Portugal", "Ulm | Germany",
        wxString::FromUTF8("\xC3\x9Cr\xC3\xBCmqi | China"), "Vienna | Austria", "Zibo | China"};
    EXPECT_EQ(opened, folded);
    EXPECT_EQ(afterClick, folded);
}

// A list far longer than the window, whose rows are drawn on demand: a row
// chosen by a click keeps its location through a sort by the other heading,
// and the point button returns that location.
TEST_F(LocationChooser, ALongListSelectsSortsAndChoosesThroughRealClicks)
{
    // 3000 sites in scrambled order: i * 7 % 3000 hits every value from 0 to 2999 once, as 7 and
    // 3000 share no factor. For example, i = 429 gives 3003 % 3000 = 3.
    MapList sites;
    for (int i = 0; i < 3000; ++i)
    {
        const int site = i * 7 % 3000; // listed out of order
        MapPoint point;
        point.lat = -30 - site * 0.01;
        point.lon = 140 + site * 0.01;
        point.kind = MarkedPoint;
        // The city part is "Site 0002" and the country "Country 2"; site % 7 spreads the sites
        // over seven countries.
        point.name = wxString::Format("Site %04d, Country %d", site, site % 7);
        sites.push_back(point);
    }
    dialog->sourceList = &sites;
    bool sorted = false;
    dialog->listCtrl->Bind(wxEVT_LIST_COL_CLICK, [&](wxListEvent& event) {
        sorted = event.GetColumn() == 1;
        event.Skip();
    });
    wxString opened, clicked, firstByCountry, selectedByCountry;
    const int answer = RunModal(*dialog, [&] {
        wxListCtrl& list = *dialog->listCtrl;
        // Row 2999 reads "Site 2999" although the last site added was 2999 * 7 % 3000 = 2993, so
        // the list opens sorted by city.
        opened = list.GetItemText(2999, 0);
        RealInput::Activate(*dialog);
        wxRect row;
        // Row 2 holds "Site 0002"; the click lands a quarter across the row, at its vertical
        // middle.
        list.GetItemRect(2, row);
        RealInput::Click(list, wxPoint(row.x + row.width / 4, row.y + row.height / 2));
        clicked = SelectedText(list);
        // The x is the middle of the second heading, so this click sorts by country.
        RealInput::Click(list, wxPoint(list.GetColumnWidth(0) + list.GetColumnWidth(1) / 2, 5));
        EXPECT_TRUE(RealInput::WaitFor([&] { return sorted; }));
        // "Site 0000" is in Country 0 and sorts first. The selection must still follow Site 0002
        // to its new row.
        firstByCountry = Rows(list).front();
        selectedByCountry = SelectedText(list);
        wxWindow& button = *dialog->setPoint1Button;
        RealInput::Click(button, wxPoint(button.GetClientSize().x / 2, button.GetClientSize().y / 2));
    }, 30);
    EXPECT_EQ(opened, "Site 2999");
    EXPECT_EQ(clicked, "Site 0002");
    EXPECT_EQ(firstByCountry, "Site 0000 | Country 0");
    EXPECT_EQ(selectedByCountry, "Site 0002");
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_TRUE(dialog->chosen[0]);
    EXPECT_EQ(dialog->name[0], "Site 0002");
    // Site 2 has lat -30 - 2 * 0.01 = -30.02 and lon 140.02, so the point comes from the row that
    // was clicked, not from whatever now sits at row 2.
    EXPECT_DOUBLE_EQ(dialog->lat[0], -30.02);
    EXPECT_DOUBLE_EQ(dialog->lon[0], 140.02);
}

// The column fits the longest name: one far below the rows in view, and one
// amid a list too long for the toolkit to measure every row, far from both
// of its ends.
TEST_F(LocationChooser, TheColumnFitsTheLongestNameWhereverItSorts)
{
    // For 5000 sites the long name, starting "Zz", sorts after every "Site" name and sits far
    // below the rows in view. For 200000 it starts "Site 100000" and sorts between "Site 099999"
    // and "Site 100001", mid-list.
    const struct
    {
        int sites;
        const char* format;
        const char* longName;
    } cases[] = {
        {5000, "Site %04d", "Zz the last site, with a name much longer than any other"},
        {200000, "Site %06d", "Site 100000 with a name much longer than any other"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.longName);
        MapList sites;
        for (int i = 0; i < c.sites; ++i)
        {
            MapPoint point;
            point.kind = MarkedPoint;
            // The long name goes at index c.sites / 2, which is 2500 or 100000.
            point.name = i == c.sites / 2 ? wxString(c.longName) : wxString::Format(c.format, i);
            sites.push_back(point);
        }
        CitySelectDlg run(parent, "Select City:");
        run.sourceList = &sites;
        // Location mode: one column holding whole names.
        run.cityMode = false;
        int width = 0, needed = 0;
        RunModal(run, [&] {
            wxListCtrl& list = *run.listCtrl;
            width = list.GetColumnWidth(0);
            needed = list.GetTextExtent(c.longName).x;
            PressKey(run, WXK_ESCAPE);
        });
        // Strictly wider, so the name is not cut at the column's edge.
        EXPECT_GT(width, needed);
    }
}

// Sydney is selected, then the list is sorted by country and by city, and the selection must
// follow it. Set Point 2 then fills only the second slot.
TEST_F(LocationChooser, SortingKeepsTheSelectionOnItsLocation)
{
    wxString selectedAfterSort;
    const int answer = RunModal(*dialog, [&] {
        wxListCtrl& list = *dialog->listCtrl;
        Select(list, RowOf(list, "Sydney, NSW"));
        ClickHeading(list, 1);
        ClickHeading(list, 0);
        selectedAfterSort = SelectedText(list);
        ClickButton(*dialog, CitySelectDlg::ID_SETPOINT2);
    });
    EXPECT_EQ(selectedAfterSort, "Sydney, NSW");
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_FALSE(dialog->chosen[0]);
    EXPECT_TRUE(dialog->chosen[1]);
    // The unchosen slot keeps -999 for lat and lon; the chosen point's altitude reads -9999.
    EXPECT_EQ(dialog->lat[0], -999);
    EXPECT_EQ(dialog->lon[0], -999);
    EXPECT_EQ(dialog->lat[1], -33.87);
    EXPECT_EQ(dialog->lon[1], 151.21);
    EXPECT_EQ(dialog->alt[1], -9999);
    EXPECT_EQ(dialog->name[1], "Sydney, NSW");
}

// In point-button mode, Set Point 1 with nothing selected and activating a row both leave the
// dialog open. OK stays hidden and disabled.
TEST_F(LocationChooser, PointButtonModeChoosesOnlyWithTheButtons)
{
    bool okShown = true, okEnabled = true, openAfterActivate = false, openWithoutSelection = false;
    bool point1IsDefault = false;
    const int answer = RunModal(*dialog, [&] {
        wxListCtrl& list = *dialog->listCtrl;
        point1IsDefault = dialog->GetDefaultItem() == dialog->setPoint1Button;
        ClickButton(*dialog, CitySelectDlg::ID_SETPOINT1); // nothing selected
        wxTheApp->ProcessPendingEvents();
        openWithoutSelection = dialog->IsModal();
        Select(list, RowOf(list, "Paris"));
        Activate(list, RowOf(list, "Paris"));
        wxTheApp->ProcessPendingEvents();
        openAfterActivate = dialog->IsModal();
        // UpdateWindowUI runs the update-UI handlers at once, so OK's state reflects the current
        // selection without waiting for idle time.
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        okShown = dialog->okButton->IsShown();
        okEnabled = dialog->okButton->IsEnabled();
        ClickButton(*dialog, CitySelectDlg::ID_SETPOINT1);
    });
    EXPECT_TRUE(point1IsDefault);
    EXPECT_TRUE(openWithoutSelection);
    EXPECT_TRUE(openAfterActivate);
    EXPECT_FALSE(okShown);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_TRUE(dialog->chosen[0]);
    EXPECT_FALSE(dialog->chosen[1]);
    EXPECT_EQ(dialog->name[0], "Paris");
    EXPECT_EQ(dialog->lat[0], 48.85);
}

// In OK mode, OK is enabled only while a row is selected; the state is checked before and after
// selecting.
TEST_F(LocationChooser, OkModeEnablesOkOnlyWithASelection)
{
    dialog->pointButtons = false;
    bool pointButtonsShown = true, enabledWithout = true, enabledWith = false;
    const int answer = RunModal(*dialog, [&] {
        wxListCtrl& list = *dialog->listCtrl;
        pointButtonsShown = dialog->setPoint1Button->IsShown() || dialog->setPoint2Button->IsShown();
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        enabledWithout = dialog->okButton->IsEnabled();
        Select(list, RowOf(list, "amsterdam"));
        dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        enabledWith = dialog->okButton->IsEnabled();
        ClickButton(*dialog, wxID_OK);
    });
    EXPECT_FALSE(pointButtonsShown);
    EXPECT_FALSE(enabledWithout);
    EXPECT_TRUE(enabledWith);
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_TRUE(dialog->chosen[0]);
    EXPECT_EQ(dialog->name[0], "amsterdam");
}

// In OK mode, activating a row alone ends the dialog with point 1 set.
TEST_F(LocationChooser, OkModeActivatingARowChoosesPointOne)
{
    dialog->pointButtons = false;
    const int answer = RunModal(*dialog, [&] {
        wxListCtrl& list = *dialog->listCtrl;
        // The row holds only the city part, so the search uses the decoded "Zürich" without its
        // country.
        const long row = RowOf(list, wxString::FromUTF8("Z\xC3\xBCrich"));
        Select(list, row);
        Activate(list, row);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_TRUE(dialog->chosen[0]);
    EXPECT_EQ(dialog->name[0], wxString::FromUTF8("Z\xC3\xBCrich"));
    EXPECT_EQ(dialog->lat[0], 47.37);
}

// With a list name the title is "Select Location : " followed by it; without one, just "Select
// Location". All six names are listed whole, ",Atlantis" included and sorted first.
TEST_F(LocationChooser, LocationModeShowsWholeNamesAndTheListInTheTitle)
{
    const struct
    {
        const char* listName;
        const char* title;
    } cases[] = {{"sites.txt", "Select Location : sites.txt"}, {"", "Select Location"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        CitySelectDlg run(parent, "Select City:");
        run.sourceList = &Cities();
        run.cityMode = false;
        run.pointButtons = true;
        run.listName = c.listName;
        std::vector<wxString> rows;
        RunModal(run, [&] {
            rows = Rows(*run.listCtrl);
            PressKey(run, WXK_ESCAPE);
        });
        EXPECT_EQ(run.GetTitle(), c.title);
        EXPECT_EQ(run.listCtrl->GetColumnCount(), 1);
        wxListItem heading;
        run.listCtrl->GetColumn(0, heading);
        EXPECT_EQ(heading.GetText(), "Location");
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(rows[0], ",Atlantis");
    }
}

// A name wrapped and indented in its file, and a list file named with a line
// break, show on one line; the chosen name keeps its breaks.
TEST_F(LocationChooser, NamesWithLineBreaksShowOnOneLineAndAreChosenWhole)
{
    // Each line break, with the run of spaces after it, shows as one space, and so does a tab.
    const MapList sites = Places({{"First\nline", {-33.87, 151.21}},
                                  {"Indented\r\n        name", {51.5, -0.12}},
                                  {"Tab\there", {48.85, 2.35}}});
    CitySelectDlg run(parent, "Select City:");
    run.sourceList = &sites;
    run.cityMode = false;
    run.pointButtons = true;
    // The break in the list name shows as a space in the title.
    run.listName = "two\nlines.kml";
    std::vector<wxString> rows;
    int width = 0, needed = 0;
    RunModal(run, [&] {
        wxListCtrl& list = *run.listCtrl;
        rows = Rows(list);
        width = list.GetColumnWidth(0);
        needed = list.GetTextExtent("Indented name").x;
        // The row is found by its shown text, yet the chosen name keeps its CR LF and spaces.
        Select(list, RowOf(list, "Indented name"));
        ClickButton(run, CitySelectDlg::ID_SETPOINT2);
    });
    EXPECT_EQ(rows, (std::vector<wxString>{"First line", "Indented name", "Tab here"}));
    EXPECT_EQ(run.GetTitle(), "Select Location : two lines.kml");
    EXPECT_GT(width, needed);
    EXPECT_TRUE(run.chosen[1]);
    EXPECT_EQ(run.name[1], "Indented\r\n        name");
}

// Two sites whose names are alike in their first ShownNameLength characters
// were two rows that read the same to their last visible letter, and a
// click on the wrong one gave other coordinates without a sign. Each row
// shows its name's start and end in the width the list shows, with the
// country column beside it whole; the row chosen for "Beta end" gives
// Tokyo.
TEST_F(LocationChooser, NamesAlikeAtTheirStartReadApartAndChooseTheirOwnSite)
{
    // The phrase is repeated until it is at least twice ShownNameLength long, so the two names
    // differ only well past the shown length.
    std::string common;
    while (common.size() < 2 * ShownNameLength)
        common += "Survey station on the ridge above the bay, ";
    const std::string alpha = common + "Alpha end", beta = common + "Beta end";
    // Run in both modes; in city mode ", Far Country" becomes the second column.
    for (const bool cityMode : {false, true})
    {
        SCOPED_TRACE(cityMode ? "city mode" : "location mode");
        const std::string country = cityMode ? ", Far Country" : "";
        const MapList sites = Places({{("Sydney Harbour" + country).c_str(), {-33.85, 151.21}},
                                      {(alpha + country).c_str(), {-33.87, 151.21}},
                                      {(beta + country).c_str(), {35.68, 139.69}}});
        CitySelectDlg run(parent, "Select City:");
        run.sourceList = &sites;
        run.cityMode = cityMode;
        run.pointButtons = true;
        std::vector<wxString> rows;
        int columns = 0, view = 0;
        // eachFits requires every cell's text to be narrower than its column, and columns sums the
        // widths to compare with the client width.
        bool eachFits = true;
        const int answer = RunModal(run, [&] {
            wxListCtrl& list = *run.listCtrl;
            view = list.GetClientSize().x;
            for (int column = 0; column < list.GetColumnCount(); ++column)
            {
                columns += list.GetColumnWidth(column);
                for (int row = 0; row < list.GetItemCount(); ++row)
                    eachFits = eachFits && list.GetTextExtent(list.GetItemText(row, column)).x < list.GetColumnWidth(column);
            }
            rows.clear();
            for (int row = 0; row < list.GetItemCount(); ++row)
                rows.push_back(list.GetItemText(row, 0));
            // "Beta end" is the second row, as the rows are sorted: chosen
            // with the mouse, and in city mode with the keyboard alone.
            RealInput::Activate(run);
            // In city mode the choice uses keys alone: Home, Down to the second row, Tab on to the
            // next control, Space to press it. The run expects point 1 to be set. The lambda then
            // returns without any clicks.
            if (cityMode)
            {
                list.SetFocus();
                for (const int key : {WXK_HOME, WXK_DOWN, WXK_TAB, WXK_SPACE})
                    RealInput::Key(key);
                return;
            }
            wxRect row;
            list.GetItemRect(1, row);
            // 20 pixels in from the row's left edge, inside the first column.
            RealInput::Click(list, wxPoint(row.x + 20, row.y + row.height / 2));
            wxWindow& button = *run.setPoint1Button;
            RealInput::Click(button, wxPoint(button.GetClientSize().x / 2, button.GetClientSize().y / 2));
        });
        ASSERT_EQ(rows.size(), 3u);
        // Each shown name must keep its own ending, so the two long rows read apart.
        EXPECT_TRUE(ShowsStartAndEnd(rows[0], alpha)) << rows[0];
        EXPECT_TRUE(rows[0].EndsWith(" Alpha end")) << rows[0];
        EXPECT_TRUE(ShowsStartAndEnd(rows[1], beta)) << rows[1];
        EXPECT_TRUE(rows[1].EndsWith(" Beta end")) << rows[1];
        // "Sydney Harbour" sorts after both "Survey" names, as y follows u.
        EXPECT_EQ(rows[2], "Sydney Harbour");
        if (cityMode)
            EXPECT_EQ(run.listCtrl->GetItemText(1, 1), "Far Country");
        // The columns together fit within the list's client width.
        EXPECT_LE(columns, view);
        EXPECT_TRUE(eachFits); // the list cuts none of them itself
        EXPECT_EQ(answer, wxID_OK);
        EXPECT_TRUE(run.chosen[0]);
        // Tokyo's coordinates show the chosen row belongs to Beta, not to Alpha near Sydney.
        EXPECT_EQ(run.lat[0], 35.68);
        EXPECT_EQ(run.lon[0], 139.69);
        EXPECT_EQ(run.name[0], wxString::FromUTF8(beta));
    }
}

// F1 sends wxID_HELP_CONTEXT to the parent while the dialog stays open. Esc then leaves both slots
// unchosen, even with a row selected.
TEST_F(LocationChooser, EscapeCancelsAndF1AsksTheParentForHelp)
{
    bool openAfterHelp = false;
    const int answer = RunModal(*dialog, [&] {
        Select(*dialog->listCtrl, 0);
        PressKey(*dialog, WXK_F1);
        wxTheApp->ProcessPendingEvents();
        openAfterHelp = dialog->IsModal();
        PressKey(*dialog, WXK_ESCAPE);
    });
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_FALSE(dialog->chosen[0] || dialog->chosen[1]);
    EXPECT_EQ(parent->commands, std::vector<int>{wxID_HELP_CONTEXT});
}

// Regression: a chooser without a source list read through a null pointer.
TEST_F(LocationChooser, WithoutASourceListTheListIsEmpty)
{
    // With no source list there are no rows, and Set Point 1 and a heading click must do nothing.
    dialog->sourceList = nullptr;
    int rows = -1;
    const int answer = RunModal(*dialog, [&] {
        rows = dialog->listCtrl->GetItemCount();
        ClickButton(*dialog, CitySelectDlg::ID_SETPOINT1);
        ClickHeading(*dialog->listCtrl, 0);
        wxTheApp->ProcessPendingEvents();
        PressKey(*dialog, WXK_ESCAPE);
    });
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_FALSE(dialog->chosen[0]);
}

// Regression: showing the chooser a second time listed every location twice.
TEST_F(LocationChooser, ShowingAgainListsEachLocationOnce)
{
    // The same dialog object is shown twice; the second showing must rebuild the rows rather than
    // add to them, and keep two columns.
    std::vector<wxString> first, second;
    RunModal(*dialog, [&] {
        first = Rows(*dialog->listCtrl);
        PressKey(*dialog, WXK_ESCAPE);
    });
    RunModal(*dialog, [&] {
        second = Rows(*dialog->listCtrl);
        PressKey(*dialog, WXK_ESCAPE);
    });
    EXPECT_EQ(second, first);
    EXPECT_EQ(dialog->listCtrl->GetColumnCount(), 2);
}

// Regression: the order made by the first click on a heading outlived the
// list it was made for; showing another list, a click sorted it by the old
// list's names.
TEST_F(LocationChooser, ShowingAnotherListSortsThatList)
{
    // The first showing sorts Cities by country before a new list replaces it.
    RunModal(*dialog, [&] {
        ClickHeading(*dialog->listCtrl, 1);
        PressKey(*dialog, WXK_ESCAPE);
    });
    const MapList others = Places({
        {"Alpha, Zulu", {1, 1}},
        {"Beta, Yankee", {2, 2}},
        {"Gamma, X-ray", {3, 3}},
    });
    dialog->sourceList = &others;
    std::vector<wxString> byCountry;
    RunModal(*dialog, [&] {
        ClickHeading(*dialog->listCtrl, 1);
        byCountry = Rows(*dialog->listCtrl);
        PressKey(*dialog, WXK_ESCAPE);
    });
    // The new list sorts by its own countries: X-ray, Yankee, Zulu.
    EXPECT_EQ(byCountry, (std::vector<wxString>{"Gamma | X-ray", "Beta | Yankee", "Alpha | Zulu"}));
}
