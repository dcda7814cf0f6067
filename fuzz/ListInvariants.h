// What every map data load must give, checked by the fuzz targets; a broken
// invariant ends the run with its reason on stderr.
#pragma once

#include "mapdata/MapList.h"

#include <cstddef>

// The list read from a file with the given extension. Every record is finite
// with its latitude in range (a circle's radius record aside), and a list
// ends with a break. A refused file leaves no records, except GeoJSON, which
// keeps those read before the fault and may also load without any. Saved as
// point-list text, KML or GeoJSON (one of them, chosen by the size of the
// input), the list loads again; point-list text read from point-list text
// gives the records it was saved from, at the precision the writer keeps;
// and once the writer has put the records in its own order (KML and GeoJSON
// write points before lines), saving and loading gives the same records.
// Saved bytes checked before in the run, which load into the same records,
// are not checked again.
void CheckLoad(MapList& list, bool loaded, const char* extension, size_t inputSize);

// A file name of this process's own for `what` with `extension`, in /dev/shm
// where it exists: every save syncs its file, which on a disk would cost the
// fuzzer most of its executions.
wxString FuzzScratchFile(const char* what, const char* extension);
