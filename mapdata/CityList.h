// The locations of a city list or site file, taken from the named points of
// map data, sorted by place name without duplicates.
#pragma once

#include "mapdata/CityPoint.h"
#include "mapdata/MapList.h"

#include <functional>
#include <list>
#include <vector>

// -1, 0 or 1 as name a sorts before, with or after b: by the letters' lower
// case without accents first, then by their case-blind code points. So
// "Zürich" sorts among the Z's, and an accented letter sorts by its base
// letter ("Évora" before "Faro").
int CompareNames(const wxString& a, const wxString& b);

// Reorders `order` stably by CompareNames of the name of each element. The
// first letters of every name are compared from a key kept beside the
// element, so most comparisons read no text: a million names sort in well
// under a second.
void SortByName(std::vector<long>& order, const std::function<const wxString&(long)>& nameOf);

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
