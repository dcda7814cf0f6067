#include "app/MyLogGui.h"

#include "pages/ProgramIcon.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/msgout.h>
#include <wx/stockitem.h>

#include <optional>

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

// While the toolkit's log dialog is open: the box it opens for an activated
// row shows the message as a box of ours without Copy would. The dialog's
// own lines are cut short by the toolkit, and its Copy and Save take the
// messages as they were logged.
class RowBoxCut : public wxModalDialogHook
{
public:
    RowBoxCut() { Register(); }
    ~RowBoxCut() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (!logDialog_)
            logDialog_ = dialog; // the first shown is the log dialog itself
        else if (auto* box = dynamic_cast<wxMessageDialog*>(dialog); box && box->GetParent() == logDialog_)
            box->SetMessage(ShownText(box->GetMessage(), false));
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    wxDialog* logDialog_ = nullptr;
};

} // namespace

void MyLogGui::Flush()
{
    if (wxTheApp) {
        // Several messages go to the toolkit's log dialog.
        std::optional<RowBoxCut> rowBoxCut;
        if (m_aMessages.size() > 1)
            rowBoxCut.emplace();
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
