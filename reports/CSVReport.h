// The calculation report as comma-separated values: UTF-8 with a byte-order
// mark, a header of quoted texts, then the page's group, head and data rows.
#pragma once

#include "reports/CalculationValues.h"

// False, after its own message, when the file could not be opened or was not
// written whole; nothing is written for a page outside 0..3.
bool WriteCSVReport(const wxString& path, const CalculationValues& values);
