// One record of map data: a point, a break between runs, or a record of a
// circle run. A plain value, copied memberwise.
#pragma once

#include "geodesy/PaletteColours.h"
#include "mapdata/MapPointColour.h"
#include "mapdata/MapPointName.h"

#include <wx/string.h>

#include <cstdint>

// The role of a record within its run.
enum MapPointKind
{
    PathVertex = 0,  // joined to the previous record of its run
    MarkedPoint = 1, // a named point of interest; joined like a vertex within a run
    PathBreak = 2,   // ends the current run
    CirclePoint = 3  // radius record, centre or perimeter point of a circle run
};

// How an altitude is measured.
enum AltitudeMode
{
    AltitudeAbsolute = 0, // above mean sea level
    AltitudeRelative = 1  // above ground
};

// "No altitude".
constexpr double NoAltitude = -9999;
// Latitude and longitude of a break record; any latitude at or below
// BreakLatitudeLimit also counts as a break.
constexpr double BreakCoordinate = -999;
constexpr double BreakLatitudeLimit = -900;

// 48 bytes, the small fields packed after the name: with its list node a
// record takes 64 bytes of its list's memory.
struct MapPoint
{
    double lat = 0;            // degrees north; the radius in km in a circle's first record
    double lon = 0;            // degrees east, not wrapped into -180..180
    double alt = NoAltitude;   // metres
    MapPointName name;         // empty: none
    uint8_t kind = PathVertex; // MapPointKind
    MapPointColour colour{0, 0, 0}; // ColourBlack
    uint8_t altMode = AltitudeAbsolute; // AltitudeMode

    bool IsBreak() const { return kind == PathBreak || lat <= BreakLatitudeLimit; }
};

static_assert(sizeof(MapPoint) == 48);
