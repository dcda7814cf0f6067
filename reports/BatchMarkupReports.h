// The batch report as an HTML page or a PDF document: the report header with
// the input file, then one table row per pair of consecutive sites.
#pragma once

#include "mapdata/MapList.h"

// generator: the application's title; description: the great-circle page's.
// False, after their own message, when the list is empty, the file could not
// be started or was not written whole. A list without pairs gives a complete
// report and a message.
bool WriteBatchHTMLReport(const wxString& path, const MapList& sites, bool ellipsoid,
                          const wxString& generator, const wxString& description);
bool WriteBatchPDFReport(const wxString& path, const MapList& sites, bool ellipsoid,
                         const wxString& generator, const wxString& description);
