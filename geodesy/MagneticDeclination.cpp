/*
 * Keeps one process-wide WmmModel behind the static methods of CMagneticDeclination. In E0000,
 * entry 0 loads the built-in coefficient table and entry 1 evaluates whatever model was last
 * loaded, writing each result through its non-null pointer. The constructor runs entry 0. A failed
 * load logs an error and then calls the handler given to SetFatalModelErrorHandler, if one was
 * set. The free functions bring true azimuth minus declination into [0, 360) and turn a shown
 * value that prints as 360 into 0.
 */
#include "geodesy/MagneticDeclination.h"

#include "geodesy/NumberFormat.h"
#include "geodesy/WmmCoefficients.h"
#include "geodesy/WmmModel.h"

#include <wx/datetime.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>

namespace {

// The process-wide model; shared by every CMagneticDeclination, used on the
// user-interface thread only.
WmmModel& Model()
{
    // A function-local static is built on the first call, and every later caller gets the same
    // object.
    static WmmModel model;
    return model;
}

std::function<void()>& FatalModelErrorHandler()
{
    // It stays empty until a handler is set, and LoadModel tests it before calling, so an unset
    // handler costs nothing.
    static std::function<void()> handler;
    return handler;
}

// The last year the WMM-2020 coefficients are meant for.
constexpr int LastModelYear = 2025;

} // namespace

CMagneticDeclination::CMagneticDeclination()
{
    int maxDegree = WmmModel::MaxDegree;
    E0000(0, &maxDegree, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

int CMagneticDeclination::E0000(int entry, int* maxdeg, double altitude, double latitude,
                                double longitude, double time, double* declination,
                                double* inclination, double* totalIntensity, double* gridVariation)
{
    if (entry == 0)
    {
        LoadModel(WMMCoefficients(), maxdeg ? *maxdeg : WmmModel::MaxDegree);
        return 0;
    }
    if (entry != 1)
        return -1;

    const WmmModel::Field field = Model().Evaluate(altitude, latitude, longitude, time);
    if (declination)
        *declination = field.declination;
    if (inclination)
        *inclination = field.inclination;
    if (totalIntensity)
        *totalIntensity = field.totalIntensity;
    if (gridVariation)
        *gridVariation = field.gridVariation;
    return 0;
}

void CMagneticDeclination::LoadModel(const std::vector<std::string>& table, int maxDegree)
{
    // A nonzero result from Load means a record failed, and only then is anything logged.
    if (Model().Load(table, maxDegree) == 0)
        return;
    wxLogError("Corrupt record in model file WMM.COF.");
    if (FatalModelErrorHandler())
        FatalModelErrorHandler()();
}

double CMagneticDeclination::CurrentYear()
{
    return ModelYear(wxDateTime::Now().GetYear());
}

double CMagneticDeclination::ModelYear(int calendarYear)
{
    // For example, 2030 gives 2025 and 2021 stays 2021, returned as a double.
    return std::min(calendarYear, LastModelYear);
}

wxString CMagneticDeclination::GetModelName()
{
    double epoch = 0;
    std::string name;
    // With an empty table the name stays empty and an empty string is returned.
    if (!WMMCoefficients().empty())
        WmmModel::ReadHeader(WMMCoefficients().front(), epoch, name);
    return wxString::FromUTF8(name);
}

void CMagneticDeclination::SetFatalModelErrorHandler(std::function<void()> handler)
{
    FatalModelErrorHandler() = std::move(handler);
}

double MagneticAzimuth(double trueAzimuth, double declination)
{
    // fmod keeps the sign of its first argument, so 10 true with 20 declination gives -10, which
    // becomes 350.
    double azimuth = std::fmod(trueAzimuth - declination, 360.0);
    if (azimuth < 0)
        azimuth += 360;
    // A tiny negative comes back as 360 itself.
    return azimuth >= 360 ? 0 : azimuth;
}

double ShownMagneticAzimuth(double trueAzimuth, double declination, int decimals)
{
    const double azimuth = MagneticAzimuth(trueAzimuth, declination);
    // For example, 359.7 with 0 decimals formats as "360", so 0 is returned instead.
    return FormatFixed(azimuth, decimals, 0).StartsWith("360") ? 0 : azimuth;
}
