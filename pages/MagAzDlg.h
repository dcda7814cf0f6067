// The modal dialog that lists, for both points of the current calculation,
// the position in degrees, minutes and seconds, the local magnetic variation
// and the true and magnetic azimuth there (forward at point 1, reverse at
// point 2). Read-only: it computes the two declinations itself.
#pragma once

#include <wx/dialog.h>

class wxStaticBoxSizer;
class wxStaticText;

class MagAzDlg : public wxDialog
{
public:
    MagAzDlg(wxWindow* parent, wxWindowID id, const wxString& title);

    virtual void OnInitDialog(wxInitDialogEvent& event);
    void OnCharHook(wxKeyEvent& event);

    // Inputs, written by the caller before ShowModal.
    double lat1 = 0, lon1 = 0;  // point 1, degrees north and east
    double lat2 = 0, lon2 = 0;  // point 2
    double forwardAzimuth = 0;  // true, at point 1, degrees (3 decimals)
    double reverseAzimuth = 0;  // true, at point 2, degrees (3 decimals)
    wxString name1, name2;
    bool rhumbLine = false;     // the azimuths are rhumb-line bearings

    // What the fields show; element 0 is point 1, element 1 point 2.
    int latDeg[2] = {0, 0}, latMin[2] = {0, 0};
    double latSec[2] = {0, 0};
    int lonDeg[2] = {0, 0}, lonMin[2] = {0, 0};
    double lonSec[2] = {0, 0};
    wxString latHemisphere1, latHemisphere2, lonHemisphere1, lonHemisphere2;
    wxString forwardTrueText, forwardMagneticText, reverseTrueText, reverseMagneticText;
    wxString declination1Text, declination2Text;
    wxString modelText;
    double declination1 = 0, declination2 = 0;  // degrees, east positive

    wxStaticText *latHemisphereLabel1 = nullptr, *lonHemisphereLabel1 = nullptr;
    wxStaticText *latHemisphereLabel2 = nullptr, *lonHemisphereLabel2 = nullptr;
    wxStaticText* modelLabel = nullptr;
    wxStaticBoxSizer *pointGroup1 = nullptr, *pointGroup2 = nullptr;

private:
    wxStaticBoxSizer* NewPointGroup(int point);

    wxDECLARE_EVENT_TABLE();
};
