/*
 * Renders each new text once with the toolkit, white on black, turns the result into a white image
 * whose alpha is the glyphs' coverage, and keeps that texture under its text; later calls return
 * the same texture.
 */
#include "gfx/TextCache.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

TextCache::TextCache(const wxFont& font)
    : textFont(font)
{
}

const Texture2D& TextCache::get(const wxString& text)
{
    // operator[] inserts an empty slot the first time a text is seen, so even an empty text is
    // cached.
    auto& slot = textures[text];
    if (slot)
        return *slot;
    slot = std::make_unique<Texture2D>();
    if (text.empty())
        return *slot;
    // A 1 x 1 bitmap lets the DC measure the text before the real size is known.
    wxBitmap bitmap(1, 1, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(textFont);
    const wxSize extent = dc.GetMultiLineTextExtent(text);
    dc.SelectObject(wxNullBitmap);
    bitmap.Create(extent.GetWidth(), extent.GetHeight(), 24);
    dc.SelectObject(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetFont(textFont);
    dc.SetTextForeground(*wxWHITE);
    dc.DrawText(text, 0, 0);
    dc.SelectObject(wxNullBitmap);

    wxImage image = bitmap.ConvertToImage();
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (int i = 0, n = image.GetWidth() * image.GetHeight(); i < n; ++i) {
        alpha[i] = rgb[3 * i + 1]; // grey antialiasing: any channel is the coverage
        rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = 255;
    }
    slot->upload(image);
    return *slot;
}

void TextCache::release()
{
    textures.clear();
}
