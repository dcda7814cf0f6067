#include "pages/CityListCtrl.h"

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

void CityListCtrl::SortRows(const std::function<void(std::vector<long>& rows)>& sort)
{
    // The toolkit keeps the selection by row: it is taken off its old row
    // and put on the row the same location moves to.
    const long selected = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    const long position = selected < 0 ? -1 : rows_[selected];
    if (selected >= 0)
        SetItemState(selected, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    sort(rows_);
    const long row = position < 0 ? -1 : RowOf(position);
    if (row >= 0)
    {
        SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        EnsureVisible(row);
    }
    Refresh();
}

wxString CityListCtrl::OnGetItemText(long item, long column) const
{
    if (!locations_ || item < 0 || item >= static_cast<long>(rows_.size()))
        return wxString();
    const CityPoint& location = *(*locations_)[rows_[item]];
    return column == 0 ? location.city : location.country;
}
