// The end of every report: flush and close checked, one message on failure.
#pragma once

#include "mapdata/TextFileWriter.h"
#include "reports/CalculationValues.h"

// True when every byte reached the disk; otherwise logs ReportWriteErrorMessage.
bool FinishReport(TextFileWriter& out, const wxString& path);

// The same for an HTML or PDF report writer, whose Close() says whether the
// document reached the disk.
template <class Writer>
bool FinishReport(Writer& writer, const wxString& path)
{
    if (writer.Close())
        return true;
    ReportWriteErrorMessage(path);
    return false;
}
