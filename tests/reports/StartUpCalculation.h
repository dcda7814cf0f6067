// The values a calculation report is written from, for the start-up points
// (Sydney to London) on WGS84: the great-circle results from GeographicLib,
// the rest fixed texts and numbers that each test fills in as it needs.
#pragma once

#include "geodesy/World.h"
#include "reports/CalculationValues.h"

inline CalculationValues StartUpCalculation(int page)
{
    CalculationValues v;
    v.page = page;
    v.lat1 = -33.73;
    v.lon1 = 151.25;
    v.lat2 = 51.5;
    v.lon2 = -0.45;
    CWorld::VincentyInverse(v.lat1, v.lon1, v.lat2, v.lon2, v.forwardAzimuth, v.reverseAzimuth, v.distance);
    v.forwardMagneticText = " 307.1";
    v.reverseMagneticText = "  59.6";
    v.greatCircleDistance = v.distance;
    v.greatCircleForward = v.forwardAzimuth;
    v.greatCircleReverse = v.reverseAzimuth;
    v.area = 12345.678;
    return v;
}
