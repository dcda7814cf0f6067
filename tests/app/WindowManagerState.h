// A window's state as the window manager keeps it on the X server
// (_NET_WM_STATE, read by xprop), not as the toolkit remembers it: e.g.
// "_NET_WM_STATE(ATOM) = _NET_WM_STATE_MAXIMIZED_VERT, _NET_WM_STATE_MAXIMIZED_HORZ".
#pragma once

#include <wx/string.h>

class wxTopLevelWindow;

wxString WindowManagerState(wxTopLevelWindow& window);
