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

    // Row heights: single-row cells first, then spanning cells add what
    // they lack equally to the rows they cover.
    rowHeights_.assign(rowCount_, 2 * padding_);
    for (int pass = 0; pass < 2; ++pass) {
        for (Cell& cell : cells_) {
            if ((cell.rowspan == 1) != (pass == 0))
                continue;
            const double width =
                std::accumulate(columnWidths_.begin() + cell.column,
                                columnWidths_.begin() + cell.column + cell.colspan, 0.0);
            for (PdfParagraph& paragraph : cell.paragraphs)
                paragraph.SetWidth(std::max(1.0, width - 2 * padding_));
            Widen(rowHeights_, cell.row, cell.rowspan, ContentHeight(cell) + 2 * padding_);
        }
    }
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

    Group group;
    group.rowTops.assign(rowCount_ + 1, 0.0);
    group.lastCell = 0; // cells_ are in row order
    for (int first = 0; first < rowCount_;) {
        int end = groupEnd[first];
        for (int r = first; r < end; ++r)
            end = std::max(end, groupEnd[r]);
        group.rowTops[first] = 0;
        for (int r = first; r < end; ++r)
            group.rowTops[r + 1] = group.rowTops[r] + rowHeights_[r];
        group.firstCell = group.lastCell;
        while (group.lastCell < cells_.size() && cells_[group.lastCell].row < end)
            ++group.lastCell;
        group.next.clear();
        for (size_t c = group.firstCell; c < group.lastCell; ++c)
            group.next.push_back({0, 0, ContentTop(cells_[c], group)});
        const double height = group.rowTops[end];
        if (height <= cursor.PageRoom()) {
            const double top = cursor.Reserve(height);
            DrawSlice(cursor, group, {0, height, top, false, false});
        } else {
            DrawAcrossPages(cursor, group, height);
        }
        first = end;
    }
}

double PdfTable::ContentTop(const Cell& cell, const Group& group) const
{
    const double height = group.rowTops[cell.row + cell.rowspan] - group.rowTops[cell.row];
    return group.rowTops[cell.row] + padding_ + (height - 2 * padding_ - ContentHeight(cell)) / 2;
}

void PdfTable::DrawAcrossPages(PdfPageCursor& cursor, Group& group, double height) const
{
    // Every line of the group's cells, from the group's top, in order down the group.
    struct Place
    {
        double top, bottom;
    };
    std::vector<Place> lines;
    for (size_t c = group.firstCell; c < group.lastCell; ++c) {
        double y = group.next[c - group.firstCell].top;
        for (const PdfParagraph& paragraph : cells_[c].paragraphs)
            for (size_t line = 0; line < paragraph.LineCount(); y += paragraph.LinePitch(line++))
                lines.push_back({y, y + paragraph.LinePitch(line)});
    }
    std::sort(lines.begin(), lines.end(), [](const Place& a, const Place& b) { return a.top < b.top; });

    // Each page takes the lines that fit above its bottom margin, less the
    // cell padding; a line that would cross it goes to the next page with
    // every line below it, in all the cells.
    size_t next = 0; // the first line not on a page yet
    for (double from = 0;;) {
        const bool continued = from > 0;
        const double shift = continued ? padding_ : 0; // padding above the lines carried over
        const double room = cursor.RoomLeft() - shift;
        if (height - from <= room) {
            DrawSlice(cursor, group, {from, height, cursor.Advance(shift + height - from), continued, false});
            return;
        }
        double to = from + room - padding_;
        for (bool moved = true; moved;) {
            moved = false;
            for (size_t i = next; i < lines.size() && lines[i].top < to; ++i) {
                if (lines[i].bottom > to + 1e-6) {
                    to = lines[i].top;
                    moved = true;
                }
            }
        }
        if (next == lines.size() || lines[next].top >= to) {
            // No line fits in the room left: the rest starts on a new page.
            // A line taller than a whole page runs over its bottom margin.
            if (!cursor.AtPageTop()) {
                cursor.NextPage();
                continue;
            }
            to = next < lines.size() ? std::max(lines[next].bottom, to) : height;
            if (to <= from)
                to = height;
        }
        while (next < lines.size() && lines[next].top < to)
            ++next;
        DrawSlice(cursor, group, {from, to, cursor.Advance(shift + (to - from) + padding_), continued, true});
        if (to >= height)
            return;
        cursor.NextPage();
        from = to;
    }
}

void PdfTable::DrawSlice(PdfPageCursor& cursor, Group& group, const Slice& slice) const
{
    cairo_t* cr = cursor.Cairo();
    const auto sum = [](const std::vector<double>& sizes, int first, int count) {
        return std::accumulate(sizes.begin() + first, sizes.begin() + first + count, 0.0);
    };
    // From the group's top to the page's.
    const double shift = slice.pageTop + (slice.continued ? padding_ : 0) - slice.from;
    const double pageBottom =
        slice.pageTop + (slice.continued ? padding_ : 0) + (slice.to - slice.from) + (slice.cut ? padding_ : 0);
    for (size_t c = group.firstCell; c < group.lastCell; ++c) {
        const Cell& cell = cells_[c];
        const double cellTop = group.rowTops[cell.row];
        const double cellBottom = group.rowTops[cell.row + cell.rowspan];
        if (cellBottom <= slice.from || cellTop >= slice.to)
            continue;
        const double x = cursor.Left() + sum(columnWidths_, 0, cell.column);
        if (border_) {
            // A cell cut by a page's end is closed at its edge on both pages.
            const double top = cellTop >= slice.from ? cellTop + shift : slice.pageTop;
            const double bottom = cellBottom <= slice.to ? cellBottom + shift : pageBottom;
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_line_width(cr, BorderWidth);
            cairo_rectangle(cr, x, top, sum(columnWidths_, cell.column, cell.colspan), bottom - top);
            cairo_stroke(cr);
        }
        DrawLines(cr, cell, group.next[c - group.firstCell], slice.cut ? slice.to : HUGE_VAL, x + padding_,
                  shift);
    }
}

void PdfTable::DrawLines(cairo_t* cr, const Cell& cell, NextLine& next, double to, double left,
                         double shift) const
{
    for (; next.paragraph < cell.paragraphs.size(); ++next.paragraph, next.line = 0) {
        const PdfParagraph& paragraph = cell.paragraphs[next.paragraph];
        for (; next.line < paragraph.LineCount(); next.top += paragraph.LinePitch(next.line++)) {
            if (next.top >= to)
                return;
            paragraph.DrawLine(cr, next.line, left, next.top + shift);
        }
    }
}
