// The magnetic declination from the built-in World Magnetic Model 2020.
//
// The model state is one per process. Constructing a CMagneticDeclination
// (re)loads it from the built-in coefficient table; then E0000 with entry 1
// evaluates it. Magnetic azimuth = true azimuth - declination.
#pragma once

#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class CMagneticDeclination
{
public:
    // Loads the built-in coefficients (degree 12) into the process-wide model.
    CMagneticDeclination();
    virtual ~CMagneticDeclination() = default;

    // The published WMM entry point. entry 0 loads the built-in table up to
    // *maxdeg (1..12; a null pointer means 12). entry 1 evaluates at altitude
    // (km above the ellipsoid), geodetic latitude and longitude (degrees,
    // north and east positive) and time (decimal year, extrapolated linearly
    // from the epoch 2020.0) and writes the declination (degrees, east
    // positive), inclination (degrees, down positive), total intensity (nT)
    // and grid variation (degrees; -999 unless |latitude| >= 55) through the
    // pointers that are not null. Returns 0, or -1 for another entry.
    static int E0000(int entry, int* maxdeg, double altitude, double latitude, double longitude,
                     double time, double* declination, double* inclination, double* totalIntensity,
                     double* gridVariation);

    // Loads the process-wide model from a coefficient table laid out as the
    // built-in one (what entry 0 does with the built-in table). Each record
    // that cannot be stored is left out; if there is any, the error
    // "Corrupt record in model file WMM.COF." is logged and the fatal model
    // error handler is called once.
    static void LoadModel(const std::vector<std::string>& table, int maxDegree);

    // The calendar year of today's local date, at most 2025 (the end of the
    // model's five-year span).
    static double CurrentYear();
    // The model year for a calendar year: the year itself, at most 2025.
    static double ModelYear(int calendarYear);

    // The model name from the built-in table's header: "WMM-2020".
    static wxString GetModelName();

    // Called after a corrupt coefficient table has been loaded: the program
    // cannot be trusted to give magnetic values and should end. The
    // application shell connects this to ending its main loop; until then it
    // does nothing beyond the logged error.
    static void SetFatalModelErrorHandler(std::function<void()> handler);
};

// The magnetic azimuth of a true azimuth where the declination is the given
// one (degrees, east positive), brought into [0, 360).
double MagneticAzimuth(double trueAzimuth, double declination);
// The magnetic azimuth to be shown with `decimals` decimals: one that would
// round to 360 (359.96 with one decimal) is 0, so the text lies in [0, 360).
double ShownMagneticAzimuth(double trueAzimuth, double declination, int decimals);
