#include "app/HelpController.h"

#include <wx/html/helpfrm.h>
#include <wx/listbox.h>

namespace {

// The lists of the index and search pages are first laid out shorter than
// GTK's vertical scroll bar, which GTK reports ("gtk_box_gadget_distribute:
// assertion 'size >= 0' failed in GtkScrollbar"): each is given room for its
// scroll bars before the window is shown.
void GiveListsRoom(wxWindow* parent)
{
    const wxSize room(100, 100);
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* list = dynamic_cast<wxListBox*>(child)) {
            wxSize size = list->GetSize();
            size.IncTo(room);
            list->SetMinSize(room);
            list->SetSize(size);
        }
        GiveListsRoom(child);
    }
}

} // namespace

wxHtmlHelpFrame* HelpController::CreateHelpFrame(wxHtmlHelpData* data)
{
    wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
    GiveListsRoom(frame);
    frame->Bind(wxEVT_CHAR_HOOK, [frame](wxKeyEvent& event) {
        const bool close = (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) ||
                           (event.GetKeyCode() == 'W' && event.GetModifiers() == wxMOD_CONTROL);
        if (close)
            frame->Close();
        else
            event.Skip();
    });
    return frame;
}
