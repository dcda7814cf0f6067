// The two file dialogs through which the user picks every file. folder and
// path are in and out, ext is out only (the chosen extension in lower case).
// A cancelled dialog, an empty choice and, for output, a file that cannot be
// written all give wxID_CANCEL.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

int SelectInputFile(wxWindow* parent, const wxString& wildcard, wxString& folder, wxString& path,
                    wxString& ext, const wxString& title);
int SelectOutputFile(wxWindow* parent, const wxString& wildcard, wxString& folder, wxString& path,
                     wxString& ext, const wxString& title);

// The wildcard as the GTK file chooser takes it: "*" for all files and no
// empty filter pairs at the end ("...|*.*||" becomes "...|*").
wxString DialogWildcard(const wxString& wildcard);
