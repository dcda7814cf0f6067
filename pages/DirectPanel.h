// The end-point page: a start point, an azimuth and a distance in; the end
// of the great circle and the azimuths at both ends (true and magnetic) out.
#pragma once

#include "pages/CalculationPage.h"

class DirectPanel : public CalculationPage
{
public:
    // Hemisphere button ids, consecutive in this order.
    static const wxWindowID ID_NORTH1, ID_SOUTH1, ID_EAST1, ID_WEST1;

    DirectPanel(wxWindow* parent, wxWindowID id);

    void Calculate() override;

    // The main window's azimuth and distance into `azimuth` and `distance`,
    // as the fields show them; the end point comes from the exact values
    // while the fields keep them.
    void SetDirection(GivenNumber givenAzimuth, GivenNumber givenDistance);
    // What the end point is computed from: the exact values given, or what was typed.
    double UsedAzimuth() const { return givenAzimuth_.Behind(azimuth); }
    double UsedDistance() const { return givenDistance_.Behind(distance); }

    double declination2 = 0; // degrees, east positive, at the end point
    double declination1 = 0; // at the start point
    double lat1 = -33.73, lat2 = 51.5;  // start and end point, degrees north positive
    double lon1 = 151.25, lon2 = -0.45; // degrees east positive; on the sphere lon2 is not wrapped
    wxString name1;
    wxString magAzimuthText, magReverseAzimuthText;
    double distance = 2000;    // km, input
    double azimuth = 0;        // degrees, input
    double reverseAzimuth = 0; // degrees, at the end point back towards the start
    wxRadioButton *northRadio1 = nullptr, *southRadio1 = nullptr, *eastRadio1 = nullptr, *westRadio1 = nullptr;
    wxStaticText* endLatHemisphereLabel = nullptr;
    wxStaticText* endLonHemisphereLabel = nullptr;
    wxStaticBoxSizer* pointBox1 = nullptr;
    wxString pointLabel1 = "POINT 1:";
    double magneticDate = 0; // decimal year of the declinations
    wxString reverseAzimuthText, milesText;
    bool north1 = true, east1 = true;
    double latDeg1 = 0, latMin1 = 0, latSec1 = 0, lonDeg1 = 0, lonMin1 = 0, lonSec1 = 0;
    int endLatDeg = 0, endLatMin = 0;
    double endLatSec = 0;
    int endLonDeg = 0, endLonMin = 0;
    double endLonSec = 0;
    wxString endLonHemisphere; // "East" or "West"
    wxString endLatHemisphere; // "North" or "South"

private:
    GivenNumber givenAzimuth_{0, 0}, givenDistance_{2000, 2000};

    wxDECLARE_ABSTRACT_CLASS(DirectPanel);
    wxDECLARE_EVENT_TABLE();
};
