// The calculation report as an HTML page or a PDF document: the report
// header, a table of group and column heads, and one data row.
#pragma once

#include "reports/CalculationValues.h"

#include <wx/image.h>

// False, after their own message, when the file could not be started or was
// not written whole; nothing is written for a page outside 0..3.
bool WriteHTMLReport(const wxString& path, const CalculationValues& values);
// map: the picture of the map placed below the table, 200 mm wide; none when not ok.
bool WritePDFReport(const wxString& path, const CalculationValues& values, const wxImage& map);
