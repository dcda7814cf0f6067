/*
 * Checks that ImageSaveFormatFor turns a path's extension into a wxBitmapType and the path the
 * file is written under. Known extensions keep the path as given, in any letter case. An unknown
 * extension, or none, falls back to PNG with ".png" added.
 */
#include "views/ImageSaveFormat.h"

#include <gtest/gtest.h>

TEST(ImageSaveFormatFor, FormatAndFileNameByExtension)
{
    // The last case has a dot only in a folder name. The extension is therefore read from the file
    // name alone, and "map" gets ".png".
    const struct { const char* path; wxBitmapType type; const char* written; } cases[] = {
        {"/tmp/map.png", wxBITMAP_TYPE_PNG, "/tmp/map.png"},
        {"/tmp/map.PNG", wxBITMAP_TYPE_PNG, "/tmp/map.PNG"},
        {"/tmp/map.jpg", wxBITMAP_TYPE_JPEG, "/tmp/map.jpg"},
        // Regression: ".jpeg" was written as PNG under "map.jpeg.png".
        {"/tmp/map.jpeg", wxBITMAP_TYPE_JPEG, "/tmp/map.jpeg"},
        {"/tmp/map.Jpeg", wxBITMAP_TYPE_JPEG, "/tmp/map.Jpeg"},
        {"/tmp/map.bmp", wxBITMAP_TYPE_BMP, "/tmp/map.bmp"},
        {"/tmp/map.tif", wxBITMAP_TYPE_TIFF, "/tmp/map.tif"},
        // The same fault for ".tiff", mended alike.
        {"/tmp/map.tiff", wxBITMAP_TYPE_TIFF, "/tmp/map.tiff"},
        {"/tmp/map.tga", wxBITMAP_TYPE_TGA, "/tmp/map.tga"},
        {"/tmp/map.gif", wxBITMAP_TYPE_PNG, "/tmp/map.gif.png"},
        {"/tmp/map", wxBITMAP_TYPE_PNG, "/tmp/map.png"},
        {"/tmp/plot.v2/map", wxBITMAP_TYPE_PNG, "/tmp/plot.v2/map.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const ImageSaveFormat f = ImageSaveFormatFor(c.path);
        EXPECT_EQ(f.type, c.type);
        EXPECT_EQ(f.path, wxString(c.written));
    }
}
