// One page of the help book in a modal window of its own. A help frame
// opened while a modal dialog runs gets no input under GTK, so help asked for
// from inside a dialog is shown here, where it can be read and scrolled.
#pragma once

#include <wx/dialog.h>

class wxHtmlWindow;

class HelpPageDialog : public wxDialog
{
public:
    // page: the page's address as the help book gives it (book#zip:page.html).
    HelpPageDialog(wxWindow* parent, const wxString& title, const wxString& page);

    wxHtmlWindow* html = nullptr;
};
