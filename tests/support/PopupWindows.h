// Popup windows shown on the display: GTK's menus, including a text field's
// own context menu, which the toolkit does not know of. Tests wait for one to
// open before they answer it.
#pragma once

// Override-redirect windows mapped on the screen of $DISPLAY; -1 when it
// cannot be opened.
int MappedPopupWindows();
