/*
 * Solves a two-point path, great circle or rhumb line, then fills in the shown texts and magnetic
 * values for both through one shared step.
 */
#include "pages/PathSolution.h"

#include "geodesy/MagneticDeclination.h"
#include "geodesy/World.h"
#include "pages/Declinations.h"
#include "pages/PageTexts.h"

namespace {

// Texts and magnetic values once distance and azimuths are known.
void Complete(PathSolution& s, double lat1, double lon1, double lat2, double lon2,
              double magneticYear)
{
    // Needs forward, reverse and distance set already; each magnetic text uses the declination at
    // the end where its azimuth is taken.
    s.forwardText = AzimuthText(s.forward);
    s.reverseText = AzimuthText(s.reverse);
    s.distanceText = KilometreText(s.distance);
    s.milesText = MileText(s.distance);
    const Declinations d = DeclinationsAt(lat1, lon1, lat2, lon2, magneticYear);
    s.declination1 = d.at1;
    s.declination2 = d.at2;
    s.magForwardText = AzimuthText(ShownMagneticAzimuth(s.forward, d.at1, 1));
    s.magReverseText = AzimuthText(ShownMagneticAzimuth(s.reverse, d.at2, 1));
}

} // namespace

PathSolution SolveGreatCircle(const CWorld& world, double lat1, double lon1, double lat2, double lon2,
                              bool ellipsoid, double magneticYear)
{
    PathSolution s;
    // Only the great circle switches between two solvers; the rhumb line passes the ellipsoid flag
    // into a single one.
    if (ellipsoid)
        CWorld::VincentyInverse(lat1, lon1, lat2, lon2, s.forward, s.reverse, s.distance);
    else
        world.SphereInverse(lat1, lon1, lat2, lon2, s.forward, s.reverse, s.distance);
    Complete(s, lat1, lon1, lat2, lon2, magneticYear);
    return s;
}

PathSolution SolveRhumbLine(const CWorld& world, double lat1, double lon1, double lat2, double lon2,
                            bool ellipsoid, double magneticYear)
{
    PathSolution s;
    world.RhumbInverse(lat1, lon1, lat2, lon2, s.forward, s.reverse, s.distance, ellipsoid);
    Complete(s, lat1, lon1, lat2, lon2, magneticYear);
    return s;
}
