// Small numeric helpers shared by the earth model, the pages and the views.
#pragma once

// Arcsine of x in degrees; x at or beyond +-1 gives +-90 without a domain error.
double AsinDegrees(double x);

// Angle of the vector (x, y) in radians in [0, 2 pi); note y comes first.
// (0, 0) gives 0.
double Atan2Full(double y, double x);

// x to the power n by multiplication only (n = 0 gives 1, a negative n gives
// 1 / x^|n|), so that 10^n is exact for the usual decimal counts.
double IntPower(double x, int n);
