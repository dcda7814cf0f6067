// Messages of the batch reports.
#pragma once

#include <wx/string.h>

// A report written whole that holds no pair of sites.
void NoSitePairsMessage(const wxString& path);
