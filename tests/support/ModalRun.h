// Runs a modal dialog in a test: `whileOpen` is called once the dialog's
// event loop runs (after its init-dialog event); a safety timer ends a
// dialog that is still open after `seconds` with ModalTimedOut and a failure,
// so a headless run never hangs.
#pragma once

#include "tests/support/Patience.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>

constexpr int ModalTimedOut = -2;

inline int RunModal(wxDialog& dialog, std::function<void()> whileOpen, int seconds = PatienceSeconds)
{
    wxTimer safety;
    safety.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ADD_FAILURE() << "dialog \"" << dialog.GetTitle().utf8_str().data() << "\" still open";
        dialog.EndModal(ModalTimedOut);
    });
    safety.StartOnce(seconds * 1000);
    dialog.CallAfter([whileOpen] { whileOpen(); });
    return dialog.ShowModal();
}

// A click on the button with this id, as the toolkit delivers it.
inline void ClickButton(wxWindow& dialog, wxWindowID id)
{
    wxWindow* button = dialog.FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// A key as the dialog's char hook sees it before any control.
inline void PressKey(wxWindow& dialog, int keyCode)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = keyCode;
    key.SetEventObject(&dialog);
    dialog.GetEventHandler()->ProcessEvent(key);
}
