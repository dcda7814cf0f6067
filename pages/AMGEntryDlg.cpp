/*
 * Builds and drives the dialog in which a grid position (zone, easting, northing and a datum
 * choice) is typed and converted to latitude and longitude. OnInitDialog reads okMode before the
 * dialog shows and picks one of two modes: a single OK button that commits, or two point buttons.
 * Either path goes through ConvertGridEntry, which reads the fields through their validators,
 * converts with CWorld and sets lat and lon; result then records which point the position is for.
 * A point button queues an OK command, so the dialog closes the same way OK closes it. A failed
 * read or conversion is logged and leaves the dialog open.
 */
#include "pages/AMGEntryDlg.h"

#include "pages/BoldCaptions.h"
#include "pages/DecimalValidator.h"
#include "pages/DialogKeys.h"
#include "pages/ProgramIcon.h"

#include <wx/button.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>

#include <algorithm>
#include <cmath>
#include <limits>

const wxWindowID AMGEntryDlg::ID_SETPOINT1 = wxNewId();
const wxWindowID AMGEntryDlg::ID_SETPOINT2 = wxNewId();

wxBEGIN_EVENT_TABLE(AMGEntryDlg, wxDialog)
    EVT_BUTTON(wxID_OK, AMGEntryDlg::OnOK)
    EVT_BUTTON(AMGEntryDlg::ID_SETPOINT1, AMGEntryDlg::OnP1Button)
    EVT_BUTTON(AMGEntryDlg::ID_SETPOINT2, AMGEntryDlg::OnP2Button)
    EVT_INIT_DIALOG(AMGEntryDlg::OnInitDialog)
    EVT_CHAR_HOOK(AMGEntryDlg::OnCharHook)
wxEND_EVENT_TABLE()

namespace {

// ConvertGridEntry accepts zones from 1 up to this number.
constexpr int GridZones = 60;

wxStaticText* NewLabel(wxWindow* parent, const wxString& text)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                                   "staticText");
    // A negative width turns wrapping off, so the label stays on one line.
    label->Wrap(-1);
    return label;
}

wxTextCtrl* NewField(wxWindow* parent, int minWidth, const wxValidator& validator)
{
    auto* field = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 0, validator, "text");
    // GTK draws a frame and padding around the text: the room is for the text.
    field->SetMinSize(wxSize(field->GetSizeFromTextSize(minWidth).x, -1));
    return field;
}

} // namespace

AMGEntryDlg::AMGEntryDlg(wxWindow* parent, wxWindowID id, const wxString& title)
{
    Create(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog");
    // The dialog passes its commands on to its parent unblocked.
    SetExtraStyle(0);

    // Minimum text widths are the measured widths of three or eight digits, but never below 30 or
    // 60 pixels, so a small font still leaves room for a zone or a metre value.
    const int zoneWidth = std::max(GetTextExtent("888").GetWidth(), 30);
    const int metreWidth = std::max(GetTextExtent("88888888").GetWidth(), 60);

    mainSizer = new wxBoxSizer(wxVERTICAL);

    auto* gridBox = new wxStaticBoxSizer(
        new wxStaticBox(this, wxID_ANY, "Australian Map Grid Coordinates:", wxDefaultPosition,
                        wxDefaultSize, 0, "groupBox"),
        wxVERTICAL);
    wxStaticBox* gridParent = gridBox->GetStaticBox();
    auto* grid = new wxFlexGridSizer(0, 3, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);

    zoneLabel = NewLabel(gridParent, "Zone:");
    grid->Add(zoneLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Each validator is bound to its member; nothing is read from the fields until
    // TransferGridFields runs the validators.
    zoneField = NewField(gridParent, zoneWidth, wxIntegerValidator<int>(&zone));
    grid->Add(zoneField, 0, wxALL, 5);
    // The zone has no unit, so an empty stretch spacer fills the third column and the next row's
    // label starts in the first column.
    grid->Add(0, 0, 1, wxEXPAND, 5);

    eastingLabel = NewLabel(gridParent, "Easting:");
    grid->Add(eastingLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    eastingField = NewField(gridParent, metreWidth, DecimalValidator(1, &easting));
    grid->Add(eastingField, 0, wxALL, 5);
    eastingUnit = NewLabel(gridParent, "m.");
    grid->Add(eastingUnit, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5);

    northingLabel = NewLabel(gridParent, "Northing:");
    grid->Add(northingLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    northingField = NewField(gridParent, metreWidth, DecimalValidator(1, &northing));
    grid->Add(northingField, 0, wxALL, 5);
    northingUnit = NewLabel(gridParent, "m.");
    grid->Add(northingUnit, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 5);

    gridBox->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL, 5);
    mainSizer->Add(gridBox, 1, wxEXPAND | wxALL, 10);

    auto* datumBox = new wxStaticBoxSizer(
        new wxStaticBox(this, wxID_ANY, "Datum Standard:", wxDefaultPosition, wxDefaultSize, 0,
                        "groupBox"),
        wxVERTICAL);
    wxStaticBox* datumParent = datumBox->GetStaticBox();
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP on the first button makes all three radio buttons one exclusive group.
    amg66Radio = new wxRadioButton(datumParent, wxID_ANY, "AMG66", wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP, wxDefaultValidator, "radioButton");
    amg84Radio = new wxRadioButton(datumParent, wxID_ANY, "AMG84", wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "radioButton");
    mga94Radio = new wxRadioButton(datumParent, wxID_ANY, "MGA94", wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "radioButton");
    for (wxRadioButton* radio : {amg66Radio, amg84Radio, mga94Radio})
        radios->Add(radio, 0, wxALL, 5);
    datumBox->Add(radios, 0, wxALL, 5);
    mainSizer->Add(datumBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    auto* pointButtons = new wxBoxSizer(wxHORIZONTAL);
    auto* leftColumn = new wxBoxSizer(wxVERTICAL);
    setPoint1Button = new wxButton(this, ID_SETPOINT1, "Set Point 1", wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "button");
    leftColumn->Add(setPoint1Button, 0, wxALL, 5);
    pointButtons->Add(leftColumn, 0, wxEXPAND | wxBOTTOM, 5);
    auto* rightColumn = new wxBoxSizer(wxVERTICAL);
    setPoint2Button = new wxButton(this, ID_SETPOINT2, "Set Point 2", wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "button");
    rightColumn->Add(setPoint2Button, 0, wxALIGN_RIGHT | wxALL, 5);
    // The right column takes the spare width (proportion 1) and aligns its button right, so the
    // two point buttons sit at opposite edges.
    pointButtons->Add(rightColumn, 1, wxEXPAND | wxBOTTOM, 5);
    mainSizer->Add(pointButtons, 0, wxEXPAND | wxALL, 5);

    buttonSizer = new wxStdDialogButtonSizer();
    okButton = new wxButton(this, wxID_OK);
    cancelButton = new wxButton(this, wxID_CANCEL);
    buttonSizer->AddButton(okButton);
    buttonSizer->AddButton(cancelButton);
    buttonSizer->Realize();
    mainSizer->Add(buttonSizer, 0, wxEXPAND | wxALL, 5);

    // Captions are made bold before the sizes are computed below, so the layout is measured in the
    // fonts that are shown.
    BoldCaptions({gridParent, datumParent});
    SetSizer(mainSizer);
    Layout();
    mainSizer->Fit(this);
    Centre(wxBOTH);
    SetIcons(ProgramIcon());
}

void AMGEntryDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // okMode must be set before the dialog is initialised: this hides and disables whichever
    // buttons the mode does not use.
    setPoint1Button->Enable(!okMode);
    setPoint1Button->Show(!okMode);
    setPoint2Button->Enable(!okMode);
    setPoint2Button->Show(!okMode);
    okButton->Enable(okMode);
    okButton->Show(okMode);
    // The GTK default button, which Enter presses; SetDefaultItem alone is not.
    (okMode ? okButton : setPoint1Button)->SetDefault();

    // The datum starts at MGA94 each time the dialog is initialised, whatever was chosen the last
    // time.
    datum = DatumMGA94;
    mga94Radio->SetValue(true);

    // Fitted again because the hidden buttons no longer take room.
    mainSizer->Fit(this);
    event.Skip();
}

void AMGEntryDlg::OnOK(wxCommandEvent& event)
{
    // In point-button mode the command comes from a point button that has
    // already converted.
    if (!okMode)
    {
        event.Skip();
        return;
    }
    // On a failed conversion this returns without Skip, so the default OK handling never sees the
    // click and the dialog stays open for correction.
    if (!ConvertGridEntry())
        return;
    // OK always means point 1.
    result = 1;
    event.Skip();
}

void AMGEntryDlg::OnP1Button(wxCommandEvent& event)
{
    // Skip lets the button's command go on to the parent as well, since the dialog does not block
    // commands.
    event.Skip();
    ChoosePoint(1);
}

void AMGEntryDlg::OnP2Button(wxCommandEvent& event)
{
    event.Skip();
    ChoosePoint(2);
}

void AMGEntryDlg::ChoosePoint(int point)
{
    if (!ConvertGridEntry())
        return;
    result = point;
    // The OK event is queued, so it is handled after this handler returns; OnOK, in point-button
    // mode, skips it and the default OK handling closes the dialog.
    GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_BUTTON, wxID_OK));
}

void AMGEntryDlg::OnCharHook(wxKeyEvent& event)
{
    HandleDialogKey(*this, event);
}

bool AMGEntryDlg::TransferGridFields()
{
    const struct
    {
        wxTextCtrl* field;
        const char* name;
    } fields[] = {{zoneField, "Zone"}, {eastingField, "Easting"}, {northingField, "Northing"}};
    for (const auto& f : fields)
        if (!f.field->GetValidator()->TransferFromWindow())
        {
            // Only the first unreadable field is reported. Later fields are not read, so the
            // members of earlier fields may already hold new values.
            wxLogMessage("Please enter a number for the %s.\n", f.name);
            f.field->SetFocus();
            return false;
        }
    return true;
}

bool AMGEntryDlg::ConvertGridEntry()
{
    if (!TransferGridFields())
        return false;
    // The first checked AMG radio wins; when neither AMG button is checked the datum is MGA94.
    datum = amg66Radio->GetValue() ? DatumAMG66 : amg84Radio->GetValue() ? DatumAMG84 : DatumMGA94;

    // Example: zone 61, or an easting of -5, fails this test and is reported with no conversion
    // tried.
    const bool onGrid = zone >= 1 && zone <= GridZones && easting >= 0 && northing >= 0;
    if (onGrid)
    {
        // AmgToLatLon gives the position on the chosen datum; for an AMG datum, AgdToGda then
        // shifts it to GDA94, reading and writing lat and lon in place.
        CWorld::AmgToLatLon(zone, easting, northing, lat, lon, datum);
        if (datum != DatumMGA94)
            CWorld::AgdToGda(lat, lon, lat, lon, datum);
    }
    // The comparisons are false for a coordinate that is not a number.
    if (!onGrid || !(std::fabs(lat) <= 90 && std::fabs(lon) <= 360))
    {
        // result is left unchanged here.
        wxLogMessage("Invalid AMG Coordinates.\n");
        return false;
    }
    return true;
}
