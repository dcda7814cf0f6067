// A table of a PDF document (<table border cellpadding>, rows <tr>, cells
// <td colspan rowspan>) laid out like an HTML table: columns as wide as their
// text when it fits, else shared in proportion down to their longest words,
// cells centred vertically, rows joined by a rowspan kept on one page when
// they fit on one, else each cell continued on the next pages after a line
// of its own.
// When even the longest words do not fit, the columns that hold them are
// narrowed alike and those words break inside, so the table stays on the page.
#pragma once

#include "pdf/PdfMarkup.h"
#include "pdf/PdfPageCursor.h"
#include "pdf/PdfParagraph.h"

#include <functional>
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
    // and between the lines of each cell of a group taller than a page.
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

    // How far a cell's lines are drawn.
    struct Progress
    {
        size_t paragraph = 0, line = 0; // the next line
        double drawn = 0;               // height of the lines drawn, points
    };
    // Rows tied together by rowspans, and their cells.
    struct Group
    {
        int firstRow, endRow;        // rows [firstRow, endRow)
        size_t firstCell, lastCell;  // cells_[firstCell, lastCell)
        std::vector<Progress> progress; // [cell - firstCell]
    };
    // What is left of a group from one of its rows on, laid out from a page's
    // top: the cells' lines not drawn yet, those begun on an earlier page at
    // the top of their cells, the others centred vertically.
    struct Rest
    {
        int firstRow;
        std::vector<double> rowTops;     // [row - firstRow]; one past the group's last row too
        std::vector<double> contentTops; // [cell - firstCell]: the top of the cell's next line
    };

    bool AddRow(const MarkupNode& row, std::vector<std::vector<bool>>& taken, wxString& error);
    double ContentHeight(const Cell& cell) const;
    // Heights of the rows [first, end) that hold each cell of cells_[firstCell,
    // lastCell) from row first on, its content as high as contentHeight(cell).
    std::vector<double> RowHeights(int first, int end, size_t firstCell, size_t lastCell,
                                   const std::function<double(size_t)>& contentHeight) const;
    Rest LayOutRest(const Group& group, int firstRow) const;
    // Draws a group taller than a page from the cursor on, over as many pages
    // as it takes: each cell is cut at a line of its own where a page ends
    // and goes on at the top of the next.
    void DrawAcrossPages(PdfPageCursor& cursor, Group& group) const;
    // Draws the rest of a group from pageTop down: the rows ending above room
    // whole, and of the cells below it the lines ending above room less the
    // padding, each cell closed at cutBottom (all from the rest's top).
    void DrawRest(const PdfPageCursor& cursor, Group& group, const Rest& rest, double pageTop, double room,
                  double tallLine, double cutBottom) const;
    // Moves along a cell's lines from progress while they end above limit
    // (from the rest's top; the first may be a line taller than tallLine
    // that starts above it), drawing each when cr is given: returns the top
    // of the next line. shift: from the rest's top to the page's.
    double TakeLines(const Cell& cell, Progress& progress, double top, double limit, double tallLine,
                     cairo_t* cr, double left, double shift) const;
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
};
