/*
 * Reports through wxLogError that a finished batch report held no pairs.
 */
#include "reports/BatchMessages.h"

#include <wx/log.h>

void NoSitePairsMessage(const wxString& path)
{
    wxLogError("No valid site pairs found in batch report file:\n%s\n", path);
}
