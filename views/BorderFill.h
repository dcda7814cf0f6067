// A flood fill on raw RGB pixels, in place of the toolkit's fill, which on
// GTK ignores the logical function and leaks through antialiased outlines.
#pragma once

#include <wx/gdicmn.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// A window onto 8-bit RGB pixels: row y starts at data + y * rowStride, pixel x
// at x * pixelStride from there, its channels at the three offsets.
struct PixelView
{
    std::uint8_t* data = nullptr;
    int width = 0, height = 0;
    int rowStride = 0, pixelStride = 3;
    int red = 0, green = 1, blue = 2;

    std::uint8_t* At(int x, int y) const
    {
        return data + static_cast<std::ptrdiff_t>(y) * rowStride + static_cast<std::ptrdiff_t>(x) * pixelStride;
    }
};

struct Rgb
{
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

enum class FillMode
{
    Replace, // the pixel becomes the fill colour
    Or       // each channel is ORed with the fill colour's
};

// One mark per pixel of the fill's bounds, for the pixels a fill has taken.
// A caller that fills often passes its own, so that a fill of a large
// picture does not take a fresh block of memory every time.
using FillMarks = std::vector<std::uint8_t>;

// Fills the 4-connected area around each seed that is bounded by pixels of the
// border colour and by `bounds` (clipped to the picture). A seed outside the
// bounds, on a border pixel or inside an area this call has already filled
// adds nothing. Pixels that only become border-coloured by the fill do not stop
// it. The result is the number of seeds that filled an area. `marks`, when
// given, is the memory the fill marks its pixels in.
int BorderFill(const PixelView& pixels, const wxRect& bounds, const std::vector<wxPoint>& seeds, Rgb border,
               Rgb fill, FillMode mode, FillMarks* marks = nullptr);

// Where a run of open pixels, columns left..right of one row, seeds the fill:
// one of its columns, or none.
using RunSeed = std::function<std::optional<int>(int row, int left, int right)>;

// Fills as BorderFill does, seeded row by row from the top: every maximal run
// of pixels that are neither border nor filled yet is offered to `seedOf`,
// and the column it chooses starts a fill. A part that a few seeds could miss
// (cut off by the bounds, or by border pixels in the picture) is offered
// through each of its rows. The result is the number of runs that filled.
int BorderFillRuns(const PixelView& pixels, const wxRect& bounds, Rgb border, Rgb fill, FillMode mode,
                   const RunSeed& seedOf, FillMarks* marks = nullptr);
