// The end of every report: flush and close checked, one message on failure.
#pragma once

#include "fileio/TextFileWriter.h"
#include "reports/HTMLReportFile.h"
#include "reports/PDFReportFile.h"

// True when every byte reached the disk; otherwise logs ReportWriteErrorMessage.
bool FinishReport(TextFileWriter& out, const wxString& path);
bool FinishReport(HTMLReportFile& writer, const wxString& path);
// The same, and false with ReportMarkupErrorMessage when the document dropped mark-up.
bool FinishReport(PDFReportFile& writer, const wxString& path);
