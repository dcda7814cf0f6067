// A table of a PDF document (<table border cellpadding>, rows <tr>, cells
// <td colspan rowspan>) laid out like an HTML table: columns as wide as their
// text when it fits, else shared in proportion down to their longest words,
// cells centred vertically, rows joined by a rowspan kept on one page when
// they fit on one, else continued on the next pages between their lines.
// When even the longest words do not fit, the columns that hold them are
// narrowed alike and those words break inside, so the table stays on the page.
#pragma once

#include "pdf/PdfMarkup.h"
#include "pdf/PdfPageCursor.h"
#include "pdf/PdfParagraph.h"

#include <vector>

class PdfTable
{
public:
    // unit: points per user unit, for the cell padding; lineHeight in points.
    // False from Build, with error set, for mark-up a table cannot hold.
    PdfTable(PangoContext* context, const PdfTextStyle& base, double lineHeight, double unit);
    bool Build(const MarkupNode& table, wxString& error);

    // Sets the column widths and row heights for the given width (points).
    void Layout(double availableWidth);
    // The widths Layout set, in points, one per column.
    const std::vector<double>& ColumnWidths() const { return columnWidths_; }
    // Draws the rows at the cursor, moving to new pages between row groups,
    // and between the lines of a group taller than a page.
    void Draw(PdfPageCursor& cursor) const;

private:
    struct Cell
    {
        int row;
        int column;
        int colspan;
        int rowspan;
        std::vector<PdfParagraph> paragraphs;
    };

    // The next line of a cell to draw, and its top from the group's top.
    struct NextLine
    {
        size_t paragraph, line;
        double top;
    };
    // Rows tied together by rowspans, and their cells.
    struct Group
    {
        std::vector<double> rowTops; // [row], from the group's top; one past its last row too
        size_t firstCell, lastCell;  // cells_[firstCell, lastCell)
        std::vector<NextLine> next;  // [cell - firstCell]
    };
    // The part of a group from `from` to `to` (from the group's top) drawn
    // from pageTop down; continued: it goes on from the page before; cut: it
    // goes on on the next page. Each adds the cell padding at the cut.
    struct Slice
    {
        double from, to;
        double pageTop;
        bool continued, cut;
    };

    bool AddRow(const MarkupNode& row, std::vector<std::vector<bool>>& taken, wxString& error);
    double ContentHeight(const Cell& cell) const;
    // The top of the cell's first line, from its group's top (text centred vertically).
    double ContentTop(const Cell& cell, const Group& group) const;
    // Draws a group taller than a page from the cursor on, over as many pages as it takes.
    void DrawAcrossPages(PdfPageCursor& cursor, Group& group, double height) const;
    void DrawSlice(PdfPageCursor& cursor, Group& group, const Slice& slice) const;
    // Draws the cell's lines from next on while their tops are above to;
    // shift: from the group's top to the page's.
    void DrawLines(cairo_t* cr, const Cell& cell, NextLine& next, double to, double left, double shift) const;

    PangoContext* context_;
    PdfTextStyle base_;
    double lineHeight_;
    double unit_;
    bool border_ = false;
    double padding_ = 0; // points
    int rowCount_ = 0;
    int columnCount_ = 0;
    std::vector<Cell> cells_;
    std::vector<double> columnWidths_;
    std::vector<double> rowHeights_;
};
