/*
 * Turns a calculation's values into map records: the marked points first, then the current page's
 * great circle, rhumb line or coverage circle. The name returned for the path heads the file
 * through ExportPathComment.
 */
#include "app/PathExport.h"

namespace {

void AddMarkedPoint(MapList& path, double lat, double lon, const wxString& name, int point)
{
    MapPoint marked;
    marked.kind = MarkedPoint;
    marked.colour = ColourWhite;
    marked.lat = lat;
    marked.lon = lon;
    marked.name = ReportPointName(name, point);
    path.push_back(marked);
    path.AddBreak();
}

} // namespace

wxString BuildExportPath(const CalculationValues& v, bool coverageMode, MapList& path)
{
    AddMarkedPoint(path, v.lat1, v.lon1, v.name1, 1);
    // The coverage page marks only the centre, because the second point plays no part in a circle.
    if (!coverageMode)
        AddMarkedPoint(path, v.lat2, v.lon2, v.name2, 2);
    switch (v.page)
    {
    // Pages 0 and 1 both export the great circle; the ellipsoid flag chooses between the
    // ellipsoidal and spherical paths.
    case 0:
    case 1:
        if (v.ellipsoid)
            path.AddGeodesicPathEllipsoid(v.lat1, v.lon1, v.lat2, v.lon2, ColourWhite);
        else
            path.AddGeodesicPathSphere(v.lat1, v.lon1, v.lat2, v.lon2, ColourWhite);
        return "GreatCirclePath";
    case 2:
        path.AddRhumbLine(v.lat1, v.lon1, v.lat2, v.lon2, v.ellipsoid, ColourGreen);
        return "RhumbLinePath";
    case 3:
        // The circle is centred on the first point, with v.distance as its radius and no altitude.
        path.AddCircle(v.lat1, v.lon1, v.distance, ColourWhite, "Edge of Coverage", v.ellipsoid, NoAltitude,
                       AltitudeAbsolute);
        return "CoverageCircle";
    default:
        return wxString();
    }
}

wxString ExportPathComment(const wxString& pathName, const wxString& generator)
{
    // For example, "RhumbLinePath" gives the line "//RhumbLinePath", then "//File created by "
    // with the generator, a space and a newline.
    return "//" + pathName + "\n//File created by " + generator + " \n";
}
