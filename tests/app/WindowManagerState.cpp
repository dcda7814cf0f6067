/*
 * Reads the window's _NET_WM_STATE from the X server by running xprop on its X window id, and
 * returns xprop's output lines joined by spaces.
 */
#include "tests/app/WindowManagerState.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/arrstr.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

wxString WindowManagerState(wxTopLevelWindow& window)
{
    const unsigned long id = gdk_x11_window_get_xid(gtk_widget_get_window(window.GetHandle()));
    wxArrayString output, errors;
    wxExecute(wxString::Format("xprop -id %lu _NET_WM_STATE", id), output, errors, wxEXEC_SYNC);
    return wxJoin(output, ' ');
}
