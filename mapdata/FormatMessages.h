// Messages of the map format readers beyond the common file messages.
#pragma once

#include <wx/string.h>

// A file that was read to its end but held no point: "No map data found in
// file:" with the path on the next line, at error level.
void NoMapDataMessage(const wxString& path);
