/*
 * Turns Esc and F1 in a dialog's char hook into queued commands, which run after the key handler
 * returns.
 */
#include "pages/DialogKeys.h"

#include <wx/dialog.h>

void HandleDialogKey(wxDialog& dialog, wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_ESCAPE:
        dialog.GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_BUTTON, wxID_CANCEL));
        break;
    case WXK_F1:
        // A dialog without a parent does nothing on F1, and the key does not go on.
        if (wxWindow* parent = dialog.GetParent())
            parent->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, wxID_HELP_CONTEXT));
        break;
    default:
        event.Skip();
    }
}
