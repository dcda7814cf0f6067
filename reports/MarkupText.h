// Free text made safe inside report mark-up (HTML, and the PDF writer's
// mark-up): TAB and line ends as spaces, "&" as "&amp;" (an "&amp;" already
// there is kept), "<" as "&lt;", ">" as "&gt;" and '"' as "&quot;", so no
// text can open or close a tag, end an attribute value or split a row's cells.
#pragma once

#include <wx/string.h>

wxString MarkupText(const wxString& text);
