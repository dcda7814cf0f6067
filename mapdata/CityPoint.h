// A named location of the location chooser: a place and, when names are
// split at their last comma, its country.
#pragma once

#include "mapdata/MapPoint.h"

#include <wx/string.h>

struct CityPoint
{
    double lat = 0;          // degrees north
    double lon = 0;          // degrees east
    double alt = NoAltitude; // metres above sea level
    wxString city;
    wxString country;
};
