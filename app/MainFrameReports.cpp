// The main window's report command and its three calculation reports.
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/ShellOpen.h"

#include "fileio/FileDialogs.h"
#include "pages/InversePanel.h"
#include "reports/CSVReport.h"
#include "reports/DefaultFileName.h"
#include "reports/MarkupReports.h"
#include "views/DxMaps.h"
#include "views/FlatMap.h"

#include <wx/notebook.h>
#include <wx/utils.h>

void MainFrame::OnSaveReport(wxCommandEvent&)
{
    syncSuppressed = false;
    Recalculate();
    wxString path = ProposedFileName("Report-", MakeDefaultFileName(), ReportFileFilter);
    wxString ext;
    if (SelectOutputFile(this, ReportFileFilter, lastPath, path, ext, "Save Calculation Report As ...") != wxID_OK)
        return;
    wxBusyCursor busy(&wxGetApp().busyCursor);
    const bool written = ext == "htm" ? OutHTMLFile(path) : ext == "pdf" ? OutPDFFile(path) : OutCSVFile(path);
    // A writer that failed has said why; a partial file is not shown.
    if (written)
        OpenWrittenReport(path, ext);
}

void MainFrame::PrepareReport()
{
    currentPage = notebook->GetSelection();
    if (currentPage != PageRhumb)
        return;
    // The great circle beside the rhumb line, for the shared points.
    SyncPages(false);
    inversePanel->TransferDataToWindow();
    inversePanel->Calculate();
}

bool MainFrame::OutCSVFile(const wxString& path)
{
    PrepareReport();
    return WriteCSVReport(path, ReportValues());
}

bool MainFrame::OutHTMLFile(const wxString& path)
{
    PrepareReport();
    return WriteHTMLReport(path, ReportValues());
}

bool MainFrame::OutPDFFile(const wxString& path)
{
    PrepareReport();
    UpdateMaps();
    return WritePDFReport(path, ReportValues(), MapPicture());
}

wxImage MainFrame::MapPicture()
{
    if (mapMode == MapRectangular)
        return flatMap ? flatMap->GetBitmap().ConvertToImage() : wxImage();
    // Drawn straight into memory: no picture file passes through the shared
    // temporary folder, where a fixed name could meet another user's file or link.
    return dxMaps ? dxMaps->renderImage() : wxImage();
}
