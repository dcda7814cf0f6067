// What pango draws for a long name: a cluster where the name is cut into
// pieces shaped apart gets the same glyphs as at the name's start. Needs a
// Devanagari and a colour emoji font (fonts-lohit-deva, fonts-noto-color-emoji);
// without them every such character is the same missing-glyph box.
#include "pdf/PdfPangoContext.h"
#include "pdf/PdfParagraph.h"

#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Glyph
{
    std::string font; // pango's description of the font, size included
    PangoGlyph id;

    bool operator==(const Glyph& other) const { return font == other.font && id == other.id; }
};

std::ostream& operator<<(std::ostream& out, const Glyph& glyph)
{
    return out << glyph.font << " #" << glyph.id;
}

// The glyphs pango gives the bytes [begin, end) of the text of a paragraph
// of name, laid out as a report's cell is: Liberation Sans 10 pt, 400 pt wide.
std::vector<Glyph> GlyphsOf(PangoContext* context, const std::string& name, int begin, int end)
{
    MarkupNode text;
    text.text = wxString::FromUTF8(name);
    PdfParagraph paragraph(context, {&text}, PdfTextStyle(), PdfAlign::Left, 0);
    paragraph.SetWidth(400);
    EXPECT_GT(paragraph.LineCount(), 1u);
    std::vector<Glyph> glyphs;
    PangoLayoutIter* iter = pango_layout_get_iter(paragraph.Layout());
    do {
        const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run)
            continue;
        PangoFontDescription* description = pango_font_describe(run->item->analysis.font);
        char* font = pango_font_description_to_string(description);
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            const int at = run->item->offset + run->glyphs->log_clusters[i];
            if (at >= begin && at < end)
                glyphs.push_back({font, run->glyphs->glyphs[i].glyph});
        }
        g_free(font);
        pango_font_description_free(description);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return glyphs;
}

} // namespace

// Each cluster stands at a name's start, then where the name's first piece
// of 1,000 characters would end: beginning at the 1,000th character, and
// ending at the 1,001st. Its glyphs are the same: one glyph each, from
// Lohit Devanagari (the conjunct's ligature) and Noto Color Emoji.
TEST(PdfParagraph, ClusterAtAPiecesEndDrawsAsAtTheNamesStart)
{
    const struct
    {
        const char* what;
        std::string cluster;
        size_t characters;
    } cases[] = {
        {"a Devanagari conjunct", "\u0915\u094D\u0937", 3},                      // क्ष
        {"a flag", "\U0001F1EB\U0001F1F7", 2},                                   // 🇫🇷
        {"a ZWJ family", "\U0001F468\u200D\U0001F469\u200D\U0001F467", 5},       // 👨‍👩‍👧
        {"a hand with a skin tone", "\U0001F44B\U0001F3FD", 2},                  // 👋🏽
    };
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(nullptr, nullptr, 842, 595);
    cairo_t* cr = cairo_create(surface);
    PangoContext* context = NewPdfPangoContext(cr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int bytes = static_cast<int>(c.cluster.size());
        const std::vector<Glyph> atStart = GlyphsOf(context, c.cluster + std::string(1500, 'x'), 0, bytes);
        ASSERT_EQ(atStart.size(), 1u) << "are scripts/setup-debian.sh's fonts installed?";
        EXPECT_FALSE(atStart[0].id & PANGO_GLYPH_UNKNOWN_FLAG) << "no font draws it: " << atStart[0];
        for (const size_t before : {size_t{999}, 1001 - c.characters}) {
            SCOPED_TRACE(before);
            const std::string name = std::string(before, 'x') + c.cluster + std::string(600, 'x');
            const int begin = static_cast<int>(before);
            EXPECT_EQ(GlyphsOf(context, name, begin, begin + bytes), atStart);
        }
    }
    g_object_unref(context);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
