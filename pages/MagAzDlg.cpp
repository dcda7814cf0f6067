/*
 * Builds a read-only dialog with two point groups side by side. Each group shows a position in
 * degrees, minutes and seconds with its hemisphere, the local magnetic variation, and the true and
 * magnetic azimuth there. The caller fills the input members before ShowModal. OnInitDialog then
 * turns them into shown values, computes both declinations, pushes them into the validator-bound
 * fields and refits the dialog. The hemisphere words, the model line and the group captions have
 * no validators, so they are set by hand after the transfer.
 */
#include "pages/MagAzDlg.h"

#include "geodesy/MagneticDeclination.h"
#include "geodesy/NumberFormat.h"
#include "geodesy/World.h"
#include "pages/BoldCaptions.h"
#include "pages/DecimalValidator.h"
#include "pages/DialogKeys.h"
#include "pages/PageTexts.h"
#include "pages/ProgramIcon.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>
#include <wx/valtext.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(MagAzDlg, wxDialog)
    EVT_INIT_DIALOG(MagAzDlg::OnInitDialog)
    EVT_CHAR_HOOK(MagAzDlg::OnCharHook)
wxEND_EVENT_TABLE()

namespace {

// A grid with no fixed row count; no row or column is made growable, so every cell keeps its
// natural size.
wxFlexGridSizer* NewGrid(int columns)
{
    auto* grid = new wxFlexGridSizer(0, columns, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    return grid;
}

wxStaticText* NewLabel(wxWindow* parent, const wxString& text)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text);
    // Width -1 turns wrapping off, so each label stays on one line.
    label->Wrap(-1);
    return label;
}

// A read-only field with room for sample in the dialog's font (or minWidth).
wxTextCtrl* NewField(wxWindow* parent, const wxWindow* dialog, const wxString& sample,
                     int minWidth, const wxValidator& validator)
{
    auto* field = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                 wxDefaultSize, wxTE_READONLY, validator);
    // GTK draws a frame and padding around the text: the room is for the text.
    const int textWidth = std::max(dialog->GetTextExtent(sample).GetWidth(), minWidth);
    // Only the width is set, and -1 keeps the default height; minWidth is in pixels and wins when
    // the sample text measures narrower.
    field->SetMinSize(wxSize(field->GetSizeFromTextSize(textWidth).x, -1));
    return field;
}

// Three decimals in seven characters: 319.703 stays "319.703", 5.5 becomes "  5.500", and a
// declination of -12.345 shows as "-12.345".
wxString Azimuth(double degrees)
{
    return FormatFixed(degrees, 3, 7);
}

} // namespace

MagAzDlg::MagAzDlg(wxWindow* parent, wxWindowID id, const wxString& title)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    SetExtraStyle(0);

    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    // Two columns: the point groups fill the first row, and the model line and the OK button fill
    // the second, under point 1 and point 2.
    auto* grid = NewGrid(2);
    pointGroup1 = NewPointGroup(0);
    grid->Add(pointGroup1, 1, wxEXPAND | wxALL, 10);
    pointGroup2 = NewPointGroup(1);
    grid->Add(pointGroup2, 1, wxEXPAND | wxALL, 10);

    auto* modelBox = new wxBoxSizer(wxVERTICAL);
    // This text only sizes the dialog until OnInitDialog puts in the model name and year and
    // refits.
    modelLabel = NewLabel(this, "Based on Magnetic Model: WMM2015, Epoch: 2016");
    modelBox->Add(modelLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    grid->Add(modelBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, wxEmptyString));
    buttons->Realize();
    grid->Add(buttons, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    dialogSizer->Add(grid, 1, wxEXPAND, 5);

    BoldCaptions({pointGroup1->GetStaticBox(), pointGroup2->GetStaticBox()});
    SetSizer(dialogSizer);
    Layout();
    dialogSizer->Fit(this);
    Centre(wxBOTH);
    SetIcons(ProgramIcon());
}

wxStaticBoxSizer* MagAzDlg::NewPointGroup(int point)
{
    // point is 0 or 1; it indexes the two-element position arrays and picks which hemisphere
    // labels and texts this group binds.
    const bool first = point == 0;
    auto* group = new wxStaticBoxSizer(
        new wxStaticBox(this, wxID_ANY, first ? "POINT 1:" : "POINT 2:"), wxVERTICAL);
    wxStaticBox* box = group->GetStaticBox();

    const int sideFlags = wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT;
    // Eight columns, one coordinate per row: label, degree field, "deg.", minute field, "min.",
    // second field, "sec.", and the hemisphere label.
    auto* position = NewGrid(8);
    const struct
    {
        const char* label;
        int* deg;
        int* min;
        double* sec;
        wxStaticText** hemisphere;
        const char* initial;
    } rows[] = {
        {"Latitude:", &latDeg[point], &latMin[point], &latSec[point],
         first ? &latHemisphereLabel1 : &latHemisphereLabel2, "North"},
        {"Longitude:", &lonDeg[point], &lonMin[point], &lonSec[point],
         first ? &lonHemisphereLabel1 : &lonHemisphereLabel2, "East"},
    };
    // The controls are children of the group's static box, and each field's validator is bound to
    // this point's element of the arrays that OnInitDialog fills.
    for (const auto& row : rows)
    {
        position->Add(NewLabel(box, row.label), 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, 5);
        position->Add(NewField(box, this, "888.", 35, wxIntegerValidator<int>(row.deg)), 0, wxALL, 5);
        position->Add(NewLabel(box, "deg."), 0, sideFlags, 5);
        position->Add(NewField(box, this, "888.", 35, wxIntegerValidator<int>(row.min)), 0, wxALL, 5);
        position->Add(NewLabel(box, "min."), 0, sideFlags, 5);
        position->Add(NewField(box, this, "88.888.", 25,
                               DecimalValidator(3, row.sec)),
                      0, wxALL, 5);
        position->Add(NewLabel(box, "sec."), 0, sideFlags, 5);
        *row.hemisphere = NewLabel(box, row.initial);
        // The label's pointer is kept because a static text has no validator; OnInitDialog sets
        // its text directly.
        position->Add(*row.hemisphere, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    group->Add(position, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* azimuths = NewGrid(3);
    const wxString end = first ? "Forward" : "Reverse";
    const struct
    {
        wxString label;
        wxString* text;
    } lines[] = {
        {"Local Magnetic Variation:", first ? &declination1Text : &declination2Text},
        {end + " Azimuth (True):", first ? &forwardTrueText : &reverseTrueText},
        {end + " Azimuth (Magnetic):", first ? &forwardMagneticText : &reverseMagneticText},
    };
    for (const auto& line : lines)
    {
        azimuths->Add(NewLabel(box, line.label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        azimuths->Add(NewField(box, this, "888.888.", 50, wxTextValidator(wxFILTER_NONE, line.text)),
                      0, wxTOP | wxBOTTOM | wxRIGHT, 5);
        azimuths->Add(NewLabel(box, "deg."), 0, sideFlags, 5);
        // A blank row parts the variation from the azimuths.
        if (line.text == lines[0].text)
        {
            // Three spacers fill exactly one row of the three-column grid. The test above compares
            // text pointers, so it holds only for the variation line.
            azimuths->Add(0, 0, 1, wxEXPAND | wxALL, 5);
            azimuths->Add(0, 0, 1, wxEXPAND, 5);
            azimuths->Add(0, 0, 1, wxEXPAND, 5);
        }
    }
    group->Add(azimuths, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    return group;
}

void MagAzDlg::OnInitDialog(wxInitDialogEvent& event)
{
    const double coordinates[2][2] = {{lat1, lon1}, {lat2, lon2}};
    wxString* hemispheres[2][2] = {{&latHemisphere1, &lonHemisphere1},
                                   {&latHemisphere2, &lonHemisphere2}};
    for (int point = 0; point < 2; ++point)
    {
        bool positive = true;
        // The sign comes back in positive, which picks the hemisphere word; degrees, minutes and
        // seconds land in the arrays the fields are bound to.
        CWorld::DegreesToDms(coordinates[point][0], 3, latDeg[point], latMin[point],
                             latSec[point], positive);
        *hemispheres[point][0] = positive ? "North" : "South";
        CWorld::DegreesToDms(coordinates[point][1], 3, lonDeg[point], lonMin[point],
                             lonSec[point], positive);
        *hemispheres[point][1] = positive ? "East" : "West";
    }

    forwardTrueText = Azimuth(forwardAzimuth);
    reverseTrueText = Azimuth(reverseAzimuth);

    const CMagneticDeclination model;
    // Both declinations use the current year, whatever year the calling page holds.
    const double year = CMagneticDeclination::CurrentYear();
    CMagneticDeclination::E0000(1, nullptr, 0, lat1, lon1, year, &declination1, nullptr, nullptr,
                                nullptr);
    CMagneticDeclination::E0000(1, nullptr, 0, lat2, lon2, year, &declination2, nullptr, nullptr,
                                nullptr);
    // Each azimuth is corrected with the declination where it is taken: forward at point 1,
    // reverse at point 2.
    forwardMagneticText = Azimuth(ShownMagneticAzimuth(forwardAzimuth, declination1, 3));
    reverseMagneticText = Azimuth(ShownMagneticAzimuth(reverseAzimuth, declination2, 3));
    declination1Text = Azimuth(declination1);
    declination2Text = Azimuth(declination2);
    modelText = "Based on Magnetic Model: " + CMagneticDeclination::GetModelName() +
                ",  Epoch: " + FormatFixed(year, 0, 1);

    // Fills every validator-bound field; the hemisphere and model labels are set by hand just
    // after.
    TransferDataToWindow();
    latHemisphereLabel1->SetLabelText(latHemisphere1);
    lonHemisphereLabel1->SetLabelText(lonHemisphere1);
    latHemisphereLabel2->SetLabelText(latHemisphere2);
    lonHemisphereLabel2->SetLabelText(lonHemisphere2);
    modelLabel->SetLabelText(modelText);

    const struct
    {
        wxStaticBoxSizer* group;
        const wxString& name;
    } groups[] = {{pointGroup1, name1}, {pointGroup2, name2}};
    // Each caption gets the point's name appended; an empty name leaves "POINT 1:" or "POINT 2:"
    // unchanged.
    for (const auto& g : groups)
    {
        wxStaticBox* box = g.group->GetStaticBox();
        // A name is the user's text: an '&' in it is shown, not a mnemonic.
        box->SetLabelText(PointGroupLabel(box->GetLabelText(), g.name));
    }
    if (rhumbLine)
        SetTitle(GetTitle() + " - Rhumb Line Bearing");
    // The model line and the named group labels are longer than the texts
    // the dialog was measured with.
    GetSizer()->Fit(this);
    // Skipping lets the default init handling run after this one.
    event.Skip();
}

void MagAzDlg::OnCharHook(wxKeyEvent& event)
{
    HandleDialogKey(*this, event);
}
