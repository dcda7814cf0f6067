// The great-circle distance page: two points in, the distance between them
// and the azimuths at both ends (true and magnetic) out.
#pragma once

#include "pages/CalculationPage.h"

class InversePanel : public CalculationPage
{
public:
    // Hemisphere button ids, consecutive in this order.
    static const wxWindowID ID_NORTH1, ID_SOUTH1, ID_NORTH2, ID_SOUTH2, ID_EAST1, ID_WEST1, ID_EAST2, ID_WEST2;

    InversePanel(wxWindow* parent, wxWindowID id);

    void Calculate() override;

    double declination2 = 0;   // degrees, east positive, at point 2
    double declination1 = 0;   // at point 1
    double distance = 0;       // km
    double azimuth = 0;        // degrees in [0, 360), at point 1 towards point 2
    double reverseAzimuth = 0; // degrees in [0, 360), at point 2 back towards point 1
    double lat1 = -33.73, lat2 = 51.5;  // degrees, north positive
    double lon1 = 151.25, lon2 = -0.45; // degrees, east positive
    wxString name1, name2;
    wxString magAzimuthText, magReverseAzimuthText;
    wxStaticBoxSizer* pointBox1 = nullptr;
    wxStaticBoxSizer* pointBox2 = nullptr;
    wxRadioButton *northRadio1 = nullptr, *southRadio1 = nullptr, *eastRadio1 = nullptr, *westRadio1 = nullptr;
    wxRadioButton *northRadio2 = nullptr, *southRadio2 = nullptr, *eastRadio2 = nullptr, *westRadio2 = nullptr;
    wxString pointLabel1 = "POINT 1:", pointLabel2 = "POINT 2:";
    double magneticDate = 0; // decimal year of the declinations
    wxString azimuthText, reverseAzimuthText, distanceText, milesText;
    bool north1 = true, north2 = true, east1 = true, east2 = true;
    double latDeg1 = 0, latDeg2 = 0, latMin1 = 0, latMin2 = 0, latSec1 = 0, latSec2 = 0;
    double lonDeg1 = 0, lonDeg2 = 0, lonMin1 = 0, lonMin2 = 0, lonSec1 = 0, lonSec2 = 0;

private:
    wxDECLARE_ABSTRACT_CLASS(InversePanel);
    wxDECLARE_EVENT_TABLE();
};
