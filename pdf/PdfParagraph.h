// One paragraph of a PDF document: the inline mark-up (text, <b>, <font size
// color>, <sup>, <br>) laid out by pango at a given width and drawn line by
// line, so that the caller can move to a new page between lines. Whitespace
// is collapsed as in HTML; <br> ends a line, and a <br> at the very end adds
// no empty line.
#pragma once

#include "pdf/PdfMarkup.h"
#include "pdf/PdfTextStyle.h"

#include <cairo.h>
#include <pango/pango.h>

#include <vector>

enum class PdfAlign { Left, Centre, Right, Justify };

// The alignment named by a paragraph's align attribute; left for anything else.
PdfAlign ParsePdfAlign(const wxString& text);

class PdfParagraph
{
public:
    // nodes: the inline content; lineHeight: the pitch of the lines, in
    // points, at least the largest font size (0: each line as high as its text).
    PdfParagraph(PangoContext* context, const std::vector<const MarkupNode*>& nodes,
                 const PdfTextStyle& base, PdfAlign align, double lineHeight);
    ~PdfParagraph();
    PdfParagraph(PdfParagraph&& other) noexcept;
    PdfParagraph(const PdfParagraph&) = delete;
    PdfParagraph& operator=(const PdfParagraph&) = delete;
    PdfParagraph& operator=(PdfParagraph&&) = delete;

    // Width of the widest word and of the unwrapped text, in points. Each
    // drops the lines that SetWidth laid out. Once the widest word is
    // measured, SetWidth knows before it lays the text out whether a word
    // must break.
    double MinWidth();
    double NaturalWidth();

    // Lays the text out in lines no wider than width (points): once when the
    // widest word was measured, else twice when a word breaks.
    void SetWidth(double width);
    size_t LineCount() const { return lines_.size(); }
    double LinePitch(size_t line) const { return lines_[line].pitch; }
    double Height() const;
    // Draws one line whose pitch starts at top; left is the paragraph's left edge.
    void DrawLine(cairo_t* cr, size_t line, double left, double top) const;
    // The text as pango laid it out last, to see which glyphs it chose.
    PangoLayout* Layout() const { return layout_; }

private:
    struct Line
    {
        PangoLayoutLine* layoutLine; // owned by layout_ until it is laid out again
        double x;        // offset of the line from the left edge (alignment)
        double pitch;    // height the line takes
        double baseline; // from the top of the pitch
    };

    // Whether a line of the layout starts inside a word.
    bool BreaksAWord() const;
    // Keeps a word broken between characters to fit its line to its letters:
    // no hyphen is added to a name.
    void BreakWithoutHyphens();
    void CollectLines();

    PangoLayout* layout_;
    bool endsWithBreak_ = false;
    bool empty_ = true;
    bool withoutHyphens_ = false;
    int widestWord_ = -1; // Pango units; -1 until MinWidth measured it
    bool oneWord_ = false; // no line may break but at a character, as MinWidth found
    double lineHeight_;
    double largestSize_ = 0; // points
    std::vector<Line> lines_;
};
