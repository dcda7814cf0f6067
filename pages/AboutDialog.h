// The About box: the program's name, version, build, maker, copyright and the
// data credits over a blue picture. Shown once at start-up as a splash screen
// that closes itself after one second, and by the Help menu's About command.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

class wxImagePanel;
class wxStaticText;
class wxButton;

class AboutDialog : public wxDialog
{
public:
    // buildSuffix ends the build line; note is shown below the pictures only when not empty.
    AboutDialog(wxWindow* parent, wxString appName, wxString versionTitle, wxString copyright,
                wxString buildSuffix, wxString note);
    ~AboutDialog() override;

    bool splash = false; // set before ShowModal: no OK button, closes itself after 1 s
    wxString buildLine;  // "  Build: Linux-unicode-x64" and the build suffix
    wxString versionTitle;
    wxString copyright;
    wxString note;
    wxTimer* timer = nullptr; // the splash timer; null once it has fired

    wxImagePanel* imagePanel = nullptr;
    wxStaticText* titleText = nullptr;
    wxStaticText* buildText = nullptr;
    wxStaticText* copyrightText = nullptr;
    wxButton* okButton = nullptr;

    static const wxWindowID ID_TIMER;
    static const int SplashMilliseconds = 1000;

private:
    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxDECLARE_EVENT_TABLE();
};
