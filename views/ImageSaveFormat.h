// Which picture format a map image is saved in, by the file name's extension.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

struct ImageSaveFormat
{
    wxBitmapType type; // the toolkit's picture format
    wxString path;     // the file to write
};

// PNG, JPEG (".jpg" and ".jpeg"), BMP, TIFF (".tif" and ".tiff") and TGA by
// the extension in any letter case; any other name, one without an extension
// included, is saved as PNG with ".png" appended.
ImageSaveFormat ImageSaveFormatFor(const wxString& path);
