/*
 * Converts world coordinates to pixel positions and back along each axis, rounding to whole pixels
 * only on the way to pixels.
 */
#include "views/PlotTransform.h"

#include <algorithm>
#include <cmath>

int NearestPixel(double v)
{
    // Far beyond any bitmap, yet safe to convert and to draw to; NaN as 0.
    constexpr double limit = 1.0e7;
    // NaN is the only value unequal to itself.
    if (!(v == v))
        return 0;
    // Clamping keeps the conversion to int in range.
    v = std::clamp(v, -limit, limit);
    const double whole = std::floor(v);
    return static_cast<int>(whole) + (v - whole >= 0.5 ? 1 : 0);
}

double PlotScale(int pixelLow, int pixelHigh, double worldMin, double worldMax)
{
    return (pixelHigh - pixelLow) / (worldMax - worldMin);
}

int WorldToPixelX(double x, double xMin, double xScale, int plotLeft)
{
    return NearestPixel((x - xMin) * xScale + plotLeft);
}

int WorldToPixelY(double y, double yMin, double yScale, int plotTop, int plotBottom)
{
    // Rows flip: with plotTop 0, plotBottom 100, yMin 0 and yScale 1, y = 30 gives pixel 70.
    return NearestPixel(plotBottom - (y - yMin) * yScale + plotTop);
}

double PixelToWorldX(int px, double xMin, double xScale, int plotLeft)
{
    return (px - plotLeft) / xScale + xMin;
}

double PixelToWorldY(int py, double yMin, double yScale, int plotTop, int plotBottom)
{
    return (plotBottom - (py - plotTop)) / yScale + yMin;
}
