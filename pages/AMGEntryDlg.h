// The modal dialog in which a position is typed as Australian Map Grid
// coordinates (zone, easting, northing on AMG66, AMG84 or MGA94) and set as
// point 1 or point 2. The result is on GDA94.
#pragma once

#include "geodesy/World.h"

#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;
class wxStdDialogButtonSizer;
class wxTextCtrl;

class AMGEntryDlg : public wxDialog
{
public:
    static const wxWindowID ID_SETPOINT1, ID_SETPOINT2;

    AMGEntryDlg(wxWindow* parent, wxWindowID id, const wxString& title);

    virtual void OnInitDialog(wxInitDialogEvent& event);
    virtual void OnOK(wxCommandEvent& event);

    // Reads the fields and converts them to lat, lon on GDA94. False, with the
    // reason logged, when a field is not a number or the coordinates are no
    // grid position (zone outside 1-60, a negative easting or northing, or a
    // result beyond |lat| 90 or |lon| 360).
    bool ConvertGridEntry();

    bool okMode = false;  // true: OK sets point 1; false: "Set Point 1" and "Set Point 2"
    int result = 0;       // the point the position is for: 1 or 2; 0 none
    double lat = 0;       // degrees north, GDA94
    double lon = 0;       // degrees east, GDA94
    CWorld world;
    int zone = 0;
    double easting = 0;   // m
    double northing = 0;  // m
    int datum = DatumMGA94;

    wxStaticText *zoneLabel = nullptr, *eastingLabel = nullptr, *northingLabel = nullptr;
    wxStaticText *eastingUnit = nullptr, *northingUnit = nullptr;
    wxTextCtrl *zoneField = nullptr, *eastingField = nullptr, *northingField = nullptr;
    wxRadioButton *amg66Radio = nullptr, *amg84Radio = nullptr, *mga94Radio = nullptr;
    wxButton *setPoint1Button = nullptr, *setPoint2Button = nullptr;
    wxStdDialogButtonSizer* buttonSizer = nullptr;
    wxButton *okButton = nullptr, *cancelButton = nullptr;
    wxBoxSizer* mainSizer = nullptr;

private:
    void OnP1Button(wxCommandEvent& event);
    void OnP2Button(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    // Converts and, for a valid position, closes the dialog for this point.
    void ChoosePoint(int point);
    // Each field into its member, in the order zone, easting, northing; the
    // first that cannot be read is named in the log.
    bool TransferGridFields();

    wxDECLARE_EVENT_TABLE();
};
