// A table of a PDF document (<table border cellpadding>, rows <tr>, cells
// <td colspan rowspan>) laid out like an HTML table: columns as wide as their
// text when it fits, else shared in proportion down to their longest words,
// cells centred vertically, rows joined by a rowspan kept on one page. When
// even the longest words do not fit, the columns that hold them are narrowed
// alike and those words break inside, so the table stays on the page.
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
    // Draws the rows at the cursor, moving to new pages between row groups.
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

    bool AddRow(const MarkupNode& row, std::vector<std::vector<bool>>& taken, wxString& error);
    double ContentHeight(const Cell& cell) const;
    // left: the table's left edge; top: the top of the cell's first row.
    void DrawCell(cairo_t* cr, const Cell& cell, double left, double top) const;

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
