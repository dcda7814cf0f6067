// The walk of the batch reports over a site list: every site after the first
// of a chain pairs with the one before it; a break record ends the chain.
#pragma once

#include "mapdata/MapList.h"

#include <functional>

// One pair of consecutive sites. Degrees, km; the magnetic values are the
// true ones minus the declination at their end, brought into [0, 360) as the
// reports show them, with one decimal.
struct SitePair
{
    double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
    wxString name1, name2;
    double distance = 0;
    double forwardAzimuth = 0, reverseAzimuth = 0;
    double forwardMagnetic = 0, reverseMagnetic = 0;
};

struct SitePairVisitor
{
    std::function<void(const SitePair&)> pair;
    // A break after at least one pair of its chain; last tells it is the list's last record.
    std::function<void(bool last)> chainEnd;
    // Asked before each record; true stops the walk (a failed stream).
    std::function<bool()> stop;
};

// Walks the sites in order on the WGS84 ellipsoid or the 6371 km sphere with
// the magnetic model of the current year; returns the number of pairs.
int WalkSitePairs(const MapList& sites, bool ellipsoid, const SitePairVisitor& visitor);
