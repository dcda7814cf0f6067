/*
 * Lets the user pick a location from a list built from map data, either as the single answer of OK
 * or, with the point buttons, as point 1 or point 2. OnInitDialog resets both point slots,
 * rebuilds and deduplicates the cities, and FillList gives every city a position while passing
 * only the listable ones to the CityListCtrl as rows. A selected row is turned into a position
 * through the list, and RecordPoint copies that position's coordinates and name into a point slot.
 * Column clicks sort by a per-column name rank, built once per fill, and a point button ends by
 * queueing the OK command.
 */
#include "pages/CitySelectDlg.h"

#include "fileio/TextEscapes.h"
#include "machine/Prefetch.h"
#include "pages/DialogKeys.h"
#include "pages/ProgramIcon.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <utility>

// These ids are defined above the event table because, within one file, statics are initialised in
// order, so the table reads the ids already assigned.
const wxWindowID CitySelectDlg::ID_LISTCTRL = wxNewId();
const wxWindowID CitySelectDlg::ID_SETPOINT1 = wxNewId();
const wxWindowID CitySelectDlg::ID_SETPOINT2 = wxNewId();

wxBEGIN_EVENT_TABLE(CitySelectDlg, wxDialog)
    EVT_BUTTON(wxID_OK, CitySelectDlg::OnOK)
    EVT_BUTTON(CitySelectDlg::ID_SETPOINT1, CitySelectDlg::OnP1Button)
    EVT_BUTTON(CitySelectDlg::ID_SETPOINT2, CitySelectDlg::OnP2Button)
    EVT_LIST_COL_CLICK(CitySelectDlg::ID_LISTCTRL, CitySelectDlg::OnColumnClick)
    EVT_LIST_ITEM_ACTIVATED(CitySelectDlg::ID_LISTCTRL, CitySelectDlg::OnItemActivated)
    EVT_INIT_DIALOG(CitySelectDlg::OnInitDialog)
    EVT_CHAR_HOOK(CitySelectDlg::OnCharHook)
    EVT_UPDATE_UI(wxID_OK, CitySelectDlg::OnUpdateOK)
wxEND_EVENT_TABLE()

namespace {

// Fits a column to the wider of its contents and its heading.
void FitColumn(wxListCtrl* list, int column)
{
    // A list without this column is left alone, as when only the single Location column exists.
    if (column >= list->GetColumnCount())
        return;
    // Each autosize leaves its width in the column, which is read back before the next autosize;
    // contents of 120 and a heading of 90 give 120.
    list->SetColumnWidth(column, wxLIST_AUTOSIZE);
    const int contents = list->GetColumnWidth(column);
    list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
    const int heading = list->GetColumnWidth(column);
    list->SetColumnWidth(column, std::max(contents, heading));
}

// The positions of the rows with the most letters in a column, as many as
// Kept of them.
class LongestTexts
{
public:
    void Offer(size_t length, long position)
    {
        constexpr size_t Kept = 32;
        // The heap's front is the shortest kept length, so a new text must be strictly longer to
        // replace it; among equal lengths, the earlier positions stay.
        if (shortestFirst_.size() == Kept)
        {
            if (length <= shortestFirst_.front().first)
                return;
            std::pop_heap(shortestFirst_.begin(), shortestFirst_.end(), std::greater<>());
            shortestFirst_.pop_back();
        }
        shortestFirst_.emplace_back(length, position);
        std::push_heap(shortestFirst_.begin(), shortestFirst_.end(), std::greater<>());
    }

    // Positions are appended in heap order, not by length, and a position that is among the
    // longest in both columns is appended once for each column.
    void AddTo(std::vector<long>& positions) const
    {
        for (const auto& [length, position] : shortestFirst_)
            positions.push_back(position);
    }

private:
    std::vector<std::pair<size_t, long>> shortestFirst_; // a heap
};

} // namespace

CitySelectDlg::CitySelectDlg(wxWindow* parent, const wxString& title)
{
    Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           "dialog");

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    heading = new wxStaticText(this, wxID_ANY, "Select Location:", wxDefaultPosition,
                               wxDefaultSize, 0, "staticText");
    heading->Wrap(-1);
    heading->SetFont(heading->GetFont().Bold());
    mainSizer->Add(heading, 0, wxLEFT | wxRIGHT | wxTOP, 10);

    listCtrl = new CityListCtrl(this, ID_LISTCTRL, wxLC_REPORT | wxLC_SINGLE_SEL, "listCtrl");
    listCtrl->SetMinSize(wxSize(-1, 200));
    mainSizer->Add(listCtrl, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    auto* pointSizer = new wxBoxSizer(wxHORIZONTAL);
    setPoint1Button = new wxButton(this, ID_SETPOINT1, "Set Point 1", wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "button");
    pointSizer->Add(setPoint1Button, 0, wxLEFT | wxRIGHT, 50);
    setPoint2Button = new wxButton(this, ID_SETPOINT2, "Set Point 2");
    pointSizer->Add(setPoint2Button, 0, wxLEFT | wxRIGHT, 50);
    mainSizer->Add(pointSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 40);

    buttonSizer = new wxStdDialogButtonSizer();
    okButton = new wxButton(this, wxID_OK);
    okButton->SetDefault();
    cancelButton = new wxButton(this, wxID_CANCEL);
    buttonSizer->AddButton(okButton);
    buttonSizer->AddButton(cancelButton);
    buttonSizer->Realize();
    mainSizer->Add(buttonSizer, 0, wxEXPAND | wxALL, 10);

    SetSizer(mainSizer);
    Layout();
    mainSizer->Fit(this);
    Centre(wxBOTH);
    SetIcons(ProgramIcon());
}

void CitySelectDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // Both slots are reset on each showing, and a latitude or longitude of -999 lies outside any
    // valid coordinate until RecordPoint fills the slot.
    for (int k = 0; k < 2; ++k)
    {
        chosen[k] = false;
        lat[k] = lon[k] = -999;
        alt[k] = -9999;
    }

    // Either the two point buttons or OK is shown, never both; OK starts disabled, and OnUpdateOK
    // enables it once a row is selected.
    setPoint1Button->Enable(pointButtons);
    setPoint1Button->Show(pointButtons);
    setPoint2Button->Enable(pointButtons);
    setPoint2Button->Show(pointButtons);
    okButton->Enable(false);
    okButton->Show(!pointButtons);
    SetDefaultItem(pointButtons ? setPoint1Button : okButton);

    // The cities are rebuilt from sourceList on each showing; without a source list they stay
    // empty and the list shows no rows.
    cities.clear();
    if (sourceList)
        cities.AddFromMapList(*sourceList, cityMode);
    cities.SortUnique();

    // Columns and rows are made afresh, so a second showing lists each once.
    listCtrl->ClearAll();
    if (cityMode)
    {
        listCtrl->AppendColumn("City", wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);
        listCtrl->AppendColumn("Country", wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);
    }
    else
    {
        listCtrl->AppendColumn("Location", wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);
        SetTitle(listName.empty() ? wxString("Select Location") : "Select Location : " + OneLineText(listName));
    }
    FillList();
    // The toolkit fits a column of a long list to the rows it can measure
    // in some 20 ms from each end, and misses long names between: it is
    // shown only the rows with the longest names while it fits.
    listCtrl->WhileShowing(longestRows, [this] {
        FitColumn(listCtrl, 0);
        FitColumn(listCtrl, 1);
    });

    // Marked skipped so that the base class's own init handling still runs after this handler
    // returns.
    event.Skip();
    // A list wider than the screen is narrowed to it instead of pushing
    // the buttons off it.
    SetMaxSize(wxSize(wxDisplay(this).GetClientArea().width, -1));
    GetSizer()->Fit(this);
    Centre(wxBOTH);
    // A row wider than that shows its start and end rather than needing
    // the list scrolled to tell it from a row alike at its start.
    listCtrl->FitColumnsToView();
}

void CitySelectDlg::FillList()
{
    // The ranks index the old positions, so they are cleared here and rebuilt by the next column
    // click.
    positions.clear();
    for (std::vector<std::uint32_t>& rank : ranks)
        rank.clear();
    positions.reserve(cities.size());
    std::vector<long> rows;
    rows.reserve(cities.size());
    LongestTexts longest[2];
    for (const CityPoint& city : cities)
    {
        PrefetchPagesAhead(&city);
        const long position = static_cast<long>(positions.size());
        positions.push_back(&city);
        // Every city gets a position, but only those with a latitude above -99 and a city name get
        // a row, so a row number and a position number can differ.
        if (city.lat > -99 && !city.city.empty())
        {
            rows.push_back(position);
            longest[0].Offer(city.city.length(), position);
            longest[1].Offer(city.country.length(), position);
        }
    }
    longestRows.clear();
    for (const LongestTexts& column : longest)
        column.AddTo(longestRows);
    // The list keeps a pointer to positions, which therefore must not be reallocated or destroyed
    // while the list shows it.
    listCtrl->SetRows(positions, std::move(rows));
}

long CitySelectDlg::SelectedPosition() const
{
    const long row = listCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // A row is mapped to its position in positions, not to an index in cities' rows; the result is
    // -1 when nothing is selected.
    return row < 0 ? -1 : listCtrl->PositionAt(row);
}

void CitySelectDlg::TakeSelection()
{
    // The position is narrowed from long to int, and stays -1 when no row is selected.
    selectedIndex = static_cast<int>(SelectedPosition());
}

void CitySelectDlg::RecordPoint(int point)
{
    // This requires a non-negative selectedIndex; both callers check for -1 before calling it.
    const CityPoint& city = *positions[selectedIndex];
    lat[point] = city.lat;
    lon[point] = city.lon;
    alt[point] = city.alt;
    // wxString has no move: a name of millions of characters is swapped in,
    // not copied once more.
    wxString whole = city.WholeCity();
    name[point].swap(whole);
    chosen[point] = true;
}

void CitySelectDlg::ChoosePoint(int point)
{
    TakeSelection();
    if (selectedIndex < 0)
    {
        chosen[point] = false;
        return;
    }
    RecordPoint(point);
    // The command is queued, not sent, so OnOK runs after this handler has recorded the point;
    // with pointButtons set, OnOK does not record point 0 again.
    GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_BUTTON, wxID_OK));
}

void CitySelectDlg::OnP1Button(wxCommandEvent& event)
{
    event.Skip();
    ChoosePoint(0);
}

void CitySelectDlg::OnP2Button(wxCommandEvent& event)
{
    event.Skip();
    ChoosePoint(1);
}

void CitySelectDlg::OnOK(wxCommandEvent& event)
{
    // In point-button mode the command comes from a point button that has
    // already recorded its point.
    if (!pointButtons)
    {
        // Without a selection, point 0 is marked unchosen but the dialog still closes through the
        // skipped event.
        TakeSelection();
        if (selectedIndex < 0)
            chosen[0] = false;
        else
            RecordPoint(0);
    }
    // Skipped so the dialog's standard OK handling ends it with wxID_OK.
    event.Skip();
}

void CitySelectDlg::OnItemActivated(wxListEvent& event)
{
    event.Skip();
    // A double-click or Enter on a row acts as OK only without point buttons; in point mode, a
    // point button must be used.
    if (!pointButtons)
        GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_BUTTON, wxID_OK));
}

void CitySelectDlg::OnColumnClick(wxListEvent& event)
{
    const int column = event.GetColumn();
    if (column == 0 || column == 1)
    {
        std::vector<std::uint32_t>& rank = ranks[column];
        // The rank is computed once per column per fill and reused, so a later click on the same
        // column sorts the same way again rather than reversing the order.
        if (rank.empty())
            rank = OrderByName(positions.size(), [&](size_t position) -> const wxString& {
                       return column == 0 ? positions[position]->city : positions[position]->country;
                   }).rank;
        listCtrl->SortRows(rank);
    }
    event.Skip();
}

void CitySelectDlg::OnUpdateOK(wxUpdateUIEvent& event)
{
    // This is re-evaluated on each UI update, so OK follows the selection and stays disabled in
    // point mode, where it is also hidden.
    okButton->Enable(!pointButtons && listCtrl->GetSelectedItemCount() > 0);
    event.Skip();
}

void CitySelectDlg::OnCharHook(wxKeyEvent& event)
{
    HandleDialogKey(*this, event);
}
