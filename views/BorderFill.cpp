#include "views/BorderFill.h"

#include <vector>

namespace {

std::uint8_t* PixelAt(const PixelView& v, int x, int y)
{
    return v.data + static_cast<std::ptrdiff_t>(y) * v.rowStride + static_cast<std::ptrdiff_t>(x) * v.pixelStride;
}

Rgb ColourAt(const PixelView& v, int x, int y)
{
    const std::uint8_t* p = PixelAt(v, x, y);
    return {p[v.red], p[v.green], p[v.blue]};
}

} // namespace

int BorderFill(const PixelView& pixels, const wxRect& bounds, const std::vector<wxPoint>& seeds, Rgb border,
               Rgb fill, FillMode mode)
{
    const wxRect area = bounds.Intersect(wxRect(0, 0, pixels.width, pixels.height));
    if (!pixels.data || area.IsEmpty())
        return 0;

    // Pixels already taken, so that a filled pixel is never visited again
    // whatever colour the fill gave it.
    std::vector<std::uint8_t> taken(static_cast<std::size_t>(area.width) * area.height, 0);
    auto isTaken = [&](int px, int py) -> std::uint8_t& {
        return taken[static_cast<std::size_t>(py - area.y) * area.width + (px - area.x)];
    };
    auto open = [&](int px, int py) { return !isTaken(px, py) && !(ColourAt(pixels, px, py) == border); };
    auto paint = [&](int px, int py) {
        std::uint8_t* p = PixelAt(pixels, px, py);
        if (mode == FillMode::Or) {
            p[pixels.red] |= fill.r;
            p[pixels.green] |= fill.g;
            p[pixels.blue] |= fill.b;
        } else {
            p[pixels.red] = fill.r;
            p[pixels.green] = fill.g;
            p[pixels.blue] = fill.b;
        }
        isTaken(px, py) = 1;
    };

    // Scan-line fill: each stacked point grows into a horizontal run, and the
    // rows above and below the run are searched for new points.
    auto fillFrom = [&](wxPoint seed) {
        std::vector<wxPoint> stack{seed};
        while (!stack.empty()) {
            const wxPoint s = stack.back();
            stack.pop_back();
            if (!open(s.x, s.y))
                continue;
            int left = s.x;
            while (left > area.x && open(left - 1, s.y))
                --left;
            int right = s.x;
            while (right < area.GetRight() && open(right + 1, s.y))
                ++right;
            for (int px = left; px <= right; ++px)
                paint(px, s.y);
            for (int row : {s.y - 1, s.y + 1}) {
                if (row < area.y || row > area.GetBottom())
                    continue;
                bool inRun = false;
                for (int px = left; px <= right; ++px) {
                    const bool o = open(px, row);
                    if (o && !inRun)
                        stack.push_back({px, row});
                    inRun = o;
                }
            }
        }
    };

    int filled = 0;
    for (const wxPoint& seed : seeds) {
        if (!area.Contains(seed) || !open(seed.x, seed.y))
            continue;
        fillFrom(seed);
        ++filled;
    }
    return filled;
}
