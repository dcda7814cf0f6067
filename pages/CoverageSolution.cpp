#include "pages/CoverageSolution.h"

#include "geodesy/NumberFormat.h"
#include "geodesy/World.h"
#include "pages/PageTexts.h"

#include <cmath>

namespace {

constexpr double HemisphereArea = 255032235.95489386; // 2π × 6371² km²

} // namespace

double SphericalCapArea(double radius)
{
    // Beyond half the circumference the cap formula would shrink again,
    // though such a circle reaches round the whole earth.
    if (std::fabs(radius) >= SphereHalfCircumferenceKm)
        return 2 * HemisphereArea;
    return (1 - std::cos(radius / SphereRadiusKm)) * HemisphereArea;
}

CoverageSolution SolveCoverage(double radius)
{
    CoverageSolution s;
    s.area = SphericalCapArea(radius);
    s.radiusMilesText = MileText(radius);
    s.areaText = FormatThousands(s.area, 2);
    s.areaSqMilesText = FormatThousands(s.area / SqKmPerSqMile, 2);
    return s;
}
