/*
 * Shared report helpers: the title chosen by page, the printed name of a point, and the two error
 * messages, both logged through wxLogError.
 */
#include "reports/CalculationValues.h"

#include <wx/log.h>

wxString ReportTitle(int page)
{
    return page == 3 ? "CIRCULAR COVERAGE AREA CALCULATIONS" : "GREAT CIRCLE DISTANCE CALCULATIONS";
}

wxString ReportPointName(const wxString& name, int point)
{
    // An unnamed point 2 prints as "POINT 2".
    return name.empty() ? wxString::Format("POINT %d", point) : name;
}

void ReportWriteErrorMessage(const wxString& path)
{
    wxLogError("Error writing to batch report file:\n%s\n", path);
}

void ReportMarkupErrorMessage(const wxString& path, const wxString& error)
{
    wxLogError("Error - report not written, part of it could not be laid out (%s):\n%s\n", error, path);
}
