/*
 * Builds the rhumb-line page from two point groups and a result group. On Calculate it reads the
 * points, solves the constant-bearing path with SolveRhumbLine and shows the distance and the
 * bearings, true and magnetic. Only Calculate refreshes the result texts. The year for the
 * declinations is taken once, in the constructor.
 */
#include "pages/RhumbPanel.h"

#include "geodesy/MagneticDeclination.h"
#include "pages/PathSolution.h"

#include <wx/valtext.h>

// These ids are made in this order so the event table's range from ID_NORTH1 to ID_WEST2 spans all
// eight hemisphere buttons. The order is north and south of both points, then east and west.
const wxWindowID RhumbPanel::ID_NORTH1 = wxNewId();
const wxWindowID RhumbPanel::ID_SOUTH1 = wxNewId();
const wxWindowID RhumbPanel::ID_NORTH2 = wxNewId();
const wxWindowID RhumbPanel::ID_SOUTH2 = wxNewId();
const wxWindowID RhumbPanel::ID_EAST1 = wxNewId();
const wxWindowID RhumbPanel::ID_WEST1 = wxNewId();
const wxWindowID RhumbPanel::ID_EAST2 = wxNewId();
const wxWindowID RhumbPanel::ID_WEST2 = wxNewId();

wxIMPLEMENT_ABSTRACT_CLASS(RhumbPanel, CalculationPage);

wxBEGIN_EVENT_TABLE(RhumbPanel, CalculationPage)
    EVT_COMMAND_RANGE(RhumbPanel::ID_NORTH1, RhumbPanel::ID_WEST2, wxEVT_RADIOBUTTON,
                      RhumbPanel::OnHemisphereRadio)
wxEND_EVENT_TABLE()

RhumbPanel::RhumbPanel(wxWindow* parent, wxWindowID id)
    : CalculationPage(parent, id)
{
    wxStaticText* heading = NewHeading(
        "RHUMB LINE: Find the distance between two given points along a line of constant (True) bearing.");
    const PointControls point1 = AddPointGroup(point1Label,
        {&lat1, &lon1, &name1, &point1Label, &north1, &east1, &latDeg1, &latMin1, &latSec1,
         &lonDeg1, &lonMin1, &lonSec1, ID_NORTH1, ID_SOUTH1, ID_EAST1, ID_WEST1}, GroupSlot::First);
    const PointControls point2 = AddPointGroup(point2Label,
        {&lat2, &lon2, &name2, &point2Label, &north2, &east2, &latDeg2, &latMin2, &latSec2,
         &lonDeg2, &lonMin2, &lonSec2, ID_NORTH2, ID_SOUTH2, ID_EAST2, ID_WEST2}, GroupSlot::Second);
    const Group result = NewGroup("RESULT:", 5, GroupSlot::Third);
    // "(green line)" names the colour the maps draw the rhumb line in.
    AddAzimuthRows(result, {"Forward Bearing:", "Reverse Bearing:", "Rhumb Distance:", false,
                            wxTextValidator(wxFILTER_NONE, &forwardBearingText), &reverseBearingText,
                            &magneticForwardText, &magneticReverseText,
                            wxTextValidator(wxFILTER_NONE, &distanceText), &milesText, "(green line)"});

    // The point sizers and radio buttons are copied out of the returned PointControls into
    // members, so they outlive those copies.
    point1Sizer = point1.box;
    north1Radio = point1.north;
    south1Radio = point1.south;
    east1Radio = point1.east;
    west1Radio = point1.west;
    point2Sizer = point2.box;
    north2Radio = point2.north;
    south2Radio = point2.south;
    east2Radio = point2.east;
    west2Radio = point2.west;

    LayoutForm(heading, point1Sizer, point2Sizer, result.sizer, FormShape::ThirdBesideBoth);
    // Taken once here, so later calculations keep this year value however long the page stays
    // open.
    magneticYear = CMagneticDeclination::CurrentYear();
}

void RhumbPanel::Calculate()
{
    // The validators need this order: without the first transfer the solve sees stale points, and
    // without the last one the fields keep the old results.
    TransferDataFromWindow();
    ReadPoints();
    // The ellipsoid flag picks the WGS84 ellipsoid or the sphere inside RhumbInverse itself.
    const PathSolution s = SolveRhumbLine(world, lat1, lon1, lat2, lon2, ellipsoid, magneticYear);
    distance = s.distance;
    forwardBearing = s.forward;
    reverseBearing = s.reverse;
    declination1 = s.declination1;
    declination2 = s.declination2;
    forwardBearingText = s.forwardText;
    reverseBearingText = s.reverseText;
    distanceText = s.distanceText;
    milesText = s.milesText;
    magneticForwardText = s.magForwardText;
    magneticReverseText = s.magReverseText;
    TransferDataToWindow();
}
