// A window without a resize border that may still be maximised. An X window
// manager maximises only a window whose size it may change: GTK gives a
// fixed-size window equal minimum and maximum sizes, and the toolkit tells the
// window manager that it may not resize it. Allowed, the window keeps its
// decorations (no resize handles, no maximise button) but the window manager
// may give it the whole work area.
#pragma once

class wxTopLevelWindow;

void AllowMaximise(wxTopLevelWindow& window, bool allow);
