// The values of one calculation as the reports print them, gathered by the
// main window from itself and its pages. Degrees (north and east positive),
// km, azimuths and bearings from true north.
#pragma once

#include <wx/string.h>

struct CalculationValues
{
    int page = 0;              // 0 great circle, 1 end point, 2 rhumb line, 3 coverage area
    wxString generator;        // the application's versioned title
    wxString description;      // the page's one-line description
    bool ellipsoid = true;     // WGS84 ellipsoid, else the sphere (coverage: always the sphere)
    double lat1 = 0, lon1 = 0; // point 1, the start point or the circle centre
    double lat2 = 0, lon2 = 0; // point 2 or the computed end point
    wxString name1, name2;     // empty: unnamed
    double distance = 0;       // great-circle distance, given distance or radius
    double forwardAzimuth = 0; // at point 1
    double reverseAzimuth = 0; // at point 2; on page 2 the reverse rhumb bearing
    wxString forwardMagneticText, reverseMagneticText; // as the page shows them
    double rhumbDistance = 0, rhumbBearing = 0;         // page 2
    double greatCircleDistance = 0;                     // page 2: the great circle beside the rhumb line
    double greatCircleForward = 0, greatCircleReverse = 0;
    double area = 0;           // page 3, km^2
    wxString areaText;         // page 3, as the page shows it
};

// "GREAT CIRCLE DISTANCE CALCULATIONS", or the coverage title on page 3.
wxString ReportTitle(int page);

// The name of point 1 or 2 as a report prints it: "POINT 1"/"POINT 2" when empty.
wxString ReportPointName(const wxString& name, int point);

// The one message of every report writer whose file did not reach the disk whole.
void ReportWriteErrorMessage(const wxString& path);
// A PDF report not written because part of its mark-up could not be read (error says why).
void ReportMarkupErrorMessage(const wxString& path, const wxString& error);
