/*
 * Builds the end-point page and runs its calculation. The constructor lays out three groups: the
 * start point, a read-only result group showing the end as degrees, minutes and seconds, and the
 * direction group. It also sets the declination year to the current year. SetDirection takes the
 * azimuth and distance from the main window. Calculate reads the form, solves from the exact given
 * values while the fields still show them, copies every result into the bound members and the
 * hemisphere labels, and then fills the controls.
 */
#include "pages/DirectPanel.h"

#include "geodesy/MagneticDeclination.h"
#include "pages/DecimalValidator.h"
#include "pages/EndPointSolution.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>
#include <wx/valtext.h>

// The four ids are made in this order so they are consecutive, as the EVT_COMMAND_RANGE below
// needs.
const wxWindowID DirectPanel::ID_NORTH1 = wxNewId();
const wxWindowID DirectPanel::ID_SOUTH1 = wxNewId();
const wxWindowID DirectPanel::ID_EAST1 = wxNewId();
const wxWindowID DirectPanel::ID_WEST1 = wxNewId();

wxIMPLEMENT_ABSTRACT_CLASS(DirectPanel, CalculationPage);

wxBEGIN_EVENT_TABLE(DirectPanel, CalculationPage)
    EVT_COMMAND_RANGE(DirectPanel::ID_NORTH1, DirectPanel::ID_WEST1, wxEVT_RADIOBUTTON,
                      DirectPanel::OnHemisphereRadio)
wxEND_EVENT_TABLE()

DirectPanel::DirectPanel(wxWindow* parent, wxWindowID id)
    : CalculationPage(parent, id)
{
    wxStaticText* heading =
        NewHeading("GREAT CIRCLE END POINT: Find the end point, given a start point, direction and distance.");
    const PointControls point1 = AddPointGroup(pointLabel1,
        {&lat1, &lon1, &name1, &pointLabel1, &north1, &east1, &latDeg1, &latMin1, &latSec1,
         &lonDeg1, &lonMin1, &lonSec1, ID_NORTH1, ID_SOUTH1, ID_EAST1, ID_WEST1}, GroupSlot::First);

    const Group end = NewGroup("RESULT:", 8, GroupSlot::Second);
    // Each row fills the group's eight columns: name, degrees, "deg.", minutes, "min.", seconds,
    // "sec." and the hemisphere label. The label is returned so Calculate can change its text.
    auto endRow = [&](const wxString& name, int* degrees, int* minutes, double* seconds,
                      const wxString& hemisphere) {
        AddText(end, name, CodeL);
        // The read-only fields still have validators, so TransferDataToWindow writes the results
        // into them.
        AddField(end, wxTE_READONLY, wxIntegerValidator<int>(degrees), WidthDegrees, CodeL);
        AddText(end, "deg.", CodeR);
        AddField(end, wxTE_READONLY, wxIntegerValidator<int>(minutes), WidthMinSec, CodeL);
        AddText(end, "min.", CodeR);
        AddField(end, wxTE_READONLY, DecimalValidator(6, seconds),
                 WidthMinSec, CodeL);
        AddText(end, "sec.", CodeR);
        return AddText(end, hemisphere, CodeA);
    };
    endLatHemisphereLabel = endRow("Latitude:", &endLatDeg, &endLatMin, &endLatSec, "North");
    endLonHemisphereLabel = endRow("Longitude:", &endLonDeg, &endLonMin, &endLonSec, "East");

    // "&&" shows as a single ampersand in a group title.
    const Group direction = NewGroup("DIRECTION && DISTANCE:", 5, GroupSlot::Third);
    // The azimuth field keeps 3 decimals and the distance field 6. Neither has a range, so both
    // also read grouped thousands.
    AddAzimuthRows(direction, {"Forward Azimuth:", "Reverse Azimuth:", "Distance:", true,
                               DecimalValidator(3, &azimuth),
                               &reverseAzimuthText, &magAzimuthText, &magReverseAzimuthText,
                               DecimalValidator(6, &distance),
                               &milesText, wxEmptyString});

    pointBox1 = point1.box;
    northRadio1 = point1.north;
    southRadio1 = point1.south;
    eastRadio1 = point1.east;
    westRadio1 = point1.west;

    LayoutForm(heading, pointBox1, end.sizer, direction.sizer, FormShape::ThirdBesideBoth);
    // The declinations use the current decimal year unless magneticDate is changed afterwards.
    magneticDate = CMagneticDeclination::CurrentYear();
}

void DirectPanel::SetDirection(GivenNumber givenAzimuth, GivenNumber givenDistance)
{
    // The exact values are kept for UsedAzimuth and UsedDistance, while the fields get the shown
    // values.
    givenAzimuth_ = givenAzimuth;
    givenDistance_ = givenDistance;
    azimuth = givenAzimuth.shown;
    distance = givenDistance.shown;
}

void DirectPanel::Calculate()
{
    // The typed values must be in `azimuth` and `distance` before UsedAzimuth and UsedDistance
    // compare them with the given ones.
    TransferDataFromWindow();
    ReadPoints();
    // `ellipsoid` selects the ellipsoid or the sphere inside SolveEndPoint.
    const EndPointSolution s =
        SolveEndPoint(world, lat1, lon1, UsedAzimuth(), UsedDistance(), ellipsoid, magneticDate);
    lat2 = s.lat2;
    lon2 = s.lon2;
    reverseAzimuth = s.reverseAzimuth;
    declination1 = s.declination1;
    declination2 = s.declination2;
    reverseAzimuthText = s.reverseAzimuthText;
    milesText = s.milesText;
    endLatDeg = s.endLat.degrees;
    endLatMin = s.endLat.minutes;
    endLatSec = s.endLat.seconds;
    endLatHemisphere = s.endLat.hemisphere;
    endLonDeg = s.endLon.degrees;
    endLonMin = s.endLon.minutes;
    endLonSec = s.endLon.seconds;
    endLonHemisphere = s.endLon.hemisphere;
    magAzimuthText = s.magAzimuthText;
    magReverseAzimuthText = s.magReverseAzimuthText;
    // The hemisphere labels have no validator, so TransferDataToWindow would not change them; they
    // are set directly.
    endLonHemisphereLabel->SetLabelText(endLonHemisphere);
    endLatHemisphereLabel->SetLabelText(endLatHemisphere);
    TransferDataToWindow();
}
