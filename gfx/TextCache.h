// Text for the scene: each distinct text is drawn once by the toolkit in
// white into a texture whose alpha is the glyphs' coverage, so a sprite tint
// gives it its colour. Kept until release().
#pragma once

#include "gfx/Texture2D.h"

#include <wx/font.h>
#include <wx/string.h>

#include <map>
#include <memory>

class TextCache
{
public:
    explicit TextCache(const wxFont& font);

    // The texture of the text (created on first use); its size is the
    // text's extent in pixels. An empty text gives an empty texture.
    const Texture2D& get(const wxString& text);
    void release();
    const wxFont& font() const { return textFont; }

private:
    wxFont textFont;
    std::map<wxString, std::unique_ptr<Texture2D>> textures;
};
