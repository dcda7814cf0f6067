#include "pdf/PdfParagraph.h"

#include "pdf/ClusterCuts.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Height of a superscript's rise, as a fraction of the surrounding size.
constexpr double SuperscriptRise = 0.4;
// pango shapes the text again from each line's start to the end of the run
// of text that line is in, so a run of many lines takes time that grows with
// the square of its length: longer runs are set as pieces of about this many
// characters, each shaped on its own, cut after a blank near a piece's end
// where there is one, and never inside a cluster.
constexpr size_t MaxRunLength = 1000;
constexpr size_t BlankReach = MaxRunLength / 10;

bool SameLook(const PdfTextStyle& a, const PdfTextStyle& b)
{
    return a.family == b.family && a.bold == b.bold && a.italic == b.italic &&
           a.size == b.size && a.colour == b.colour && a.superscript == b.superscript;
}

// Walks the inline mark-up into runs of equally styled text, collapsing
// whitespace as a browser does.
class RunCollector
{
public:
    struct Run
    {
        PdfTextStyle style;
        wxString text;
    };

    void Walk(const MarkupNode& node, PdfTextStyle style)
    {
        if (node.IsText()) {
            AddText(node.text, style);
            return;
        }
        if (node.name == "br") {
            Append('\n', style);
            pendingSpace_ = false;
            atLineStart_ = true;
            return;
        }
        if (node.name == "b")
            style.bold = true;
        else if (node.name == "sup")
            style.superscript = true;
        else if (node.name == "font") {
            double size = 0;
            if (node.Attribute("size").ToCDouble(&size) && size > 0 && size < 1000)
                style.size = size;
            ParsePdfColour(node.Attribute("color"), style.colour);
        }
        for (const MarkupNode& child : node.children)
            Walk(child, style);
    }

    const std::vector<Run>& Runs() const { return runs_; }

private:
    void AddText(const wxString& text, const PdfTextStyle& style)
    {
        for (const wxUniChar c : text) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                pendingSpace_ = true;
                continue;
            }
            if (pendingSpace_ && !atLineStart_)
                Append(' ', style);
            pendingSpace_ = false;
            atLineStart_ = false;
            Append(c, style);
        }
    }

    void Append(wxUniChar c, const PdfTextStyle& style)
    {
        if (runs_.empty() || !SameLook(runs_.back().style, style))
            runs_.push_back({style, wxString()});
        runs_.back().text += c;
    }

    std::vector<Run> runs_;
    bool pendingSpace_ = false;
    bool atLineStart_ = true;
};

void AddRunAttributes(PangoAttrList* attributes, const PdfTextStyle& style,
                      guint start, guint end)
{
    PangoFontDescription* font = style.NewFontDescription();
    PangoAttribute* attribute = pango_attr_font_desc_new(font);
    pango_font_description_free(font);
    attribute->start_index = start;
    attribute->end_index = end;
    pango_attr_list_insert(attributes, attribute);

    const guint16 r = ((style.colour >> 16) & 0xFF) * 257;
    const guint16 g = ((style.colour >> 8) & 0xFF) * 257;
    const guint16 b = (style.colour & 0xFF) * 257;
    attribute = pango_attr_foreground_new(r, g, b);
    attribute->start_index = start;
    attribute->end_index = end;
    pango_attr_list_insert(attributes, attribute);

    if (style.superscript) {
        attribute = pango_attr_rise_new(static_cast<int>(style.size * SuperscriptRise * PANGO_SCALE));
        attribute->start_index = start;
        attribute->end_index = end;
        pango_attr_list_insert(attributes, attribute);
    }
}

} // namespace

PdfAlign ParsePdfAlign(const wxString& text)
{
    const wxString lower = text.Lower();
    if (lower == "center")
        return PdfAlign::Centre;
    if (lower == "right")
        return PdfAlign::Right;
    if (lower == "justify")
        return PdfAlign::Justify;
    return PdfAlign::Left;
}

PdfParagraph::PdfParagraph(PangoContext* context, const std::vector<const MarkupNode*>& nodes,
                           const PdfTextStyle& base, PdfAlign align, double lineHeight)
    : layout_(pango_layout_new(context)), lineHeight_(lineHeight)
{
    RunCollector collector;
    for (const MarkupNode* node : nodes)
        collector.Walk(*node, base);
    // Spaces are only written between words, so no line ends in a blank
    // that would shift centred and right-aligned text.
    const std::vector<RunCollector::Run>& runs = collector.Runs();
    std::string utf8;
    PangoAttrList* attributes = pango_attr_list_new();
    for (const RunCollector::Run& run : runs) {
        largestSize_ = std::max(largestSize_, run.style.size);
        const std::string text = run.text.utf8_str().data();
        if (run.text.length() <= MaxRunLength) {
            const guint start = static_cast<guint>(utf8.size());
            utf8 += text;
            AddRunAttributes(attributes, run.style, start, static_cast<guint>(utf8.size()));
            continue;
        }
        const ClusterCuts cuts(text);
        const char* at = text.data();
        for (size_t from = 0; from < cuts.Length();) {
            const size_t to = cuts.PieceEnd(from, from + MaxRunLength, BlankReach);
            const char* end = g_utf8_offset_to_pointer(at, static_cast<glong>(to - from));
            const guint start = static_cast<guint>(utf8.size());
            utf8.append(at, end);
            AddRunAttributes(attributes, run.style, start, static_cast<guint>(utf8.size()));
            at = end;
            from = to;
        }
    }
    empty_ = utf8.empty();
    endsWithBreak_ = !empty_ && utf8.back() == '\n';

    PangoFontDescription* font = base.NewFontDescription();
    pango_layout_set_font_description(layout_, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
    pango_layout_set_attributes(layout_, attributes);
    pango_attr_list_unref(attributes);
    switch (align) {
    case PdfAlign::Left: pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT); break;
    case PdfAlign::Centre: pango_layout_set_alignment(layout_, PANGO_ALIGN_CENTER); break;
    case PdfAlign::Right: pango_layout_set_alignment(layout_, PANGO_ALIGN_RIGHT); break;
    case PdfAlign::Justify: pango_layout_set_justify(layout_, TRUE); break;
    }
}

PdfParagraph::~PdfParagraph()
{
    if (layout_)
        g_object_unref(layout_);
}

PdfParagraph::PdfParagraph(PdfParagraph&& other) noexcept
    : layout_(std::exchange(other.layout_, nullptr)), endsWithBreak_(other.endsWithBreak_),
      empty_(other.empty_), withoutHyphens_(other.withoutHyphens_), widestWord_(other.widestWord_),
      oneWord_(other.oneWord_), lineHeight_(other.lineHeight_),
      largestSize_(other.largestSize_), lines_(std::move(other.lines_))
{
}

double PdfParagraph::MinWidth()
{
    lines_.clear();
    if (empty_)
        return 0;
    // Every word on a line of its own.
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD);
    pango_layout_set_width(layout_, 1);
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    widestWord_ = logical.width;
    oneWord_ = pango_layout_get_line_count(layout_) == 1;
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

double PdfParagraph::NaturalWidth()
{
    lines_.clear();
    if (empty_)
        return 0;
    pango_layout_set_width(layout_, -1);
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

void PdfParagraph::SetWidth(double width)
{
    // A word wider than the line is broken between characters.
    const int lineWidth = std::max(1, static_cast<int>(width * PANGO_SCALE));
    const bool breaks = widestWord_ > lineWidth;
    // Of one word, the lines break between characters alike, without first
    // looking for a word's end in vain at each line, which costs as much again.
    pango_layout_set_wrap(layout_, breaks && oneWord_ ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    pango_layout_set_width(layout_, lineWidth);
    if (breaks)
        BreakWithoutHyphens();
    CollectLines();
    // Without the widest word's width, a word broken is seen once laid out.
    if (!withoutHyphens_ && BreaksAWord()) {
        BreakWithoutHyphens();
        CollectLines();
    }
}

void PdfParagraph::BreakWithoutHyphens()
{
    // Set only where it is needed, as it makes every layout dearer.
    if (withoutHyphens_)
        return;
    PangoAttrList* attributes = pango_attr_list_copy(pango_layout_get_attributes(layout_));
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    pango_layout_set_attributes(layout_, attributes);
    pango_attr_list_unref(attributes);
    withoutHyphens_ = true;
}

bool PdfParagraph::BreaksAWord() const
{
    if (empty_)
        return false;
    int count = 0;
    const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(layout_, &count);
    const char* text = pango_layout_get_text(layout_);
    const char* at = text;
    glong offset = 0;
    for (GSList* item = pango_layout_get_lines_readonly(layout_); item; item = item->next) {
        const char* start = text + static_cast<PangoLayoutLine*>(item->data)->start_index;
        offset += g_utf8_pointer_to_offset(at, start);
        at = start;
        if (offset > 0 && offset < count && !attributes[offset].is_line_break)
            return true;
    }
    return false;
}

void PdfParagraph::CollectLines()
{
    lines_.clear();
    if (empty_)
        return;
    PangoLayoutIter* iter = pango_layout_get_iter(layout_);
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const double height = static_cast<double>(logical.height) / PANGO_SCALE;
        const double ascent =
            static_cast<double>(pango_layout_iter_get_baseline(iter) - logical.y) / PANGO_SCALE;
        // A line height set for the text is the pitch of its lines, as the
        // report layout counts on (4 mm), but lines are never set tighter than
        // their font size, so that larger text keeps its lines apart.
        const double pitch = lineHeight_ > 0 ? std::max(lineHeight_, largestSize_) : height;
        // Extra leading (or the lack of it) is shared above and below the line.
        lines_.push_back({pango_layout_iter_get_line_readonly(iter),
                          static_cast<double>(logical.x) / PANGO_SCALE, pitch,
                          (pitch - height) / 2 + ascent});
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    // The cursor is already on a new line after a closing <br>.
    if (endsWithBreak_ && !lines_.empty())
        lines_.pop_back();
}

double PdfParagraph::Height() const
{
    double height = 0;
    for (const Line& line : lines_)
        height += line.pitch;
    return height;
}

void PdfParagraph::DrawLine(cairo_t* cr, size_t line, double left, double top) const
{
    cairo_move_to(cr, left + lines_[line].x, top + lines_[line].baseline);
    pango_cairo_show_layout_line(cr, lines_[line].layoutLine);
}
