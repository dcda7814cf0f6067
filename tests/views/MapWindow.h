// A shown frame holding one flat map of a given client size, for the tests
// that draw and read pixels.
#pragma once

#include "views/FlatMap.h"

#include <wx/frame.h>
#include <wx/image.h>

#include <memory>

struct Rgb8
{
    unsigned char r, g, b;
    bool operator==(const Rgb8& o) const { return r == o.r && g == o.g && b == o.b; }
};

class MapWindow
{
public:
    explicit MapWindow(wxSize clientSize = wxSize(644, 324));
    ~MapWindow();

    FlatMap& Map() { return *map_; }
    // The whole world, or a zoom around the centre with the high-resolution picture.
    void ShowWorld();
    void ShowZoomed(double centreLat, double centreLon);
    // What the map's bitmap holds now.
    wxImage Pixels() { return map_->GetBitmap().ConvertToImage(); }

    // The map2048.jpg that lies beside the program.
    static wxBitmap& HiResPicture();

private:
    wxFrame* frame_;
    FlatMap* map_;
};

inline Rgb8 PixelAt(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

inline Rgb8 OredWithGrey(Rgb8 c)
{
    return {static_cast<unsigned char>(c.r | 0x80), static_cast<unsigned char>(c.g | 0x80),
            static_cast<unsigned char>(c.b | 0x80)};
}
