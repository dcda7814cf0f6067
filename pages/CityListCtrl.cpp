#include "pages/CityListCtrl.h"

#include "fileio/TextEscapes.h"
#include "mapdata/NameOrder.h"

#include <algorithm>

CityListCtrl::CityListCtrl(wxWindow* parent, wxWindowID id, long style, const wxString& name)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style | wxLC_VIRTUAL, wxDefaultValidator, name)
{
}

void CityListCtrl::SetRows(const std::vector<const CityPoint*>& locations, std::vector<long> rows)
{
    locations_ = &locations;
    rows_ = std::move(rows);
    SetItemCount(static_cast<long>(rows_.size()));
    Refresh();
}

long CityListCtrl::RowOf(long position) const
{
    const auto row = std::find(rows_.begin(), rows_.end(), position);
    return row == rows_.end() ? -1 : static_cast<long>(row - rows_.begin());
}

void CityListCtrl::SortRows(const std::vector<std::uint32_t>& rank)
{
    // The toolkit keeps the selection by row: it is taken off its old row
    // and put on the row the same location moves to.
    const long selected = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    const long position = selected < 0 ? -1 : rows_[selected];
    if (selected >= 0)
        SetItemState(selected, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    SortByRank(rows_, rank);
    const long row = position < 0 ? -1 : RowOf(position);
    if (row >= 0)
    {
        SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        EnsureVisible(row);
    }
    Refresh();
}

void CityListCtrl::WhileShowing(std::vector<long> rows, const std::function<void()>& work)
{
    rows_.swap(rows);
    SetItemCount(static_cast<long>(rows_.size()));
    work();
    rows_.swap(rows);
    SetItemCount(static_cast<long>(rows_.size()));
}

wxString CityListCtrl::OnGetItemText(long item, long column) const
{
    if (!locations_ || item < 0 || item >= static_cast<long>(rows_.size()))
        return wxString();
    const CityPoint& location = *(*locations_)[rows_[item]];
    return OneLineText(column == 0 ? location.city : location.country);
}
