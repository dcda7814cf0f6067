#include "app/MyLogGui.h"

#include "pages/ProgramIcon.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/msgdlg.h>
#include <wx/msgout.h>
#include <wx/stockitem.h>

namespace {

// The message as a box shows it: whole, or cut after ShownLines lines
// with a line that says how long it is; `copied` when the box's Copy
// button copies it whole. GTK breaks a line only between words: a word of
// more than ShownWidth characters (a long number) gets zero-width spaces
// to break at, else the box grows wider than the screen.
wxString ShownText(const wxString& message, bool copied)
{
    const wxUniChar breakHere(0x200B);
    wxString shown;
    size_t lines = 1, width = 0, word = 0;
    for (const wxUniChar c : message) {
        if (c == '\n') {
            ++lines;
            width = word = 0;
        } else {
            if (++width > MyLogGui::ShownWidth) {
                ++lines;
                width = 1;
            }
            if (c == ' ' || c == '\t')
                word = 0;
            else if (++word > MyLogGui::ShownWidth) {
                shown += breakHere;
                word = 1;
            }
        }
        if (lines > MyLogGui::ShownLines) {
            const wxString told = copied ? "[The message is cut here: it has %zu characters. "
                                           "Copy puts all of them on the clipboard.]"
                                         : "[The message is cut here: it has %zu characters.]";
            return shown + wxString::FromUTF8("\u2026\n\n") + wxString::Format(told, message.length());
        }
        shown += c;
    }
    return shown;
}

} // namespace

void MyLogGui::Flush()
{
    if (wxTheApp) {
        // Several messages go to the toolkit's log dialog, each as a box
        // without Copy would show it.
        if (m_aMessages.size() > 1)
            for (wxString& message : m_aMessages)
                message = ShownText(message, false);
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
        wxMessageDialog box(parent, ShownText(message, false), title, style | wxOK);
        box.SetIcons(ProgramIcon());
        box.ShowModal();
        return;
    }
    // The box's OK button copies; its Cancel button, labelled OK, is the default,
    // so Enter and Escape only close the box.
    wxMessageDialog box(parent, ShownText(message, true), title, style | wxOK | wxCANCEL | wxCANCEL_DEFAULT);
    box.SetIcons(ProgramIcon());
    box.SetOKCancelLabels(wxGetStockLabel(wxID_COPY), wxGetStockLabel(wxID_OK));
    if (box.ShowModal() != wxID_OK)
        return;
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(message));
        wxTheClipboard->Close();
    }
}
