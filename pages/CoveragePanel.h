// The coverage-area page: a centre point and a radius in; the radius in
// miles and the area of the circle on the spherical earth out.
#pragma once

#include "pages/CalculationPage.h"

class CoveragePanel : public CalculationPage
{
public:
    // Hemisphere button ids, consecutive in this order.
    static const wxWindowID ID_NORTH1, ID_SOUTH1, ID_EAST1, ID_WEST1;

    CoveragePanel(wxWindow* parent, wxWindowID id);

    // The area is always the spherical one; `ellipsoid` is not read.
    void Calculate() override;

    // The main window's distance into `radius`, as the field shows it.
    void SetRadius(GivenNumber givenRadius);
    // The exact distance given while the field keeps it, else what was typed.
    // The area is that of the radius shown.
    double UsedRadius() const { return givenRadius_.Behind(radius); }

    double lat1 = -33.73;  // centre, degrees north positive
    double lon1 = 151.25;  // degrees east positive
    wxString name1;
    double radius = 2000;  // km, input
    double area = 0;       // km²
    wxString areaText;
    wxRadioButton *northRadio1 = nullptr, *southRadio1 = nullptr, *eastRadio1 = nullptr, *westRadio1 = nullptr;
    wxStaticBoxSizer* pointBox1 = nullptr;
    wxString pointLabel1 = "CIRCLE CENTRE:";
    wxString areaSqMilesText, radiusMilesText;
    bool north1 = true, east1 = true;
    double latDeg1 = 0, latMin1 = 0, latSec1 = 0, lonDeg1 = 0, lonMin1 = 0, lonSec1 = 0;

private:
    GivenNumber givenRadius_{2000, 2000};

    wxDECLARE_ABSTRACT_CLASS(CoveragePanel);
    wxDECLARE_EVENT_TABLE();
};
