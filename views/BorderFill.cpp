#include "views/BorderFill.h"

#include <vector>

namespace {

Rgb ColourAt(const PixelView& v, int x, int y)
{
    const std::uint8_t* p = v.At(x, y);
    return {p[v.red], p[v.green], p[v.blue]};
}

// One fill over a picture: the pixels it has taken, and filling from a seed.
class Filler
{
public:
    // `taken` is resized to the area and cleared: memory it already has is reused.
    Filler(const PixelView& pixels, const wxRect& area, Rgb border, Rgb fill, FillMode mode, FillMarks& taken)
        : pixels_(pixels), area_(area), border_(border), fill_(fill), mode_(mode), taken_(taken)
    {
        taken_.assign(static_cast<std::size_t>(area.width) * area.height, 0);
    }

    // Neither border nor filled by this fill yet.
    bool Open(int x, int y) { return !Taken(x, y) && !(ColourAt(pixels_, x, y) == border_); }

    // Scan-line fill: each stacked point grows into a horizontal run, and the
    // rows above and below the run are searched for new points.
    void FillFrom(wxPoint seed)
    {
        std::vector<wxPoint> stack{seed};
        while (!stack.empty()) {
            const wxPoint s = stack.back();
            stack.pop_back();
            if (!Open(s.x, s.y))
                continue;
            int left = s.x;
            while (left > area_.x && Open(left - 1, s.y))
                --left;
            int right = s.x;
            while (right < area_.GetRight() && Open(right + 1, s.y))
                ++right;
            for (int x = left; x <= right; ++x)
                Paint(x, s.y);
            for (int row : {s.y - 1, s.y + 1}) {
                if (row < area_.y || row > area_.GetBottom())
                    continue;
                bool inRun = false;
                for (int x = left; x <= right; ++x) {
                    const bool open = Open(x, row);
                    if (open && !inRun)
                        stack.push_back({x, row});
                    inRun = open;
                }
            }
        }
    }

private:
    // Pixels already taken, so that a filled pixel is never visited again
    // whatever colour the fill gave it.
    std::uint8_t& Taken(int x, int y)
    {
        return taken_[static_cast<std::size_t>(y - area_.y) * area_.width + (x - area_.x)];
    }

    void Paint(int x, int y)
    {
        std::uint8_t* p = pixels_.At(x, y);
        if (mode_ == FillMode::Or) {
            p[pixels_.red] |= fill_.r;
            p[pixels_.green] |= fill_.g;
            p[pixels_.blue] |= fill_.b;
        } else {
            p[pixels_.red] = fill_.r;
            p[pixels_.green] = fill_.g;
            p[pixels_.blue] = fill_.b;
        }
        Taken(x, y) = 1;
    }

    const PixelView& pixels_;
    const wxRect area_;
    const Rgb border_, fill_;
    const FillMode mode_;
    FillMarks& taken_;
};

// The part of the bounds that lies on the picture; empty without pixels.
wxRect FillArea(const PixelView& pixels, const wxRect& bounds)
{
    return pixels.data ? bounds.Intersect(wxRect(0, 0, pixels.width, pixels.height)) : wxRect();
}

} // namespace

int BorderFill(const PixelView& pixels, const wxRect& bounds, const std::vector<wxPoint>& seeds, Rgb border,
               Rgb fill, FillMode mode, FillMarks* marks)
{
    const wxRect area = FillArea(pixels, bounds);
    if (area.IsEmpty())
        return 0;
    FillMarks ownMarks;
    Filler filler(pixels, area, border, fill, mode, marks ? *marks : ownMarks);
    int filled = 0;
    for (const wxPoint& seed : seeds) {
        if (!area.Contains(seed) || !filler.Open(seed.x, seed.y))
            continue;
        filler.FillFrom(seed);
        ++filled;
    }
    return filled;
}

int BorderFillRuns(const PixelView& pixels, const wxRect& bounds, Rgb border, Rgb fill, FillMode mode,
                   const RunSeed& seedOf, FillMarks* marks)
{
    const wxRect area = FillArea(pixels, bounds);
    if (area.IsEmpty())
        return 0;
    FillMarks ownMarks;
    Filler filler(pixels, area, border, fill, mode, marks ? *marks : ownMarks);
    int filled = 0;
    for (int y = area.y; y <= area.GetBottom(); ++y)
        for (int x = area.x; x <= area.GetRight(); ++x) {
            if (!filler.Open(x, y))
                continue;
            const int left = x;
            while (x < area.GetRight() && filler.Open(x + 1, y))
                ++x;
            const std::optional<int> seed = seedOf(y, left, x);
            if (seed && *seed >= left && *seed <= x) {
                filler.FillFrom({*seed, y});
                ++filled;
            }
        }
    return filled;
}
