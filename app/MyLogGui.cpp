#include "app/MyLogGui.h"

#include "pages/ProgramIcon.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/msgdlg.h>
#include <wx/msgout.h>
#include <wx/stockitem.h>

void MyLogGui::Flush()
{
    if (wxTheApp) {
        wxLogGui::Flush();
        return;
    }
    // wxEntry flushes here after the toolkit failed to start (no display),
    // the application already gone: its reason is said where it can be read.
    wxLog::Flush();
    for (const wxString& message : m_aMessages)
        wxMessageOutputStderr().Output(message);
    Clear();
    m_bHasMessages = false;
}

void MyLogGui::DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info)
{
    wxLogGui::DoLogRecord(level, message, info);
    // The toolkit shows pending messages at its next idle time, and an idle
    // loop has none until an event comes: a message logged away from the
    // user's input (an opener's end, a reply, a timer) would wait for the
    // next mouse move. Messages of other threads wake the loop already.
    if (m_bHasMessages)
        wxWakeUpIdle();
}

void MyLogGui::DoShowSingleLogMessage(const wxString& message, const wxString& title, int style)
{
    wxWindow* parent = wxTheApp->GetTopWindow();
    if (!(style & wxICON_ERROR)) {
        wxMessageDialog box(parent, message, title, style | wxOK);
        box.SetIcons(ProgramIcon());
        box.ShowModal();
        return;
    }
    // The box's OK button copies; its Cancel button, labelled OK, is the default,
    // so Enter and Escape only close the box.
    wxMessageDialog box(parent, message, title, style | wxOK | wxCANCEL | wxCANCEL_DEFAULT);
    box.SetIcons(ProgramIcon());
    box.SetOKCancelLabels(wxGetStockLabel(wxID_COPY), wxGetStockLabel(wxID_OK));
    if (box.ShowModal() != wxID_OK)
        return;
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(message));
        wxTheClipboard->Close();
    }
}
