// A named location of the location chooser: a place and, when names are
// split at their last comma, its country.
#pragma once

#include "fileio/TextEscapes.h"
#include "mapdata/MapPoint.h"

#include <wx/string.h>

#include <string_view>

struct CityPoint
{
    double lat = 0;          // degrees north
    double lon = 0;          // degrees east
    double alt = NoAltitude; // metres above sea level
    wxString city;           // as shown: ShownNameEnds, its start and end
    wxString country;        // the same

    // The whole name of the point, shared with it, and where its city ends
    // and its country begins in its UTF-8 bytes; empty in a record made
    // without one, whose city is whole.
    MapPointName name;
    size_t cityEnd = 0;
    size_t countryFrom = 0;

    std::string_view WholeCityBytes() const { return name.utf8().substr(0, cityEnd); }
    std::string_view WholeCountryBytes() const { return name.utf8().substr(countryFrom); }
    // The city whole, as a point chosen here is named.
    wxString WholeCity() const;
};
