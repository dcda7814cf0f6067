// The locations of a city list or site file, taken from the named points of
// map data, sorted by place name without duplicates.
#pragma once

#include "mapdata/CityPoint.h"
#include "mapdata/MapList.h"
#include "mapdata/NameOrder.h"

#include <list>

class CityList : public std::list<CityPoint>
{
public:
    virtual ~CityList() = default;

    // Appends one location per named point of source, in its order; a circle
    // gives only its centre. With splitCountry a name is cut at its last
    // comma into city and country.
    void AddFromMapList(const MapList& source, bool splitCountry);
    // Sorts by city name (CompareNames, stable) and removes records equal in
    // every field to the record before them.
    void SortUnique();
};
