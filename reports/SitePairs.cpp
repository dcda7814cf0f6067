/*
 * Walks a site list, pairing each site with the one before it until a break record resets the
 * chain, and hands each pair to the visitor. Distance and azimuths come from the Vincenty inverse
 * on the ellipsoid or the sphere inverse. The magnetic azimuths use the declination at each end
 * for a year fixed once before the walk. Each visitor callback may be empty.
 */
#include "reports/SitePairs.h"

#include "geodesy/MagneticDeclination.h"
#include "geodesy/World.h"

namespace {

// Degrees east at sea level.
double Declination(double lat, double lon, double year)
{
    double declination = 0;
    // Only the declination output is asked for; the other outputs are passed null.
    CMagneticDeclination::E0000(1, nullptr, 0, lat, lon, year, &declination, nullptr, nullptr, nullptr);
    return declination;
}

} // namespace

int WalkSitePairs(const MapList& sites, bool ellipsoid, const SitePairVisitor& visitor)
{
    CWorld world;
    const CMagneticDeclination model; // loads the built-in coefficients
    const double year = CMagneticDeclination::CurrentYear();
    int pairs = 0;
    bool chainHasPair = false;
    const MapPoint* previous = nullptr;
    for (auto record = sites.begin(); record != sites.end(); ++record)
    {
        // Checked before every record, breaks included, so a stop sends no chainEnd for the chain
        // in progress.
        if (visitor.stop && visitor.stop())
            break;
        if (record->IsBreak())
        {
            // A break with no pair before it, such as a leading or repeated break, calls no
            // chainEnd.
            if (chainHasPair && visitor.chainEnd)
                visitor.chainEnd(std::next(record) == sites.end());
            chainHasPair = false;
            previous = nullptr;
            continue;
        }
        if (previous)
        {
            SitePair p;
            p.lat1 = previous->lat;
            p.lon1 = previous->lon;
            p.name1 = previous->name;
            p.lat2 = record->lat;
            p.lon2 = record->lon;
            p.name2 = record->name;
            if (ellipsoid)
                CWorld::VincentyInverse(p.lat1, p.lon1, p.lat2, p.lon2, p.forwardAzimuth, p.reverseAzimuth,
                                        p.distance);
            else
                world.SphereInverse(p.lat1, p.lon1, p.lat2, p.lon2, p.forwardAzimuth, p.reverseAzimuth,
                                    p.distance);
            p.forwardMagnetic = ShownMagneticAzimuth(p.forwardAzimuth, Declination(p.lat1, p.lon1, year), 1);
            p.reverseMagnetic = ShownMagneticAzimuth(p.reverseAzimuth, Declination(p.lat2, p.lon2, year), 1);
            if (visitor.pair)
                visitor.pair(p);
            chainHasPair = true;
            ++pairs;
        }
        previous = &*record;
    }
    return pairs;
}
