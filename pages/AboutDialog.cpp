/*
 * Builds the About box over a stretched background picture and runs its splash mode. Every control
 * is a child of an image panel that fills the dialog, so the texts and pictures are drawn on the
 * panel's bitmap; the texts are transparent windows. When splash is set before the dialog is
 * shown, OnInitDialog hides OK and starts a one-shot timer, and OnTimer closes the dialog whether
 * it was shown modally or not. The dialog owns the timer, which is freed either when it fires or
 * in the destructor.
 */
#include "pages/AboutDialog.h"

#include "pages/ProgramIcon.h"
#include "pages/TransparentStaticText.h"
#include "pages/wxImagePanel.h"
#include "resources/Resource.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace {

const char* const MakerLine = "by TARVINE SOFTWARE";
const char* const MakerWebAddress = "www.tarvine.example";
const char* const DataCredits = "Map: NASA Visible Earth.  Cities: GeoNames, geonames.org.";

// One line of the About text in its colour and size over the picture.
TransparentStaticText* AddText(wxWindow* parent, wxSizer* sizer, const wxString& label,
                               const wxColour& colour, int points, wxFontWeight weight,
                               int sizerFlags, int border, long alignment = 0)
{
    // alignment is or-ed into the window style, so a wxALIGN value places the text inside the
    // width the sizer gives it.
    auto* text = new TransparentStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize,
                                           wxTRANSPARENT_WINDOW | alignment, "staticText");
    text->SetForegroundColour(colour);
    // points is the font size in points; the Swiss family is a sans-serif font.
    text->SetFont(wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, weight));
    sizer->Add(text, 0, sizerFlags, border);
    return text;
}

} // namespace

const wxWindowID AboutDialog::ID_TIMER = wxNewId();

wxBEGIN_EVENT_TABLE(AboutDialog, wxDialog)
    EVT_INIT_DIALOG(AboutDialog::OnInitDialog)
    EVT_TIMER(AboutDialog::ID_TIMER, AboutDialog::OnTimer)
wxEND_EVENT_TABLE()

AboutDialog::AboutDialog(wxWindow* parent, wxString appName, wxString versionTitle_,
                         wxString copyright_, wxString buildSuffix, wxString note_)
    : versionTitle(std::move(versionTitle_)), copyright(std::move(copyright_)), note(std::move(note_))
{
    Create(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog");
    // The platform text is fixed; buildSuffix is appended as given.
    buildLine = "  Build: Linux-unicode-x64" + buildSuffix;
    CreateControls();
    SetIcons(ProgramIcon());
    SetTitle("About " + appName + "...");
    // Made after CreateControls; owned by this dialog until OnTimer or the destructor frees it.
    timer = new wxTimer(this, ID_TIMER);
}

AboutDialog::~AboutDialog()
{
    // The pointer is null once the timer has fired, and deleting null does nothing.
    delete timer;
}

void AboutDialog::CreateControls()
{
    auto* dialogSizer = new wxBoxSizer(wxHORIZONTAL);
    // The panel fills the dialog with no border. The controls below are its children, not the
    // dialog's, so they sit on the panel's picture.
    imagePanel = new wxImagePanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "ImagePanel");
    dialogSizer->Add(imagePanel, 1, wxEXPAND | wxALL, 0);

    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    // Two columns: the icon beside the title block, then the logo beside the maker block.
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    panelSizer->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxRIGHT, 10);

    auto* icon = new wxStaticBitmap(imagePanel, wxID_ANY, wxBitmap(GetResourceImage("programiconbmp.png")),
                                    wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    icon->SetMinSize(wxSize(32, 32));
    grid->Add(icon, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 15);

    auto* titleBox = new wxBoxSizer(wxVERTICAL);
    titleText = AddText(imagePanel, titleBox, versionTitle, wxColour(255, 255, 0), 10, wxFONTWEIGHT_BOLD, wxTOP, 5);
    buildText = AddText(imagePanel, titleBox, buildLine, wxColour(200, 200, 0), 6, wxFONTWEIGHT_NORMAL, wxTOP, 4);
    grid->Add(titleBox, 0, wxALL, 10);

    auto* logo = new wxStaticBitmap(imagePanel, wxID_ANY, wxBitmap(GetResourceImage("skymarle.png")),
                                    wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    logo->SetMinSize(wxSize(60, 62));
    grid->Add(logo, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 20);

    const wxColour makerBlue(0, 128, 255);
    auto* makerBox = new wxBoxSizer(wxVERTICAL);
    AddText(imagePanel, makerBox, MakerLine, makerBlue, 8, wxFONTWEIGHT_NORMAL, wxBOTTOM, 5);
    AddText(imagePanel, makerBox, MakerWebAddress, makerBlue, 8, wxFONTWEIGHT_NORMAL, wxBOTTOM, 5);
    copyrightText = AddText(imagePanel, makerBox, copyright, makerBlue, 8, wxFONTWEIGHT_NORMAL, wxBOTTOM, 5);
    // The shipped world picture and city list ask for this credit.
    AddText(imagePanel, makerBox, DataCredits, makerBlue, 8, wxFONTWEIGHT_NORMAL, wxBOTTOM, 0);
    grid->Add(makerBox, 1, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 15);

    // With an empty note no line is added, and the panel holds only the grid and the OK button.
    if (!note.empty())
        AddText(imagePanel, panelSizer, note, makerBlue, 8, wxFONTWEIGHT_NORMAL, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM,
                5, wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL);

    auto* buttons = new wxStdDialogButtonSizer;
    // Because the id is wxID_OK, the dialog's default handling closes the dialog when this button
    // is pressed.
    okButton = new wxButton(imagePanel, wxID_OK, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button");
    buttons->AddButton(okButton);
    buttons->Realize();
    panelSizer->Add(buttons, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

    // With stretching on, the picture is scaled to whatever size the sizer gives the panel.
    imagePanel->SetBitmap(wxBitmap(GetResourceImage("aboutback.png")));
    imagePanel->SetStretch(true);
    imagePanel->SetSizer(panelSizer);
    // The panel is fitted to its content first, then the dialog is fitted to the panel.
    panelSizer->Fit(imagePanel);
    SetSizer(dialogSizer);
    dialogSizer->Fit(this);
}

void AboutDialog::OnInitDialog(wxInitDialogEvent& event)
{
    // splash is read only here, at initialisation, so it must be set before the dialog is shown.
    if (splash) {
        okButton->Hide();
        CentreOnScreen(wxBOTH);
        // A one-shot timer: it fires once, SplashMilliseconds (one second) after the start.
        timer->StartOnce(SplashMilliseconds);
    }
    event.Skip();
}

void AboutDialog::OnTimer(wxTimerEvent& event)
{
    // The timer is freed here and the pointer set to null, so the destructor does not free it a
    // second time.
    timer->Stop();
    delete timer;
    timer = nullptr;
    if (IsModal())
        // After what its first paint queued: the main window's set-up runs
        // under the splash however late a busy machine painted it, as a
        // timer comes before queued calls.
        CallAfter([this] {
            // Checked again because the dialog may have been closed between the queuing and the
            // call.
            if (IsModal())
                EndModal(wxID_OK);
        });
    else {
        // A dialog shown without ShowModal cannot use EndModal, so the return code is set and the
        // dialog is only hidden.
        SetReturnCode(wxID_OK);
        Hide();
    }
    event.Skip();
}
