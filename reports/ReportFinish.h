// The end of every text report: flush and close checked, one message on failure.
#pragma once

#include "mapdata/TextFileWriter.h"

// True when every byte reached the disk; otherwise logs ReportWriteErrorMessage.
bool FinishReport(TextFileWriter& out, const wxString& path);
