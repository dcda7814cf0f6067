// The two file dialogs through which the user picks every file. folder and
// path are in and out, ext is out only (the chosen extension in lower case).
// A cancelled dialog, an empty choice and, for output, a file that cannot be
// written all give wxID_CANCEL.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

// In both, folder comes back as the chosen file's folder, which is not the
// folder the dialog shows when a name is typed with a folder.
int SelectInputFile(wxWindow* parent, const wxString& wildcard, wxString& folder, wxString& path,
                    wxString& ext, const wxString& title);
// A name saved without an extension gets the chosen filter's (see
// WithFilterExtension); when that names a file that exists, the user is asked
// before it is replaced, as the dialog asked only about the name typed.
int SelectOutputFile(wxWindow* parent, const wxString& wildcard, wxString& folder, wxString& path,
                     wxString& ext, const wxString& title);

// path with the extension of filter number filterIndex of the wildcard when
// its name has none: GTK's save dialog adds none. The filter's first pattern
// gives it ("*.maplist.txt": ".maplist.txt"); a pattern without a fixed
// extension ("*") adds nothing. Only letters and digits after the name's last
// point make an extension, so "GreatCircle_(33.7300S151.2500E)" has none.
wxString WithFilterExtension(const wxString& path, const wxString& wildcard, int filterIndex);

// The wildcard as the GTK file chooser takes it: "*" for all files and no
// empty filter pairs at the end ("...|*.*||" becomes "...|*").
wxString DialogWildcard(const wxString& wildcard);
