// The rhumb-line page: two points in, the distance along the line of
// constant true bearing and the bearings at both ends (true and magnetic) out.
#pragma once

#include "pages/CalculationPage.h"

class RhumbPanel : public CalculationPage
{
public:
    // Hemisphere button ids, consecutive in this order.
    static const wxWindowID ID_NORTH1, ID_SOUTH1, ID_NORTH2, ID_SOUTH2, ID_EAST1, ID_WEST1, ID_EAST2, ID_WEST2;

    RhumbPanel(wxWindow* parent, wxWindowID id);

    void Calculate() override;

    double declination2 = 0; // degrees, east positive, at point 2
    double declination1 = 0; // at point 1
    double lat1 = -33.73, lat2 = 51.5;  // degrees, north positive
    double lon1 = 151.25, lon2 = -0.45; // degrees, east positive
    wxString name1, name2;
    wxString magneticForwardText, magneticReverseText;
    double distance = 0;       // km along the rhumb line
    double forwardBearing = 0; // degrees in [0, 360), at point 1 towards point 2
    double reverseBearing = 0; // forwardBearing - 180 brought into [0, 360)
    wxRadioButton *north1Radio = nullptr, *south1Radio = nullptr, *east1Radio = nullptr, *west1Radio = nullptr;
    wxRadioButton *north2Radio = nullptr, *south2Radio = nullptr, *east2Radio = nullptr, *west2Radio = nullptr;
    wxStaticBoxSizer* point1Sizer = nullptr;
    wxStaticBoxSizer* point2Sizer = nullptr;
    wxString point1Label = "POINT 1:", point2Label = "POINT 2:";
    double magneticYear = 0; // decimal year of the declinations
    wxString forwardBearingText, reverseBearingText, distanceText, milesText;
    bool north1 = true, north2 = true, east1 = true, east2 = true;
    double latDeg1 = 0, latDeg2 = 0, latMin1 = 0, latMin2 = 0, latSec1 = 0, latSec2 = 0;
    double lonDeg1 = 0, lonDeg2 = 0, lonMin1 = 0, lonMin2 = 0, lonSec1 = 0, lonSec2 = 0;

private:
    wxDECLARE_ABSTRACT_CLASS(RhumbPanel);
    wxDECLARE_EVENT_TABLE();
};
