/*
 * Reads a World Magnetic Model coefficient table and evaluates the field from it. Load parses the
 * header and records into the packed arrays, and Normalise rescales them and fills the recursion
 * factors. Evaluate converts the position, updates only the Legendre functions and time-adjusted
 * coefficients whose inputs changed, sums the series and rotates it to geodetic axes. Load must
 * run before Evaluate: it seeds cp_[0], p_[0][0] and pp_[0], which Evaluate reads but never
 * writes.
 */
#include "geodesy/WmmModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// WGS84 semi-major and semi-minor axes and the magnetic reference radius (km),
// held at single precision as the published routine holds them
// (6378.13720703125, 6356.75244140625, 6371.2001953125).
constexpr double A = static_cast<double>(6378.137f);
constexpr double B = static_cast<double>(6356.7523142f);
constexpr double Re = static_cast<double>(6371.2f);
constexpr double A2 = A * A;
constexpr double B2 = B * B;
constexpr double C2 = A2 - B2;
constexpr double A4 = A2 * A2;
constexpr double B4 = B2 * B2;
constexpr double C4 = A4 - B4;

// The routine's own pi and degree factor (0.017453292519944444).
constexpr double Pi = 3.14159265359;
constexpr double Dtr = Pi / 180.0;

// Whitespace-separated numbers of one line, read without the C library's
// locale (a German locale would stop "2020.0" at the point).
class LineReader
{
public:
    explicit LineReader(std::string_view line) : rest_(line) {}

    template <typename Number>
    bool Read(Number& value)
    {
        SkipSpace();
        const char* end = rest_.data() + rest_.size();
        // from_chars skips no blanks and takes no leading '+'. The number must end at a blank or
        // at the end of the line, so "12x" fails rather than reading as 12.
        const auto result = std::from_chars(rest_.data(), end, value);
        if (result.ec != std::errc() || (result.ptr != end && !IsSpace(*result.ptr)))
            return false;
        rest_.remove_prefix(static_cast<std::size_t>(result.ptr - rest_.data()));
        // from_chars reads "inf" and "nan" as doubles, so a floating value counts as read only
        // when it is finite.
        if constexpr (std::is_floating_point_v<Number>)
            return std::isfinite(value);
        return true;
    }

    bool ReadWord(std::string& word)
    {
        SkipSpace();
        // A word runs to the next blank or tab. npos is cut to the remaining length, and an
        // exhausted line gives length 0 and false.
        const std::size_t length = std::min(rest_.find_first_of(" \t"), rest_.size());
        word.assign(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return length != 0;
    }

private:
    static bool IsSpace(char ch) { return ch == ' ' || ch == '\t'; }
    void SkipSpace()
    {
        while (!rest_.empty() && IsSpace(rest_.front()))
            rest_.remove_prefix(1);
    }

    std::string_view rest_;
};

constexpr std::size_t MaxNameLength = 19;

} // namespace

bool WmmModel::ReadHeader(const std::string& line, double& epoch, std::string& name)
{
    LineReader header(line);
    // Cleared first, so a line with no number leaves epoch 0 and the name empty.
    epoch = 0;
    name.clear();
    const bool read = header.Read(epoch) && header.ReadWord(name);
    name.resize(std::min(name.size(), MaxNameLength));
    return read;
}

int WmmModel::Load(const std::vector<std::string>& table, int maxDegree)
{
    // For example, 0 gives 1 and 20 gives 12. maxOrder_ bounds every later loop and the degree
    // cutoff.
    maxOrder_ = std::clamp(maxDegree, 1, MaxDegree);
    // Zeroes every slot the table does not fill, including any values left from a previous Load.
    std::fill(&c_[0][0], &c_[0][0] + Size * Size, 0.0);
    std::fill(&cd_[0][0], &cd_[0][0] + Size * Size, 0.0);
    // Recursion seeds: sine 0 and cosine 1 of zero times the longitude, and P(0,0) = 1 with
    // derivative 0.
    sp_[0] = 0;
    cp_[0] = p_[0][0] = pp_[0] = 1;
    dp_[0][0] = 0;

    int corrupt = 0;
    if (!ReadHeader(table.empty() ? std::string() : table.front(), epoch_, name_))
        ++corrupt;

    for (std::size_t i = 1; i < table.size(); ++i)
    {
        const std::string& line = table[i];
        if (line.compare(0, 4, "9999") == 0)
            break;
        int n = 0, m = 0;
        double g = 0, h = 0, gdot = 0, hdot = 0;
        LineReader record(line);
        // A record is read whole before its degree is checked, so a malformed line counts as
        // corrupt even where it lies past maxOrder_.
        if (!record.Read(n) || !record.Read(m) || !record.Read(g) || !record.Read(h)
            || !record.Read(gdot) || !record.Read(hdot))
        {
            ++corrupt;
            continue;
        }
        // Stops at the first record above the wanted degree, which takes the table as ordered by
        // degree.
        if (n > maxOrder_)
            break;
        if (m > n || m < 0)
        {
            ++corrupt;
            continue;
        }
        // For n = 2, m = 1, g goes to c_[1][2] and h goes to c_[2][0]. h lands below the diagonal
        // and g on or above it, so the two never share a slot.
        c_[m][n] = g;
        cd_[m][n] = gdot;
        if (m != 0)
        {
            c_[n][m - 1] = h;
            cd_[n][m - 1] = hdot;
        }
    }

    Normalise();
    // No real input is -1000, so the next Evaluate recomputes the position, longitude and time
    // terms.
    oldTime_ = oldAltitude_ = oldLatitude_ = oldLongitude_ = -1000;
    return corrupt;
}

// Turns the Schmidt semi-normalised coefficients into the form the Legendre
// recursion below needs, and fills the recursion factors.
void WmmModel::Normalise()
{
    double snorm[Size][Size] = {}; // Schmidt factors at [m][n]
    snorm[0][0] = 1;
    fm_[0] = 0;
    for (int n = 1; n <= maxOrder_; ++n)
    {
        // Order-0 factors are 1, 1.5 and 2.5 for n = 1, 2 and 3.
        snorm[0][n] = snorm[0][n - 1] * (2 * n - 1) / n;
        int j = 2;
        for (int m = 0; m <= n; ++m)
        {
            // For n = 1 the denominator is -1, which gives k_[1][1] = 1; the assignment after the
            // loops sets it to 0.
            k_[m][n] = static_cast<double>((n - 1) * (n - 1) - m * m) / ((2 * n - 1) * (2 * n - 3));
            if (m > 0)
            {
                // j is 2 only for m = 1. For n = 2, m = 1: sqrt(2·2/3) ≈ 1.1547, so snorm[1][2] ≈
                // 1.5 × 1.1547 ≈ 1.732.
                const double flnmj = static_cast<double>((n - m + 1) * j) / (n + m);
                snorm[m][n] = snorm[m - 1][n] * std::sqrt(flnmj);
                j = 1;
                c_[n][m - 1] *= snorm[m][n];
                cd_[n][m - 1] *= snorm[m][n];
            }
            c_[m][n] *= snorm[m][n];
            cd_[m][n] *= snorm[m][n];
        }
        fn_[n] = n + 1;
        fm_[n] = n;
    }
    k_[1][1] = 0;
}

// Geodetic latitude and altitude to geocentric colatitude and radius.
void WmmModel::ToGeocentric(double altitude, double sinLat, double cosLat)
{
    const double sinLat2 = sinLat * sinLat;
    const double cosLat2 = cosLat * cosLat;
    const double q = std::sqrt(A2 - C2 * sinLat2);
    const double q1 = altitude * q;
    const double q2 = ((q1 + A2) / (q1 + B2)) * ((q1 + A2) / (q1 + B2));
    // At the equator sinLat is 0, so ct_ = 0 and st_ = 1.
    ct_ = sinLat / std::sqrt(q2 * cosLat2 + sinLat2);
    st_ = std::sqrt(1.0 - ct_ * ct_);
    // At the equator and altitude 0, q = A, q1 = 0 and r_ = sqrt(A4 / A2) = A.
    r_ = std::sqrt(altitude * altitude + 2.0 * q1 + (A4 - C4 * sinLat2) / (q * q));
    const double d = std::sqrt(A2 * cosLat2 + B2 * sinLat2);
    // There d = A as well, so ca_ = 1 and sa_ = 0, and no rotation is applied.
    ca_ = (altitude + d) / r_;
    sa_ = C2 * cosLat * sinLat / (r_ * d);
}

// P(n,m) and its derivative from those of lower degree and order.
void WmmModel::UpdateLegendre(int n, int m)
{
    if (n == m)
    {
        p_[m][n] = st_ * p_[m - 1][n - 1];
        dp_[m][n] = st_ * dp_[m - 1][n - 1] + ct_ * p_[m - 1][n - 1];
    }
    else if (n == 1 && m == 0)
    {
        p_[m][n] = ct_ * p_[m][n - 1];
        dp_[m][n] = ct_ * dp_[m][n - 1] - st_ * p_[m][n - 1];
    }
    else if (n > 1)
    {
        // P(n-2, m) does not exist for m > n - 2, so its slot is zeroed and the three-term
        // recursion loses that term.
        if (m > n - 2)
        {
            p_[m][n - 2] = 0;
            dp_[m][n - 2] = 0;
        }
        p_[m][n] = ct_ * p_[m][n - 1] - k_[m][n] * p_[m][n - 2];
        dp_[m][n] = ct_ * dp_[m][n - 1] - st_ * p_[m][n - 1] - k_[m][n] * dp_[m][n - 2];
    }
}

WmmModel::Field WmmModel::Evaluate(double altitude, double latitude, double longitude, double time)
{
    const double dt = time - epoch_; // extrapolated linearly either way
    const double rlon = longitude * Dtr;
    const double rlat = latitude * Dtr;
    sp_[1] = std::sin(rlon);
    cp_[1] = std::cos(rlon);

    // A change of longitude alone keeps the geocentric position and the Legendre functions from
    // the previous call.
    const bool newPosition = altitude != oldAltitude_ || latitude != oldLatitude_;
    const bool newTime = time != oldTime_;
    if (newPosition)
        ToGeocentric(altitude, std::sin(rlat), std::cos(rlat));
    if (longitude != oldLongitude_)
    {
        for (int m = 2; m <= maxOrder_; ++m)
        {
            sp_[m] = sp_[1] * cp_[m - 1] + cp_[1] * sp_[m - 1];
            cp_[m] = cp_[1] * cp_[m - 1] - sp_[1] * sp_[m - 1];
        }
    }

    // Field components along the geocentric radius, colatitude and longitude;
    // bpp replaces bp on a geographic pole, where bp / sin(colatitude) fails.
    const double aor = Re / r_;
    // ar starts at (Re/r)² and gains one factor per degree, so degree n uses (Re/r)^(n+2).
    double ar = aor * aor;
    double br = 0, bt = 0, bp = 0, bpp = 0;
    for (int n = 1; n <= maxOrder_; ++n)
    {
        ar *= aor;
        for (int m = 0; m <= n; ++m)
        {
            if (newPosition)
                UpdateLegendre(n, m);
            if (newTime)
            {
                // Recomputed only when the time changed; a new position alone reuses the previous
                // coefficients.
                tc_[m][n] = c_[m][n] + dt * cd_[m][n];
                if (m != 0)
                    tc_[n][m - 1] = c_[n][m - 1] + dt * cd_[n][m - 1];
            }
            const double par = ar * p_[m][n];
            double temp1 = tc_[m][n] * cp_[m];
            double temp2 = tc_[m][n] * sp_[m];
            if (m != 0)
            {
                temp1 += tc_[n][m - 1] * sp_[m];
                temp2 -= tc_[n][m - 1] * cp_[m];
            }
            bt -= ar * temp1 * dp_[m][n];
            bp += fm_[m] * temp2 * par;
            br += fn_[n] * temp1 * par;
            // This is an exact comparison. pp_ runs its own order-1 recursion from pp_[0] = 1,
            // which Load sets.
            if (st_ == 0.0 && m == 1)
            {
                pp_[n] = n == 1 ? pp_[n - 1] : ct_ * pp_[n - 1] - k_[m][n] * pp_[n - 2];
                bpp += fm_[m] * temp2 * ar * pp_[n];
            }
        }
    }
    bp = st_ == 0.0 ? bpp : bp / st_;

    // Rotate from geocentric to geodetic north, east and down.
    const double bx = -bt * ca_ - br * sa_;
    const double by = bp;
    const double bz = bt * sa_ - br * ca_;
    const double bh = std::sqrt(bx * bx + by * by);

    Field field;
    field.totalIntensity = std::sqrt(bh * bh + bz * bz);
    field.declination = std::atan2(by, bx) / Dtr;
    field.inclination = std::atan2(bz, bh) / Dtr;

    // Grid variation: the declination against grid north of a polar
    // stereographic grid, where navigators use one.
    field.gridVariation = -999;
    // Latitude 60, longitude -170, declination 20: 20 + 170 = 190, which wraps to -170. Latitude
    // -70, longitude 100, declination -20 gives 80.
    if (std::fabs(latitude) >= 55.0)
    {
        const double dec = field.declination;
        const double lon = longitude;
        if (latitude > 0.0)
            field.gridVariation = lon >= 0.0 ? dec - lon : dec + std::fabs(lon);
        else
            field.gridVariation = lon >= 0.0 ? dec + lon : dec - std::fabs(lon);
        if (field.gridVariation > 180.0)
            field.gridVariation -= 360.0;
        if (field.gridVariation < -180.0)
            field.gridVariation += 360.0;
    }

    // Stored only after the sums, so the change tests compare against the previous call.
    oldTime_ = time;
    oldAltitude_ = altitude;
    oldLatitude_ = latitude;
    oldLongitude_ = longitude;
    return field;
}
