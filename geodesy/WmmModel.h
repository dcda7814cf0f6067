// The World Magnetic Model's spherical-harmonic evaluator, after NOAA's
// published WMM routine: Schmidt semi-normalised associated Legendre
// functions up to degree and order 12, coefficients extrapolated linearly from
// the model epoch, geodetic to geocentric conversion on the WGS84 ellipsoid,
// and grid variation at high latitudes.
//
// Notation: n degree, m order; g(n,m), h(n,m) the Gauss coefficients (nT) and
// gdot, hdot their yearly rates (nT/year). g(n,m) is packed at c[m][n] and
// h(n,m) at c[n][m-1] (likewise cd for the rates, tc for the values at the
// evaluation time).
#pragma once

#include <string>
#include <vector>

class WmmModel
{
public:
    static constexpr int MaxDegree = 12;

    struct Field
    {
        double declination = 0;   // degrees, east positive
        double inclination = 0;   // degrees, down positive
        double totalIntensity = 0; // nT
        double gridVariation = 0; // degrees, or -999 where |latitude| < 55
    };

    // Reads a coefficient table (header line, records, end marker of nines)
    // up to maxDegree (brought into 1..12) and forgets the previous
    // evaluation. A record with m outside 0..n, or one that does not read as
    // two integers and four finite numbers, is not stored; returns how many
    // such records the table held.
    int Load(const std::vector<std::string>& table, int maxDegree);

    // The field at altitude (km above the ellipsoid), geodetic latitude and
    // longitude (degrees, north and east positive) and time (decimal year).
    // Intermediate values of the previous call are reused where the time,
    // altitude, latitude or longitude are unchanged. Allocates nothing.
    Field Evaluate(double altitude, double latitude, double longitude, double time);

    // Reads the header line "epoch model-name ..." of a coefficient table;
    // the name is cut to 19 characters.
    static bool ReadHeader(const std::string& line, double& epoch, std::string& name);

    double Epoch() const { return epoch_; }
    const std::string& Name() const { return name_; }

private:
    static constexpr int Size = MaxDegree + 1;

    void Normalise();
    void ToGeocentric(double altitude, double sinLat, double cosLat);
    void UpdateLegendre(int n, int m);

    int maxOrder_ = MaxDegree;
    double epoch_ = 0;
    std::string name_;

    double c_[Size][Size] = {};  // Gauss coefficients, packed as above
    double cd_[Size][Size] = {}; // their yearly rates
    double tc_[Size][Size] = {}; // coefficients at the last evaluation time
    double p_[Size][Size] = {};  // Legendre functions P(n,m) at [m][n]
    double dp_[Size][Size] = {}; // their derivatives by colatitude
    double k_[Size][Size] = {};  // recursion factors
    double sp_[Size] = {};       // sin(m * longitude)
    double cp_[Size] = {};       // cos(m * longitude)
    double fn_[Size] = {};       // n + 1
    double fm_[Size] = {};       // m
    double pp_[Size] = {};       // P(n,1) at a geographic pole

    // Inputs of the previous evaluation; -1000 forces a full recomputation.
    double oldTime_ = -1000, oldAltitude_ = -1000, oldLatitude_ = -1000, oldLongitude_ = -1000;
    // Geocentric position: cosine and sine of the colatitude, radius (km), and
    // the cosine and sine of the angle between geodetic and geocentric vertical.
    double ct_ = 0, st_ = 0, r_ = 0, ca_ = 0, sa_ = 0;
};
