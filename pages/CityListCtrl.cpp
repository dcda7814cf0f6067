#include "pages/CityListCtrl.h"

#include "fileio/TextEscapes.h"
#include "mapdata/NameOrder.h"

#include <algorithm>
#include <string>
#include <utility>

CityListCtrl::CityListCtrl(wxWindow* parent, wxWindowID id, long style, const wxString& name)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style | wxLC_VIRTUAL, wxDefaultValidator, name)
{
}

void CityListCtrl::SetRows(const std::vector<const CityPoint*>& locations, std::vector<long> rows)
{
    locations_ = &locations;
    rows_ = std::move(rows);
    fitToColumns_ = false;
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

void CityListCtrl::FitColumnsToView()
{
    // The rows are drawn in a window of their own below the heading's, and
    // a vertical scroll bar that does not lie over it takes from its width.
    int width = GetClientSize().x;
    for (const wxWindow* part : GetChildren())
        width = std::min(width, part->GetClientSize().x);
    std::vector<std::pair<int, int>> narrowFirst; // width, column
    int total = 0;
    for (int column = 0; column < GetColumnCount(); ++column) {
        narrowFirst.emplace_back(GetColumnWidth(column), column);
        total += narrowFirst.back().first;
    }
    if (total > width) {
        // A column narrower than an even share of what the narrower ones
        // leave keeps its width; the others take that share.
        std::sort(narrowFirst.begin(), narrowFirst.end());
        int left = std::max(width, 0);
        for (size_t k = 0; k < narrowFirst.size(); ++k) {
            const int share = left / static_cast<int>(narrowFirst.size() - k);
            const int columnWidth = std::min(narrowFirst[k].first, share);
            SetColumnWidth(narrowFirst[k].second, columnWidth);
            left -= columnWidth;
        }
    }
    fitToColumns_ = true;
    Refresh();
}

wxString CityListCtrl::FitToColumn(const wxString& text, long column) const
{
    // The list draws a row's text this many pixels narrower than its column.
    constexpr int TextMargin = 8;
    const int width = GetColumnWidth(column) - TextMargin;
    // No character is wider than two lines are high: a text short enough
    // fits unmeasured, as nearly every row does.
    if (!fitToColumns_ || static_cast<long long>(text.length()) * 2 * GetCharHeight() <= width)
        return text;
    const int whole = GetTextExtent(text).x;
    if (whole <= width)
        return text;
    const std::string utf8 = text.utf8_string();
    size_t characters = text.length() * std::max(width, 0) / whole;
    for (;;) {
        const wxString shown = wxString::FromUTF8(ShownNameEnds(utf8, characters));
        if (characters == 0 || GetTextExtent(shown).x <= width)
            return shown;
        characters -= std::max<size_t>(characters / 16, 1);
    }
}

wxString CityListCtrl::OnGetItemText(long item, long column) const
{
    if (!locations_ || item < 0 || item >= static_cast<long>(rows_.size()))
        return wxString();
    const CityPoint& location = *(*locations_)[rows_[item]];
    return FitToColumn(OneLineText(column == 0 ? location.city : location.country), column);
}
