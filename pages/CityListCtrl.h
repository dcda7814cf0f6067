// The location chooser's list: a virtual report list that draws only the
// rows in view, each from its location, so a list of a million sites shows
// at once and sorts by reordering positions instead of rows.
#pragma once

#include "mapdata/CityPoint.h"

#include <wx/listctrl.h>

#include <cstdint>
#include <functional>
#include <vector>

class CityListCtrl : public wxListCtrl
{
public:
    CityListCtrl(wxWindow* parent, wxWindowID id, long style, const wxString& name);

    // Shows the locations at `rows` (positions in `locations`, which stays
    // alive while it is shown), one row each; column 1 shows the country.
    void SetRows(const std::vector<const CityPoint*>& locations, std::vector<long> rows);
    // The position shown in a row; the row of a position (-1: none).
    long PositionAt(long row) const { return rows_[row]; }
    long RowOf(long position) const;
    // Reorders the rows stably by the ranks of their positions, then puts
    // the selection back onto the location it was on.
    void SortRows(const std::vector<std::uint32_t>& rank);

    // Runs `work` while the list shows only the locations at `rows`, then
    // all its rows again.
    void WhileShowing(std::vector<long> rows, const std::function<void()>& work);

    // Narrows the columns, the widest first, until together they fit the
    // width the rows are drawn in; from then on a row's text wider than its
    // column shows its start and end with an ellipsis between, so that
    // names alike at their start read apart, where the list itself would
    // keep only the start. New rows are shown whole until this is called
    // again.
    void FitColumnsToView();

    wxString OnGetItemText(long item, long column) const override;

private:
    // The text as it fits the column: whole, or its start and end.
    wxString FitToColumn(const wxString& text, long column) const;

    const std::vector<const CityPoint*>* locations_ = nullptr;
    std::vector<long> rows_;
    bool fitToColumns_ = false;
};
