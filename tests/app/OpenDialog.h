// Reaching the modal dialog that a main-window command opens: the steps run
// inside its modal loop; a safety timer closes anything left open.
#pragma once

#include "tests/support/Patience.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <functional>
#include <memory>

// The topmost modal dialog of this type, or null.
template <class Dialog>
Dialog* OpenDialog()
{
    Dialog* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsModal())
            found = dialog;
    return found;
}

// Runs `step` once the command's dialog is open; the command itself is then
// run by the caller. A dialog still open after PatienceSeconds is cancelled with a failure.
class WhenDialogOpens
{
public:
    explicit WhenDialogOpens(std::function<void()> step)
    {
        wxTheApp->CallAfter(std::move(step));
        safety_.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
                {
                    ADD_FAILURE() << "dialog left open: " << dialog->GetTitle().utf8_str().data();
                    dialog->EndModal(wxID_CANCEL);
                }
        });
        safety_.Start(PatienceSeconds * 1000);
    }

private:
    wxTimer safety_;
};
