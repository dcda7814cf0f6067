// The main window's help commands: the help book at a topic number, from the
// Help menu or from F1 in the window or in one of its dialogs.
#include "pages/HelpPageDialog.h"
#include "app/MainApp.h"
#include "app/MainFrame.h"

#include <wx/html/helpctrl.h>
#include <wx/log.h>

namespace {

// Topic numbers of the help book: 0 its contents, 1-12 its context sections.
constexpr int LastHelpTopic = 12;

// The modal dialog that is running, if any.
wxDialog* OpenModalDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

} // namespace

void MainFrame::ShowHelpTopic(int topic)
{
    wxHtmlHelpController* help = wxGetApp().HelpBook();
    if (!help)
        return;
    if (wxDialog* dialog = OpenModalDialog())
    {
        HelpPageDialog page(dialog, wxGetApp().appName + " Help",
                            help->GetHelpData()->FindPageById(topic));
        page.ShowModal();
    }
    else if (topic == 0)
        help->DisplayContents();
    else
        help->DisplaySection(topic);
}

void MainFrame::OnHelp(wxCommandEvent&)
{
    ShowHelpTopic(1);
}

void MainFrame::OnLicence(wxCommandEvent&)
{
    ShowHelpTopic(2);
}

void MainFrame::OnHelpContext(wxCommandEvent&)
{
    if (static_cast<unsigned>(helpTopic) > LastHelpTopic)
    {
        wxLogError("Unknown Help Topic %i.", helpTopic);
        return;
    }
    ShowHelpTopic(helpTopic);
}
