/*
 * Builds the coverage-area page and runs its calculation. The constructor lays out three groups:
 * the centre point, the area results, and the radius group, whose only editable field is bound
 * through a validator to `radius`. SetRadius puts the main window's distance into that field and
 * keeps the exact value beside it. Calculate reads the form into the members, gets the area and
 * its texts from SolveCoverage, and writes them back to the controls.
 */
#include "pages/CoveragePanel.h"

#include "pages/CoverageSolution.h"
#include "pages/DecimalValidator.h"

#include <wx/textctrl.h>

// The four ids are made in this order so they are consecutive, which the EVT_COMMAND_RANGE below
// needs to send every hemisphere button to OnHemisphereRadio.
const wxWindowID CoveragePanel::ID_NORTH1 = wxNewId();
const wxWindowID CoveragePanel::ID_SOUTH1 = wxNewId();
const wxWindowID CoveragePanel::ID_EAST1 = wxNewId();
const wxWindowID CoveragePanel::ID_WEST1 = wxNewId();

wxIMPLEMENT_ABSTRACT_CLASS(CoveragePanel, CalculationPage);

wxBEGIN_EVENT_TABLE(CoveragePanel, CalculationPage)
    EVT_COMMAND_RANGE(CoveragePanel::ID_NORTH1, CoveragePanel::ID_WEST1, wxEVT_RADIOBUTTON,
                      CoveragePanel::OnHemisphereRadio)
wxEND_EVENT_TABLE()

CoveragePanel::CoveragePanel(wxWindow* parent, wxWindowID id)
    : CalculationPage(parent, id)
{
    wxStaticText* heading =
        NewHeading("COVERAGE AREA: Find a circular coverage area, given a central start point and the radius.");
    // AddPointGroup binds the centre's fields to these members and returns the box and radio
    // buttons; they are copied into the members once all groups exist.
    const PointControls centre = AddPointGroup(pointLabel1,
        {&lat1, &lon1, &name1, &pointLabel1, &north1, &east1, &latDeg1, &latMin1, &latSec1,
         &lonDeg1, &lonMin1, &lonSec1, ID_NORTH1, ID_SOUTH1, ID_EAST1, ID_WEST1}, GroupSlot::First);

    // Top-aligned cells of the area group.
    const SizerCode codeT{wxTOP | wxBOTTOM | wxLEFT, 5};
    const Group areaGroup = NewGroup("COVERAGE AREA (spherical earth):", 3, GroupSlot::Second);
    AddText(areaGroup, "Approximate area:", CodeL);
    AddResultField(areaGroup, &areaText, WidthArea, codeT);
    AddText(areaGroup, "square km", CodeA);
    AddSpacer(areaGroup);
    AddResultField(areaGroup, &areaSqMilesText, WidthArea, codeT);
    AddText(areaGroup, "square miles", CodeA);

    const Group radiusGroup = NewGroup("CIRCLE RADIUS:", 3, GroupSlot::Third);
    AddText(radiusGroup, "Distance:", CodeA);
    // The radius field has no range, so its validator spans every double and also reads grouped
    // thousands.
    AddField(radiusGroup, wxTE_CENTRE,
             DecimalValidator(3, &radius), WidthDistance, CodeA);
    AddText(radiusGroup, "km", CodeA);
    AddSpacer(radiusGroup);
    AddResultField(radiusGroup, &radiusMilesText, WidthDistance, CodeA);
    AddText(radiusGroup, "miles", CodeA);

    pointBox1 = centre.box;
    northRadio1 = centre.north;
    southRadio1 = centre.south;
    eastRadio1 = centre.east;
    westRadio1 = centre.west;

    LayoutForm(heading, pointBox1, areaGroup.sizer, radiusGroup.sizer, FormShape::ThirdBesideFirst);
}

void CoveragePanel::SetRadius(GivenNumber givenRadius)
{
    // Keeping the given number lets UsedRadius return the exact distance while the field still
    // shows the rounded one.
    givenRadius_ = givenRadius;
    radius = givenRadius.shown;
}

void CoveragePanel::Calculate()
{
    // The typed radius must reach `radius` before solving; SolveCoverage gets the shown `radius`,
    // not UsedRadius.
    TransferDataFromWindow();
    ReadPoints();
    const CoverageSolution s = SolveCoverage(radius);
    area = s.area;
    radiusMilesText = s.radiusMilesText;
    areaText = s.areaText;
    areaSqMilesText = s.areaSqMilesText;
    // Without this step the new area and mile texts would stay in the members and never appear in
    // the result fields.
    TransferDataToWindow();
}
