/*
 * Reports a file without map data to the user through wxLogError.
 */
#include "mapdata/FormatMessages.h"

#include <wx/log.h>

void NoMapDataMessage(const wxString& path)
{
    wxLogError("No map data found in file:\n%s", path);
}
