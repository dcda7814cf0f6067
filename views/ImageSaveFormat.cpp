/*
 * Matches the lower-cased extension to a toolkit picture type and keeps the path, or falls back to
 * PNG with ".png" appended.
 */
#include "views/ImageSaveFormat.h"

#include "fileio/FilePaths.h"

ImageSaveFormat ImageSaveFormatFor(const wxString& path)
{
    const wxString ext = FileExtension(path).Lower();
    if (ext == "jpg" || ext == "jpeg")
        return {wxBITMAP_TYPE_JPEG, path};
    if (ext == "png")
        return {wxBITMAP_TYPE_PNG, path};
    if (ext == "tif" || ext == "tiff")
        return {wxBITMAP_TYPE_TIFF, path};
    if (ext == "tga")
        return {wxBITMAP_TYPE_TGA, path};
    if (ext == "bmp")
        return {wxBITMAP_TYPE_BMP, path};
    // For example, "map" becomes "map.png" and "map.gif" becomes "map.gif.png".
    return {wxBITMAP_TYPE_PNG, path + ".png"};
}
