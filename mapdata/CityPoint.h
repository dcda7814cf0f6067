// A named location of the location chooser: a place and, when names are
// split at their last comma, its country.
#pragma once

#include "mapdata/MapPoint.h"

#include <wx/string.h>

#include <string_view>

// The most characters of a city or country the chooser holds and shows; a
// longer one is cut there with an ellipsis. A name of 20 million characters
// took the list seconds to measure and draw, and its wide copies took four
// times its bytes.
constexpr size_t ShownNameLength = 200;

struct CityPoint
{
    double lat = 0;          // degrees north
    double lon = 0;          // degrees east
    double alt = NoAltitude; // metres above sea level
    wxString city;           // as shown: at most ShownNameLength characters and an ellipsis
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
