/*
 * Opens an X connection of its own on each call, counts the root window's direct children that are
 * both override-redirect and viewable, then closes the connection again.
 */
#include "tests/support/PopupWindows.h"

#include <X11/Xlib.h>

int MappedPopupWindows()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    // A window manager reparents top-level windows, never override-redirect ones:
    // popups stay children of the root.
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    int popups = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            // IsViewable also needs every ancestor mapped; a child whose attributes cannot be read
            // is not counted.
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.override_redirect &&
                attributes.map_state == IsViewable)
                ++popups;
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return popups;
}
