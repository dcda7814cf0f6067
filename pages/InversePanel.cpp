/*
 * Lays out the great-circle page as two point groups and a result group. On Calculate it reads the
 * typed points, solves the path with SolveGreatCircle and shows the distance and the azimuths,
 * true and magnetic. The fields must be bound to the members in the constructor before Calculate
 * reads and writes them. The year used for the declinations is taken once, when the page is built.
 */
#include "pages/InversePanel.h"

#include "geodesy/MagneticDeclination.h"
#include "pages/PathSolution.h"

#include <wx/valtext.h>

// The event table's range from ID_NORTH1 to ID_WEST2 reaches all eight hemisphere buttons only
// while these ids are made here in this order, since each wxNewId call gives the next id.
const wxWindowID InversePanel::ID_NORTH1 = wxNewId();
const wxWindowID InversePanel::ID_SOUTH1 = wxNewId();
const wxWindowID InversePanel::ID_NORTH2 = wxNewId();
const wxWindowID InversePanel::ID_SOUTH2 = wxNewId();
const wxWindowID InversePanel::ID_EAST1 = wxNewId();
const wxWindowID InversePanel::ID_WEST1 = wxNewId();
const wxWindowID InversePanel::ID_EAST2 = wxNewId();
const wxWindowID InversePanel::ID_WEST2 = wxNewId();

wxIMPLEMENT_ABSTRACT_CLASS(InversePanel, CalculationPage);

wxBEGIN_EVENT_TABLE(InversePanel, CalculationPage)
    EVT_COMMAND_RANGE(InversePanel::ID_NORTH1, InversePanel::ID_WEST2, wxEVT_RADIOBUTTON,
                      InversePanel::OnHemisphereRadio)
wxEND_EVENT_TABLE()

InversePanel::InversePanel(wxWindow* parent, wxWindowID id)
    : CalculationPage(parent, id)
{
    wxStaticText* heading =
        NewHeading("GREAT CIRCLE DISTANCE: Find the shortest distance between two given points.");
    const PointControls point1 = AddPointGroup(pointLabel1,
        {&lat1, &lon1, &name1, &pointLabel1, &north1, &east1, &latDeg1, &latMin1, &latSec1,
         &lonDeg1, &lonMin1, &lonSec1, ID_NORTH1, ID_SOUTH1, ID_EAST1, ID_WEST1}, GroupSlot::First);
    const PointControls point2 = AddPointGroup(pointLabel2,
        {&lat2, &lon2, &name2, &pointLabel2, &north2, &east2, &latDeg2, &latMin2, &latSec2,
         &lonDeg2, &lonMin2, &lonSec2, ID_NORTH2, ID_SOUTH2, ID_EAST2, ID_WEST2}, GroupSlot::Second);
    const Group result = NewGroup("RESULT:", 5, GroupSlot::Third);
    AddAzimuthRows(result, {"Forward Azimuth:", "Reverse Azimuth:", "Distance:", false,
                            wxTextValidator(wxFILTER_NONE, &azimuthText), &reverseAzimuthText,
                            &magAzimuthText, &magReverseAzimuthText,
                            wxTextValidator(wxFILTER_NONE, &distanceText), &milesText, wxEmptyString});

    // Kept as members so the groups and buttons stay reachable after the returned PointControls
    // copies go out of scope.
    pointBox1 = point1.box;
    northRadio1 = point1.north;
    southRadio1 = point1.south;
    eastRadio1 = point1.east;
    westRadio1 = point1.west;
    pointBox2 = point2.box;
    northRadio2 = point2.north;
    southRadio2 = point2.south;
    eastRadio2 = point2.east;
    westRadio2 = point2.west;

    LayoutForm(heading, pointBox1, pointBox2, result.sizer, FormShape::ThirdBesideBoth);
    magneticDate = CMagneticDeclination::CurrentYear();
}

void InversePanel::Calculate()
{
    // The fields go into the members first, so the solve uses what is typed now; the transfer at
    // the end puts the new texts into the result fields.
    TransferDataFromWindow();
    ReadPoints();
    // Each number and text of the solution is copied into the page's own members, so the page
    // keeps both the raw values and the strings bound to its fields.
    const PathSolution s = SolveGreatCircle(world, lat1, lon1, lat2, lon2, ellipsoid, magneticDate);
    distance = s.distance;
    azimuth = s.forward;
    reverseAzimuth = s.reverse;
    declination1 = s.declination1;
    declination2 = s.declination2;
    azimuthText = s.forwardText;
    reverseAzimuthText = s.reverseText;
    distanceText = s.distanceText;
    milesText = s.milesText;
    magAzimuthText = s.magForwardText;
    magReverseAzimuthText = s.magReverseText;
    TransferDataToWindow();
}
