// The results of the coverage-area page: the area of a circle of a given
// radius on the 6371 km sphere, with the texts the page shows.
#pragma once

#include <wx/string.h>

struct CoverageSolution
{
    double area = 0; // km²
    wxString areaText, areaSqMilesText, radiusMilesText;
};

// Area in km² of a spherical cap of the given radius (km, measured along the
// surface) on the 6371 km sphere. A radius of half the circumference or more
// covers the whole sphere; a negative radius counts by its size.
double SphericalCapArea(double radius);

CoverageSolution SolveCoverage(double radius);
