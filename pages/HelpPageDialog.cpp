/*
 * Builds a resizable modal window with one help page in an HTML view above a single Close button.
 * The window starts sized to the view's 640 by 480 DIP.
 */
#include "pages/HelpPageDialog.h"

#include "pages/ProgramIcon.h"

#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>

HelpPageDialog::HelpPageDialog(wxWindow* parent, const wxString& title, const wxString& page)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    html = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(640, 480)));
    html->LoadPage(page);
    sizer->Add(html, 1, wxEXPAND | wxALL, 5);
    sizer->Add(CreateStdDialogButtonSizer(wxCLOSE), 0, wxEXPAND | wxALL, 5);
    // Escape and the Close button both end the dialog with wxID_CLOSE, so either way the caller
    // gets the same return code.
    SetEscapeId(wxID_CLOSE);
    SetAffirmativeId(wxID_CLOSE);
    SetSizerAndFit(sizer);
    Centre(wxBOTH);
    SetIcons(ProgramIcon());
}
