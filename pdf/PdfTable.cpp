#include "pdf/PdfTable.h"

#include "pdf/PdfBlocks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace {

// Line width of cell borders: 0.2 mm in points.
constexpr double BorderWidth = 0.2 * 72.0 / 25.4;
// Limits on spans, so a bad attribute cannot ask for millions of columns.
constexpr long MaxSpan = 1000;

int SpanAttribute(const MarkupNode& cell, const char* name)
{
    long span = 1;
    if (!cell.Attribute(name, "1").ToLong(&span) || span < 1)
        return 1;
    return static_cast<int>(std::min(span, MaxSpan));
}

// Adds what the columns first..first+count-1 lack of need, shared equally.
void Widen(std::vector<double>& widths, int first, int count, double need)
{
    const double have = std::accumulate(widths.begin() + first, widths.begin() + first + count, 0.0);
    if (need > have)
        for (int i = first; i < first + count; ++i)
            widths[i] += (need - have) / count;
}

// The one width to which the widest columns are narrowed so that all of
// them together are available wide; the columns narrower than it keep theirs.
double WidestColumnsCap(std::vector<double> widths, double available)
{
    std::sort(widths.begin(), widths.end(), std::greater<double>());
    double kept = std::accumulate(widths.begin(), widths.end(), 0.0);
    for (size_t narrowed = 1; narrowed <= widths.size(); ++narrowed) {
        kept -= widths[narrowed - 1];
        const double cap = (available - kept) / narrowed;
        if (narrowed == widths.size() || cap >= widths[narrowed])
            return std::max(0.0, cap);
    }
    return 0; // no columns
}

} // namespace

PdfTable::PdfTable(PangoContext* context, const PdfTextStyle& base, double lineHeight, double unit)
    : context_(context), base_(base), lineHeight_(lineHeight), unit_(unit)
{
}

bool PdfTable::Build(const MarkupNode& table, wxString& error)
{
    long border = 0;
    border_ = table.Attribute("border", "0").ToLong(&border) && border > 0;
    double padding = 0;
    if (table.Attribute("cellpadding", "0").ToCDouble(&padding) && padding > 0 && padding < 1000)
        padding_ = padding * unit_;

    std::vector<std::vector<bool>> taken; // [row][column] covered by a cell
    for (const MarkupNode& child : table.children) {
        if (child.name == "tbody" || child.name == "thead" || child.name == "tfoot") {
            for (const MarkupNode& row : child.children)
                if (row.name == "tr" && !AddRow(row, taken, error))
                    return false;
        } else if (child.name == "tr" && !AddRow(child, taken, error)) {
            return false;
        }
    }
    // A rowspan past the last row ends with the table, as in HTML.
    for (Cell& cell : cells_)
        cell.rowspan = std::min(cell.rowspan, rowCount_ - cell.row);
    return true;
}

bool PdfTable::AddRow(const MarkupNode& row, std::vector<std::vector<bool>>& taken, wxString& error)
{
    const int r = rowCount_++;
    if (static_cast<int>(taken.size()) <= r)
        taken.resize(r + 1);
    int column = 0;
    for (const MarkupNode& node : row.children) {
        if (node.name != "td" && node.name != "th")
            continue;
        Cell cell{r, 0, SpanAttribute(node, "colspan"), SpanAttribute(node, "rowspan"), {}};
        while (column < static_cast<int>(taken[r].size()) && taken[r][column])
            ++column;
        cell.column = column;
        if (taken.size() < static_cast<size_t>(r + cell.rowspan))
            taken.resize(r + cell.rowspan);
        for (int y = r; y < r + cell.rowspan; ++y) {
            if (static_cast<int>(taken[y].size()) < column + cell.colspan)
                taken[y].resize(column + cell.colspan, false);
            for (int x = column; x < column + cell.colspan; ++x)
                taken[y][x] = true;
        }
        column += cell.colspan;
        columnCount_ = std::max(columnCount_, column);
        PdfTextStyle style = base_;
        if (node.name == "th")
            style.bold = true;
        if (!CellParagraphs(context_, node, style, lineHeight_, cell.paragraphs, error))
            return false;
        cells_.push_back(std::move(cell));
    }
    return true;
}

double PdfTable::ContentHeight(const Cell& cell) const
{
    double height = 0;
    for (const PdfParagraph& paragraph : cell.paragraphs)
        height += paragraph.Height();
    return height;
}

void PdfTable::Layout(double availableWidth)
{
    // Least and natural widths per column, single cells first, then the
    // spanning ones widen the columns they cover.
    std::vector<double> least(columnCount_, 0.0);
    std::vector<double> natural(columnCount_, 0.0);
    std::vector<std::pair<double, double>> cellWidths(cells_.size());
    for (size_t i = 0; i < cells_.size(); ++i) {
        double low = 0, high = 0;
        for (PdfParagraph& paragraph : cells_[i].paragraphs) {
            low = std::max(low, paragraph.MinWidth());
            high = std::max(high, paragraph.NaturalWidth());
        }
        cellWidths[i] = {low + 2 * padding_, high + 2 * padding_};
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < cells_.size(); ++i) {
            const Cell& cell = cells_[i];
            if ((cell.colspan == 1) != (pass == 0))
                continue;
            Widen(least, cell.column, cell.colspan, cellWidths[i].first);
            Widen(natural, cell.column, cell.colspan, cellWidths[i].second);
        }
    }
    for (int c = 0; c < columnCount_; ++c)
        natural[c] = std::max(natural[c], least[c]);

    const double leastSum = std::accumulate(least.begin(), least.end(), 0.0);
    const double naturalSum = std::accumulate(natural.begin(), natural.end(), 0.0);
    columnWidths_ = natural;
    if (leastSum > availableWidth) {
        // Even the longest words do not fit: the columns with the longest
        // words share what the others leave, and their words break inside
        // (the paragraphs wrap between characters where they must).
        const double cap = WidestColumnsCap(least, availableWidth);
        for (int c = 0; c < columnCount_; ++c)
            columnWidths_[c] = std::min(least[c], cap);
    } else if (naturalSum > availableWidth) {
        // Between the least and the natural widths, each column getting its
        // share of the room in proportion to what it would like more.
        const double share = (availableWidth - leastSum) / (naturalSum - leastSum);
        for (int c = 0; c < columnCount_; ++c)
            columnWidths_[c] = least[c] + share * (natural[c] - least[c]);
    }

    for (Cell& cell : cells_) {
        const double width = std::accumulate(columnWidths_.begin() + cell.column,
                                             columnWidths_.begin() + cell.column + cell.colspan, 0.0);
        for (PdfParagraph& paragraph : cell.paragraphs)
            paragraph.SetWidth(std::max(1.0, width - 2 * padding_));
    }
}

std::vector<double> PdfTable::RowHeights(int first, int end, size_t firstCell, size_t lastCell,
                                         const std::function<double(size_t)>& contentHeight) const
{
    // Single-row cells first, then spanning cells add what they lack equally
    // to the rows they cover.
    std::vector<double> heights(end - first, 2 * padding_);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t c = firstCell; c < lastCell; ++c) {
            const Cell& cell = cells_[c];
            const int top = std::max(cell.row, first);
            const int span = cell.row + cell.rowspan - top;
            if (span <= 0 || (span == 1) != (pass == 0))
                continue;
            Widen(heights, top - first, span, contentHeight(c) + 2 * padding_);
        }
    }
    return heights;
}

void PdfTable::Draw(PdfPageCursor& cursor) const
{
    // Rows tied together by a rowspan form one group, kept on one page when
    // it fits on one.
    std::vector<int> groupEnd(rowCount_);
    for (int r = 0; r < rowCount_; ++r)
        groupEnd[r] = r + 1;
    for (const Cell& cell : cells_)
        groupEnd[cell.row] = std::max(groupEnd[cell.row], cell.row + cell.rowspan);

    size_t lastCell = 0; // cells_ are in row order
    for (int first = 0; first < rowCount_;) {
        int end = groupEnd[first];
        for (int r = first; r < end; ++r)
            end = std::max(end, groupEnd[r]);
        Group group{first, end, lastCell, lastCell, {}};
        while (group.lastCell < cells_.size() && cells_[group.lastCell].row < end)
            ++group.lastCell;
        lastCell = group.lastCell;
        group.progress.resize(group.lastCell - group.firstCell);
        const Rest rest = LayOutRest(group, first);
        const double height = rest.rowTops.back();
        if (height <= cursor.PageRoom())
            DrawRest(cursor, group, rest, cursor.Reserve(height), HUGE_VAL, HUGE_VAL, 0);
        else
            DrawAcrossPages(cursor, group);
        first = end;
    }
}

PdfTable::Rest PdfTable::LayOutRest(const Group& group, int firstRow) const
{
    const auto left = [&](size_t c) {
        return ContentHeight(cells_[c]) - group.progress[c - group.firstCell].drawn;
    };
    const std::vector<double> heights =
        RowHeights(firstRow, group.endRow, group.firstCell, group.lastCell, left);
    Rest rest{firstRow, std::vector<double>(heights.size() + 1, 0.0), {}};
    for (size_t r = 0; r < heights.size(); ++r)
        rest.rowTops[r + 1] = rest.rowTops[r] + heights[r];
    for (size_t c = group.firstCell; c < group.lastCell; ++c) {
        const Cell& cell = cells_[c];
        const Progress& progress = group.progress[c - group.firstCell];
        const double top = rest.rowTops[std::max(0, cell.row - firstRow)];
        const double height = rest.rowTops[std::max(0, cell.row + cell.rowspan - firstRow)] - top;
        const bool begun = progress.drawn > 0;
        rest.contentTops.push_back(top + padding_ + (begun ? 0 : (height - 2 * padding_ - left(c)) / 2));
    }
    return rest;
}

void PdfTable::DrawAcrossPages(PdfPageCursor& cursor, Group& group) const
{
    for (int firstRow = group.firstRow;;) {
        const Rest rest = LayOutRest(group, firstRow);
        const double height = rest.rowTops.back();
        const double room = cursor.RoomLeft();
        if (height <= room) {
            DrawRest(cursor, group, rest, cursor.Advance(height), HUGE_VAL, HUGE_VAL, 0);
            return;
        }
        // Each cell below the page's end takes the lines that end above it
        // less the padding, and the rest goes on at the top of the next page.
        // At the top of a page, a line taller than a whole page is drawn where
        // it starts, running over the bottom margin.
        const double limit = room - padding_;
        const double tallLine = cursor.AtPageTop() ? cursor.PageRoom() - 2 * padding_ : HUGE_VAL;
        bool any = false; // whether a line or a row goes on this page
        bool ends = true; // whether the group ends on this page
        int nextRow = group.endRow; // the first row going on on the next page
        for (int r = firstRow; r < group.endRow; ++r) {
            if (rest.rowTops[r + 1 - firstRow] > room) {
                nextRow = r;
                break;
            }
            any = true;
        }
        // Where the cells going on are closed, less the padding: below the
        // rows that end here, and below every cell's last line on this page
        // or above the next line.
        double cut = rest.rowTops[nextRow - firstRow] - padding_;
        for (size_t c = group.firstCell; c < group.lastCell; ++c) {
            const Cell& cell = cells_[c];
            if (cell.row + cell.rowspan <= nextRow)
                continue;
            const Progress& before = group.progress[c - group.firstCell];
            Progress progress = before;
            const double contentTop = rest.contentTops[c - group.firstCell];
            const double next = TakeLines(cell, progress, contentTop, limit, tallLine, nullptr, 0, 0);
            const bool drew = progress.drawn > before.drawn;
            any = any || drew;
            cut = std::max(cut, drew ? next : std::min(next, limit));
            ends = ends && progress.paragraph == cell.paragraphs.size() &&
                   rest.rowTops[std::max(0, cell.row - firstRow)] < room;
        }
        if (!any && !cursor.AtPageTop()) {
            // Nothing fits in the room left: the rest starts on a new page.
            cursor.NextPage();
            continue;
        }
        if (!any) {
            // Not even one line fits on a whole page: the rest runs over its foot.
            DrawRest(cursor, group, rest, cursor.Advance(height), HUGE_VAL, HUGE_VAL, 0);
            return;
        }
        const double pageTop = cursor.Advance(cut + padding_);
        DrawRest(cursor, group, rest, pageTop, room, tallLine, cut + padding_);
        if (ends)
            return;
        cursor.NextPage();
        firstRow = nextRow;
    }
}

void PdfTable::DrawRest(const PdfPageCursor& cursor, Group& group, const Rest& rest, double pageTop,
                        double room, double tallLine, double cutBottom) const
{
    cairo_t* cr = cursor.Cairo();
    const auto sum = [](const std::vector<double>& sizes, int first, int count) {
        return std::accumulate(sizes.begin() + first, sizes.begin() + first + count, 0.0);
    };
    for (size_t c = group.firstCell; c < group.lastCell; ++c) {
        const Cell& cell = cells_[c];
        if (cell.row + cell.rowspan <= rest.firstRow)
            continue;
        const double cellTop = rest.rowTops[std::max(0, cell.row - rest.firstRow)];
        if (cellTop >= room)
            continue;
        const double cellBottom = rest.rowTops[cell.row + cell.rowspan - rest.firstRow];
        const double x = cursor.Left() + sum(columnWidths_, 0, cell.column);
        if (border_) {
            // A cell cut by a page's end is closed at its edge on both pages.
            const double top = cellTop + pageTop;
            const double bottom = (cellBottom <= room ? cellBottom : cutBottom) + pageTop;
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_line_width(cr, BorderWidth);
            cairo_rectangle(cr, x, top, sum(columnWidths_, cell.column, cell.colspan), bottom - top);
            cairo_stroke(cr);
        }
        TakeLines(cell, group.progress[c - group.firstCell], rest.contentTops[c - group.firstCell],
                  cellBottom <= room ? HUGE_VAL : room - padding_, tallLine, cr, x + padding_, pageTop);
    }
}

double PdfTable::TakeLines(const Cell& cell, Progress& progress, double top, double limit, double tallLine,
                           cairo_t* cr, double left, double shift) const
{
    for (bool first = true; progress.paragraph < cell.paragraphs.size(); ++progress.paragraph, progress.line = 0) {
        const PdfParagraph& paragraph = cell.paragraphs[progress.paragraph];
        for (; progress.line < paragraph.LineCount(); ++progress.line) {
            const double pitch = paragraph.LinePitch(progress.line);
            if (top + pitch > limit && !(first && pitch > tallLine && top < limit))
                return top;
            if (cr)
                paragraph.DrawLine(cr, progress.line, left, top + shift);
            top += pitch;
            progress.drawn += pitch;
            first = false;
        }
    }
    return top;
}
