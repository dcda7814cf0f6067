// The batch report as comma-separated values: one row per pair of
// consecutive sites, an empty line where a chain of sites ends.
#pragma once

#include "mapdata/MapList.h"

// generator: the application's title; description: the great-circle page's.
// False, after its own message, when the list is empty, the file could not be
// opened or was not written whole. A list without pairs gives a complete
// report and a message.
bool WriteBatchCSVReport(const wxString& path, const MapList& sites, bool ellipsoid,
                         const wxString& generator, const wxString& description);
