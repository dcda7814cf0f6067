// The map data that "Save Path" writes: the two points (only the centre on
// the coverage page) and the calculated great circle, rhumb line or circle.
#pragma once

#include "mapdata/MapList.h"
#include "reports/CalculationValues.h"

// Fills path with the records of the calculation and returns the path's name
// ("GreatCirclePath", "RhumbLinePath", "CoverageCircle"); empty for a page
// outside 0..3, when only the points are added.
wxString BuildExportPath(const CalculationValues& values, bool coverageMode, MapList& path);

// The comment that heads a path file: the path's name and the generator.
wxString ExportPathComment(const wxString& pathName, const wxString& generator);
