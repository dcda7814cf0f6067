// The main window's batch command: a report over a file of sites.
#include "app/MainApp.h"
#include "app/MainFrame.h"
#include "app/ShellOpen.h"

#include "fileio/FileDialogs.h"
#include "fileio/FilePaths.h"
#include "reports/BatchCSVReport.h"
#include "reports/BatchMarkupReports.h"
#include "reports/DefaultFileName.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

constexpr int batchHelpTopic = 12;

} // namespace

void MainFrame::OnBatch(wxCommandEvent& event)
{
    // Set for the dialogs below, so that help opened meanwhile shows the batch section;
    // SetPageHelpTopic restores the page's own topic afterwards.
    helpTopic = batchHelpTopic;
    MapList sites;
    wxString input, ext;
    if (SelectInputFile(this, MapList::MapListOpenFilter, inputPath, input, ext, "Select Batch Input File...") ==
        wxID_OK)
        RunBatch(input, sites);
    // Reached whether or not a file was chosen, so the loaded sites never outlive the command.
    sites.Clear();
    SetPageHelpTopic();
    event.Skip();
}

void MainFrame::RunBatch(const wxString& input, MapList& sites)
{
    bool loaded;
    {
        wxBusyCursor busy(&wxGetApp().busyCursor);
        loaded = sites.LoadData(input);
    }
    if (!loaded)
    {
        wxLogError("Error loading site list from batch file.");
        return;
    }
    // A file can load without error yet give no usable sites.
    if (sites.empty())
    {
        wxLogError("No valid site data found in batch file.");
        return;
    }
    wxString path = ProposedFileName("BatchReport-", StripExtension(wxFileName(input).GetName(), "maplist"),
                                     ReportFileFilter);
    wxString ext;
    if (SelectOutputFile(this, ReportFileFilter, lastPath, path, ext, "Save Batch Report As ...") != wxID_OK)
        return;
    wxBusyCursor busy(&wxGetApp().busyCursor);
    // Any extension other than htm or pdf writes CSV.
    const bool written = ext == "htm"   ? BatchOutHTMLFile(path, sites)
                         : ext == "pdf" ? BatchOutPDFFile(path, sites)
                                        : BatchOutCSVFile(path, sites);
    // On failure the writers have already reported it, so only a whole report is opened.
    if (written)
        OpenWrittenReport(path, ext);
}

bool MainFrame::BatchOutCSVFile(const wxString& path, MapList& sites)
{
    // Batch reports are always headed as the Inverse page and use the current earth model,
    // whatever page is shown.
    return WriteBatchCSVReport(path, sites, ellipsoid, wxGetApp().title, PageDescription[PageInverse]);
}

bool MainFrame::BatchOutHTMLFile(const wxString& path, MapList& sites)
{
    return WriteBatchHTMLReport(path, sites, ellipsoid, wxGetApp().title, PageDescription[PageInverse]);
}

bool MainFrame::BatchOutPDFFile(const wxString& path, MapList& sites)
{
    return WriteBatchPDFReport(path, sites, ellipsoid, wxGetApp().title, PageDescription[PageInverse]);
}
