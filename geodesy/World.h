#pragma once

// The earth model: great circles on a sphere and geodesics on the WGS84
// ellipsoid, rhumb lines, degree/minute/second conversion, Australian grid
// coordinates with their datum shift, and the viewpoint frame of the globe.
//
// Conventions: latitude and longitude in decimal degrees, north and east
// positive; azimuths and bearings in degrees clockwise from true north;
// distances in kilometres (the viewpoint frame alone works in metres).
// Results come back through out-parameters. Nothing validates its input or
// reports an error: callers keep latitudes within [-90, 90].
// A 12 suffix means a difference, e.g. lon12 = lon2 - lon1.

// The program's own pi, used in every degree/radian conversion (it is a few
// units in the 15th digit below the library's value).
constexpr double WorldPi = 3.14159265358979;
constexpr double DegToRad = 0.017453292519943278;  // WorldPi / 180
constexpr double RadToDeg = 57.29577951308238;     // 180 / WorldPi
// Radius of the spherical earth of the sphere and spherical rhumb solutions.
constexpr double SphereRadiusKm = 6371;
// Half its circumference: a circle of this radius reaches the antipode and
// covers the whole sphere.
constexpr double SphereHalfCircumferenceKm = WorldPi * SphereRadiusKm;

// WGS84: a = 6378137 m, f = 1/298.257223563.
constexpr double WGS84SemiMajorAxis = 6378137;                  // m
constexpr double WGS84Flattening = 0.0033528106647474805;       // f
constexpr double WGS84SemiMinorAxis = 6356752.314245179;        // b = a(1 - f), m
constexpr double WGS84SecondEccSquared = 0.006739496742276434;  // (a² - b²) / b²
constexpr double WGS84FirstEccSquared = 0.0066943799901413165;  // f(2 - f)
constexpr double WGS84Eccentricity = 0.08181919084262149;       // e = sqrt(f(2 - f))

// Datum of Australian grid coordinates (the int code the grid operations take).
enum AmgDatum : int
{
    DatumAMG66 = 0,  // AGD66 on the Australian National Spheroid
    DatumAMG84 = 1,  // AGD84 on the Australian National Spheroid
    DatumMGA94 = 2,  // GDA94 on GRS80; needs no datum shift
};

class CWorld
{
  public:
    // Viewpoint over latitude 0, longitude 0 at the geostationary radius.
    CWorld();
    virtual ~CWorld() = default;

    // The viewpoint frame written by SetViewpoint, in earth-centred axes:
    // x towards (0, 0), y towards (0, 90 E), z towards the north pole.
    double viewX, viewY, viewZ;     // viewpoint position, m
    double northX, northY, northZ;  // unit vector of local north at the viewpoint
    double eastX, eastY, eastZ;     // unit vector of local east
    double downX, downY, downZ;     // unit vector towards the earth's centre
    double tangentDistance;         // viewpoint to the horizon, m
    double limbAngleDeg;            // half-angle of the earth's disc, degrees
    double limbAngleRad;            // the same, radians
    double viewRadius;              // viewpoint to the earth's centre, m

    // Places the viewpoint at radius (m, from the earth's centre; above the
    // 6378137 m sphere) over lat, lon (degrees) and fills the frame.
    void SetViewpoint(double lat, double lon, double radius);

    // Where a view ray meets the 6378137 m sphere. a, b: the ray's angles
    // (degrees) from straight down, towards north and towards east.
    // offAxis: angle from the down vector (radians), at most limbAngleRad;
    // azimuth: from north towards east (radians, [0, 2 pi));
    // range: along the ray to the nearer intersection, or to the horizon when
    // the ray misses (m).
    void RayToSurface(double a, double b, double& offAxis, double& azimuth, double& range) const;

    // Isometric latitude psi (radians) of lat (degrees) on the WGS84 ellipsoid.
    double IsometricLatitude(double lat) const;

    // Degrees, minutes and seconds to signed decimal degrees (south or west
    // when positive is false). The three fields are made non-negative. A
    // degrees value with a fraction is read as decimal degrees, a minutes value
    // with a fraction as decimal minutes; then the fields are rewritten as
    // whole degrees, whole minutes and seconds to 6 decimals.
    static double DmsToDegrees(double& deg, double& min, double& sec, bool positive);

    // Splits |value| (degrees) into whole degrees, whole minutes and seconds
    // rounded half up to decimals places (below 0 taken as 0); 60 seconds carry
    // into the minutes and 60 minutes into the degrees. positive = value >= 0,
    // or the value rounds to all zeros (a tiny negative is not shown as 0 0 0 S).
    static void DegreesToDms(double value, int decimals, int& deg, int& min, double& sec,
                             bool& positive);

    // Geodesic on the WGS84 ellipsoid by Vincenty's inverse formula.
    // azimuth1: at point 1 towards point 2; azimuth2: at point 2 back towards
    // point 1 (both degrees, [0, 360)); distance in km. Where the iteration
    // does not settle (nearly antipodal points) the result is GeographicLib's.
    static void VincentyInverse(double lat1, double lon1, double lat2, double lon2,
                                double& azimuth1, double& azimuth2, double& distance);

    // End point of the geodesic on the WGS84 ellipsoid (Vincenty's direct
    // formula) from lat1, lon1 along azimuth (degrees) for distance (km).
    // lon2 is brought into [-180, 180] (NormalizedLongitude however far the
    // course winds round); azimuth2 points back to the start,
    // in (0, 360] (a course ending due south gives 360).
    static void VincentyDirect(double lat1, double lon1, double azimuth, double distance,
                               double& lat2, double& lon2, double& azimuth2);

    // Great circle on the sphere of SphereRadiusKm (haversine distance).
    // Azimuths as for VincentyInverse, in [0, 360); distance in km.
    void SphereInverse(double lat1, double lon1, double lat2, double lon2, double& azimuth1,
                       double& azimuth2, double& distance) const;

    // Midpoint (degrees) of the great circle between the two points on the
    // sphere; midLon = lon1 + the change, not wrapped.
    void SphereMidpoint(double lat1, double lon1, double lat2, double lon2, double& midLat,
                        double& midLon) const;

    // End point on the sphere along azimuth (degrees) for distance (km).
    // lon2 = lon1 + the change, not wrapped; azimuth2 points back, [0, 360).
    void SphereDirect(double lat1, double lon1, double azimuth, double distance, double& lat2,
                      double& lon2, double& azimuth2) const;

    // Rhumb line (constant bearing) from point 1 to point 2 the short way round
    // in longitude. bearing and reverse (= bearing - 180) in degrees [0, 360);
    // distance in km: on the WGS84 ellipsoid when ellipsoid is set, else on the
    // sphere of SphereRadiusKm.
    void RhumbInverse(double lat1, double lon1, double lat2, double lon2, double& bearing,
                      double& reverse, double& distance, bool ellipsoid) const;

    // End point of the rhumb line from lat1, lon1 along bearing (degrees) for
    // distance (km), on the earth model chosen by ellipsoid. lon2 = lon1 + the
    // change, not wrapped; reverse = bearing - 180 in [0, 360). Walking the
    // distance and bearing of RhumbInverse arrives at its point 2.
    void RhumbDirect(double lat1, double lon1, double bearing, double distance, double& lat2,
                     double& lon2, double& reverse, bool ellipsoid) const;

    // Australian grid coordinates (zone, easting and northing in m) to latitude
    // and longitude (degrees) on the grid's own datum (an AmgDatum code) by the
    // inverse transverse Mercator projection (Redfearn's series).
    static void AmgToLatLon(int zone, double easting, double northing, double& lat, double& lon,
                            int datum);

    // Shifts an AGD66 or AGD84 position (degrees) to GDA94 by the abridged
    // Molodensky transformation; DatumMGA94 positions are copied unchanged.
    static void AgdToGda(double lat, double lon, double& gdaLat, double& gdaLon, int datum);
};
