// Real mouse and keyboard input for GUI tests: wxUIActionSimulator sends it
// through the X server (XTest under Xvfb), so GTK delivers it in its own
// order (focus, selection and events) exactly as for a user. Works without a
// window manager once the window is raised and a control holds the focus.
#pragma once

#include "tests/support/Patience.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>

namespace RealInput {

// Lets the X server and GTK deliver what was sent: a short pause, then every
// pending event.
inline void Pass(int milliseconds = 100)
{
    wxStopWatch watch;
    do {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
    } while (watch.Time() < milliseconds);
}

// Waits until `done` holds, at most `seconds`; true when it did. A loaded
// machine only makes the wait longer.
inline bool WaitFor(const std::function<bool()>& done, int seconds = PatienceSeconds)
{
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > seconds * 1000)
            return false;
        Pass(20);
    }
    return true;
}

// Brings the window to the front and gives it the keyboard.
inline void Activate(wxTopLevelWindow& window)
{
    window.Raise();
    window.SetFocus();
    Pass();
}

// Gives a window the keyboard through GTK's own call, as a click on it would:
// the toolkit's SetFocus reaches no native dialog (a file dialog, a message
// box), which has no widget of the toolkit's own.
inline void Present(wxWindow& window)
{
    if (window.GetHandle())
        gtk_window_present(GTK_WINDOW(window.GetHandle()));
    Pass(300);
}

// A left click (or another button) at a point in the window's client pixels.
inline void Click(wxWindow& window, wxPoint client, int button = wxMOUSE_BTN_LEFT)
{
    wxUIActionSimulator sim;
    sim.MouseMove(window.ClientToScreen(client));
    Pass(50);
    sim.MouseClick(button);
    Pass();
}

// Puts the caret into the field with a click and selects its text, so what
// is typed next replaces it.
inline void SelectField(wxTextCtrl& field)
{
    Click(field, wxPoint(field.GetClientSize().x / 2, field.GetClientSize().y / 2));
    WaitFor([&] { return wxWindow::FindFocus() == &field; });
    field.SelectAll();
    Pass(50);
}

// Keystrokes, one per character.
inline void Type(const char* text)
{
    wxUIActionSimulator sim;
    sim.Text(text);
    Pass();
}

inline void Key(int keyCode, int modifiers = wxMOD_NONE)
{
    wxUIActionSimulator sim;
    sim.Char(keyCode, modifiers);
    Pass();
}

} // namespace RealInput
