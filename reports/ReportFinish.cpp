/*
 * Each overload finishes its writer and, on failure, logs one message naming the path; only the
 * PDF overload picks a mark-up message instead, when the writer recorded one.
 */
#include "reports/ReportFinish.h"

#include "reports/CalculationValues.h"

#include <wx/log.h>

bool FinishReport(TextFileWriter& out, const wxString& path)
{
    bool ok;
    {
        // The report's own wording replaces the writer's general one.
        wxLogNull quiet;
        ok = out.Finish();
    }
    if (!ok)
        ReportWriteErrorMessage(path);
    return ok;
}

bool FinishReport(HTMLReportFile& writer, const wxString& path)
{
    if (writer.Close())
        return true;
    ReportWriteErrorMessage(path);
    return false;
}

bool FinishReport(PDFReportFile& writer, const wxString& path)
{
    if (writer.Close())
        return true;
    // An empty markupError means a plain write failure.
    if (writer.markupError.empty())
        ReportWriteErrorMessage(path);
    else
        ReportMarkupErrorMessage(path, writer.markupError);
    return false;
}
