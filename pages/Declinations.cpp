/*
 * Evaluates the built-in magnetic model at two points for one decimal year. One model object is
 * built per call and stays alive for both evaluations.
 */
#include "pages/Declinations.h"

#include "geodesy/MagneticDeclination.h"

namespace {

double DeclinationAt(double lat, double lon, double year)
{
    int maxDegree = 12; // read only when the model is loaded
    double declination = 0, dip = 0, intensity = 0, gridVariation = 0;
    CMagneticDeclination::E0000(1, &maxDegree, 0.0, lat, lon, year,
                                &declination, &dip, &intensity, &gridVariation);
    return declination;
}

} // namespace

Declinations DeclinationsAt(double lat1, double lon1, double lat2, double lon2, double year)
{
    // The model is constructed before either evaluation, because its construction loads the
    // coefficients that E0000 reads.
    const CMagneticDeclination model; // its construction loads the coefficients
    Declinations result;
    result.at1 = DeclinationAt(lat1, lon1, year);
    result.at2 = DeclinationAt(lat2, lon2, year);
    return result;
}
