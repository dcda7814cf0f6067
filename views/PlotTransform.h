// The plot panel's mapping between world units and pixels, as free functions
// so that it can be checked without a window. World y grows upwards, pixel
// rows downwards: yMax lies on plotTop and yMin on plotBottom.
#pragma once

// floor(v), plus one when the fraction is at least 0.5: halves go up, so 10.5
// gives 11 and -10.5 gives -10.
int NearestPixel(double v);

// Pixels per world unit along one axis: (pixelHigh - pixelLow) / (worldMax - worldMin).
double PlotScale(int pixelLow, int pixelHigh, double worldMin, double worldMax);

int WorldToPixelX(double x, double xMin, double xScale, int plotLeft);
int WorldToPixelY(double y, double yMin, double yScale, int plotTop, int plotBottom);

// The inverse, unrounded and not limited to the world window.
double PixelToWorldX(int px, double xMin, double xScale, int plotLeft);
double PixelToWorldY(int py, double yMin, double yScale, int plotTop, int plotBottom);
