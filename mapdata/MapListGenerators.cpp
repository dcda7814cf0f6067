// Calculated paths and coverage circles as map data.
#include "mapdata/MapList.h"

#include "geodesy/World.h"
#include "geodesy/WorldAngles.h"

#include <algorithm>
#include <cmath>

namespace {

// A solution pair of one earth model: the inverse problem gives the distance
// (km) and the course (degrees) at point 1; the direct problem the point
// reached along that course.
struct PathSolver
{
    virtual ~PathSolver() = default;
    virtual void Inverse(double lat1, double lon1, double lat2, double lon2, double& course,
                         double& distance) const = 0;
    virtual void Direct(double lat1, double lon1, double course, double distance, double& lat2,
                        double& lon2) const = 0;
};

struct EllipsoidSolver : PathSolver
{
    void Inverse(double lat1, double lon1, double lat2, double lon2, double& course,
                 double& distance) const override
    {
        double reverse;
        CWorld::VincentyInverse(lat1, lon1, lat2, lon2, course, reverse, distance);
    }
    void Direct(double lat1, double lon1, double course, double distance, double& lat2,
                double& lon2) const override
    {
        double reverse;
        CWorld::VincentyDirect(lat1, lon1, course, distance, lat2, lon2, reverse);
    }
};

struct SphereSolver : PathSolver
{
    CWorld world;
    void Inverse(double lat1, double lon1, double lat2, double lon2, double& course,
                 double& distance) const override
    {
        double reverse;
        world.SphereInverse(lat1, lon1, lat2, lon2, course, reverse, distance);
    }
    void Direct(double lat1, double lon1, double course, double distance, double& lat2,
                double& lon2) const override
    {
        double reverse;
        world.SphereDirect(lat1, lon1, course, distance, lat2, lon2, reverse);
    }
};

struct RhumbSolver : PathSolver
{
    explicit RhumbSolver(bool ellipsoid) : ellipsoid(ellipsoid) {}
    CWorld world;
    bool ellipsoid;
    void Inverse(double lat1, double lon1, double lat2, double lon2, double& course,
                 double& distance) const override
    {
        double reverse;
        world.RhumbInverse(lat1, lon1, lat2, lon2, course, reverse, distance, ellipsoid);
    }
    void Direct(double lat1, double lon1, double course, double distance, double& lat2,
                double& lon2) const override
    {
        double reverse;
        world.RhumbDirect(lat1, lon1, course, distance, lat2, lon2, reverse, ellipsoid);
    }
};

MapPoint Vertex(double lat, double lon, const wxColour& colour)
{
    MapPoint point;
    point.lat = lat;
    point.lon = lon;
    point.colour = colour;
    return point;
}

// Start, 99 points at i/100 of the distance (each from the start), end, break.
void AddPath(MapList& list, const PathSolver& solver, double lat1, double lon1, double lat2,
             double lon2, const wxColour& colour)
{
    list.push_back(Vertex(lat1, lon1, colour));
    double course, distance;
    solver.Inverse(lat1, lon1, lat2, lon2, course, distance);
    for (int i = 1; i < 100; ++i) {
        double lat, lon;
        solver.Direct(lat1, lon1, course, i * distance / 100, lat, lon);
        list.push_back(Vertex(lat, lon, colour));
    }
    list.push_back(Vertex(lat2, lon2, colour));
    list.AddBreak();
}

} // namespace

void MapList::AddGeodesicPathEllipsoid(double lat1, double lon1, double lat2, double lon2,
                                       const wxColour& colour)
{
    AddPath(*this, EllipsoidSolver(), lat1, lon1, lat2, lon2, colour);
}

void MapList::AddGeodesicPathSphere(double lat1, double lon1, double lat2, double lon2,
                                    const wxColour& colour)
{
    AddPath(*this, SphereSolver(), lat1, lon1, lat2, lon2, colour);
}

void MapList::AddRhumbLine(double lat1, double lon1, double lat2, double lon2, bool ellipsoid,
                           const wxColour& colour)
{
    AddPath(*this, RhumbSolver(ellipsoid), lat1, lon1, lat2, lon2, colour);
}

void MapList::AddCircle(double lat, double lon, double radius, const wxColour& colour,
                        const wxString& name, bool ellipsoid, double alt, int altMode)
{
    AddBreak();
    if (!(radius > 0) || !std::isfinite(radius))
        return;
    // A larger radius than half the circumference covers no more than the
    // whole earth, as the coverage page says: the perimeter is drawn at the
    // antipode instead of winding round the earth again (which, near the
    // largest numbers, left no digits of the angle and gave NaN). The radius
    // record keeps the radius as given.
    const double reach = std::min(radius, SphereHalfCircumferenceKm);
    // The perimeter is computed around the centre brought towards -180..180;
    // the centre record keeps the longitude as given.
    const double centreLon = NormalizedLongitude(lon);

    MapPoint record;
    record.kind = CirclePoint;
    record.colour = colour;
    record.altMode = altMode;
    record.lat = radius;
    push_back(record);

    record.lat = lat;
    record.lon = lon;
    record.alt = alt;
    record.name = name;
    push_back(record);

    const EllipsoidSolver onEllipsoid;
    const SphereSolver onSphere;
    const PathSolver& solver = ellipsoid ? static_cast<const PathSolver&>(onEllipsoid) : onSphere;
    for (int bearing = 0; bearing <= 360; ++bearing) {
        solver.Direct(lat, centreLon, bearing, reach, record.lat, record.lon);
        record.name = bearing == 360 ? name : wxString();
        push_back(record);
    }
    AddBreak();
}
