/*
 * Turns a text style into a pango font description, maps the standard PDF font names onto
 * Liberation families, and reads a colour given by name or as "#rrggbb" into a 0xRRGGBB value. The
 * three functions share no state and can be called in any order.
 */
#include "pdf/PdfTextStyle.h"

namespace {
// Superscripts at this fraction of the surrounding size.
constexpr double SuperscriptScale = 0.65;
}

PangoFontDescription* PdfTextStyle::NewFontDescription() const
{
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family.utf8_str());
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Only the size changes for a superscript: a 10 pt superscript is drawn at 10 × 0.65 = 6.5 pt.
    const double points = superscript ? size * SuperscriptScale : size;
    // The context's resolution is 72 dpi, so a point is one unit of the page.
    pango_font_description_set_absolute_size(font, points * PANGO_SCALE);
    return font;
}

wxString PdfFontFamily(const wxString& family)
{
    // Matching ignores case, so "HELVETICA" and "Arial" both give "Liberation Sans", and so does
    // an empty name.
    const wxString lower = family.Lower();
    if (lower.empty() || lower == "helvetica" || lower == "arial")
        return "Liberation Sans";
    if (lower == "times")
        return "Liberation Serif";
    if (lower == "courier")
        return "Liberation Mono";
    // Any other name is returned as given, its case kept.
    return family;
}

bool ParsePdfColour(const wxString& text, std::uint32_t& colour)
{
    static const struct { const char* name; std::uint32_t value; } names[] = {
        {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xFF0000},
        {"green", 0x008000}, {"blue", 0x0000FF}};
    // Lowered and trimmed at both ends, so " Red " matches a name and "#FF8000" is read like
    // "#ff8000".
    const wxString lower = text.Lower().Trim().Trim(false);
    for (const auto& entry : names) {
        if (lower == entry.name) {
            colour = entry.value;
            return true;
        }
    }
    // Only the seven-character form is read; "#f80" or "ff8000" gives false, and colour is left as
    // it was.
    if (lower.length() != 7 || lower[0] != '#')
        return false;
    std::uint32_t value = 0;
    // Each hex digit shifts the value four bits left: "#00ff80" gives 0x00FF80.
    for (size_t i = 1; i < 7; ++i) {
        const wxUniChar c = lower[i];
        if (c >= '0' && c <= '9')
            value = value * 16 + (c - '0');
        else if (c >= 'a' && c <= 'f')
            value = value * 16 + (c - 'a' + 10);
        else
            return false;
    }
    colour = value;
    return true;
}
