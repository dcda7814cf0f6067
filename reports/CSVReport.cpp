/*
 * Writes one calculation page's report as comma-separated values for pages 0 to 3. It writes a
 * byte-order mark, the title, generator, description and world-model lines, and a magnetic-model
 * line except on page 3. PageRows then gives each page two head rows and one row of values. The
 * number helpers fix the decimals and width of each kind of field, and FinishReport decides
 * success.
 */
#include "reports/CSVReport.h"

#include "geodesy/MagneticDeclination.h"
#include "geodesy/NumberFormat.h"
#include "fileio/TextEscapes.h"
#include "fileio/TextFileWriter.h"
#include "reports/ReportFinish.h"

namespace {

// Number fields in the C locale's "%6.4f", "%5.3f", "%4.1f" and "%5.2f".
wxString Position(double x) { return FormatFixed(x, 4, 6); }
// Distances with three decimals, at least five characters wide.
wxString Km(double x) { return FormatFixed(x, 3, 5); }
// Angles with one decimal, at least four characters wide.
wxString Angle(double x) { return FormatFixed(x, 1, 4); }

// Each field is followed by a comma, and the last comma becomes the line's end: {"1.0", "2.0"}
// gives "1.0,2.0,\n", then "1.0,2.0\n". Every call passes several fields.
wxString Join(std::initializer_list<wxString> fields)
{
    wxString row;
    for (const wxString& field : fields)
        row += field + ",";
    row.Last() = '\n';
    return row;
}

// The magnetic azimuths arrive as ready text and are written unformatted.
wxString PageRows(const CalculationValues& v)
{
    const wxString p1 = CSVTextField(ReportPointName(v.name1, 1));
    const wxString p2 = CSVTextField(ReportPointName(v.name2, 2));
    switch (v.page)
    {
    case 0:
        // Page 0: each point takes two columns plus an empty one, then the five results.
        return p1 + ",," + p2 + ",,\"RESULTS\"\n"
               "\"Latitude\",\"Longitude\",\"Latitude\",\"Longitude\","
               "\"Distance (km)\",\"Forward Azimuth (True)\",\"Forward Azimuth (Mag)\","
               "\"Reverse Azimuth (True)\",\"Reverse Azimuth (Mag)\"\n" +
               Join({Position(v.lat1), Position(v.lon1), Position(v.lat2), Position(v.lon2), Km(v.distance),
                     Angle(v.forwardAzimuth), v.forwardMagneticText, Angle(v.reverseAzimuth),
                     v.reverseMagneticText});
    case 1:
        // Page 1 puts the forward results next to point 1 and the reverse ones next to the far
        // point.
        return p1 + ",,\"DISTANCE & DIRECTION\",,,\"RESULTS\"\n"
               "\"Latitude\",\"Longitude\",\"Distance (km)\",\"Forward Azimuth (True)\",\"Forward Azimuth (Mag)\","
               "\"Latitude\",\"Longitude\",\"Reverse Azimuth (True)\",\"Reverse Azimuth (Mag)\"\n" +
               Join({Position(v.lat1), Position(v.lon1), Km(v.distance), Angle(v.forwardAzimuth),
                     v.forwardMagneticText, Position(v.lat2), Position(v.lon2), Angle(v.reverseAzimuth),
                     v.reverseMagneticText});
    case 2:
        // Page 2 sets the great-circle results beside the rhumb-line ones.
        return p1 + ",," + p2 + ",,\"GREAT CIRCLE\",,,\"RHUMB LINE\"\n"
               "\"Latitude\",\"Longitude\",\"Latitude\",\"Longitude\","
               "\"Distance (km)\",\"Forward Azimuth (True)\",\"Reverse Azimuth (True)\","
               "\"Distance (km)\",\"Forward Bearing (True)\",\"Reverse Bearing (True)\"\n" +
               Join({Position(v.lat1), Position(v.lon1), Position(v.lat2), Position(v.lon2),
                     Km(v.greatCircleDistance), Angle(v.greatCircleForward), Angle(v.greatCircleReverse),
                     Km(v.rhumbDistance), Angle(v.rhumbBearing), Angle(v.reverseAzimuth)});
    default:
        // Only page 3 reaches here, since WriteCSVReport rejects other pages; the area has two
        // decimals and is at least five wide.
        return p1 + ",,\"RADIUS\",\"RESULT\"\n"
               "\"Latitude\",\"Longitude\",\"Distance (km)\",\"Coverage Area (km2)\"\n" +
               Join({Position(v.lat1), Position(v.lon1), Km(v.distance), FormatFixed(v.area, 2, 5)});
    }
}

} // namespace

bool WriteCSVReport(const wxString& path, const CalculationValues& v)
{
    // Pages outside 0 to 3 return false before any file is opened.
    if (v.page < 0 || v.page > 3)
        return false;
    TextFileWriter out(path);
    if (!out.IsOpened())
        return false;
    WriteUTF8BOM(out.File());
    out.Write("\"" + ReportTitle(v.page) + ".\"\n");
    out.Write(CSVTextField(v.generator) + "\n");
    out.Write(CSVTextField(v.description) + "\n");
    // Page 3 is always written as spherical, whatever v.ellipsoid holds.
    const bool ellipsoid = v.ellipsoid && v.page != 3;
    out.Write(wxString("\"World Model: \",") + (ellipsoid ? "\"WGS84 Ellipsoid\"\n" : "\"Spherical Earth\"\n"));
    if (v.page != 3)
        out.Write("\"Magnetic Model: \"," + CSVTextField(CMagneticDeclination::GetModelName()) + ",\"Epoch:\"," +
                  FormatFixed(CMagneticDeclination::CurrentYear(), 0, 1) + "\n");
    out.Write("\n");
    out.Write(PageRows(v));
    // Two line ends close the value row and leave one empty line.
    out.Write("\n\n");
    // FinishReport's result is returned as the report's success.
    return FinishReport(out, path);
}
