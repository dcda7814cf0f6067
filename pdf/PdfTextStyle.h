// The look of a run of text in a PDF document and the pango font it maps to.
#pragma once

#include <pango/pango.h>
#include <wx/string.h>

#include <cstdint>

struct PdfTextStyle
{
    wxString family = "Liberation Sans";
    bool bold = false;
    bool italic = false;
    double size = 10.0;         // points
    std::uint32_t colour = 0;   // 0xRRGGBB
    bool superscript = false;

    // A new font description the caller frees (superscripts are drawn smaller).
    PangoFontDescription* NewFontDescription() const;
};

// The family that stands in for a standard PDF font name ("Helvetica",
// "Arial" -> "Liberation Sans"); any other name is passed on to fontconfig.
wxString PdfFontFamily(const wxString& family);

// "#rrggbb" or one of the basic colour names into 0xRRGGBB; false when the
// text names no colour.
bool ParsePdfColour(const wxString& text, std::uint32_t& colour);
