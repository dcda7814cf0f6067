// Free text made fit for a CSV field, for HTML or PDF mark-up, for a file
// name, and colours written as text.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

// "r,g,b" in decimal, alpha left out.
wxString ColourToString(const wxColour& colour);

// One CSV field, always quoted: quotes doubled, "\r\n" made "\n".
wxString CSVQuote(const wxString& text);

// Every bare '&' as "&amp;"; an "&amp;" already there stays as it is.
wxString EscapeAmpersand(const wxString& text);

// Printable ASCII usable in a file name: other characters become '_', the
// characters no file system takes become '-', spaces '_'; at most 200 characters.
wxString MakeValidFileName(const wxString& text);
