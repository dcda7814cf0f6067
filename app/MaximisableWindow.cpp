#include "app/MaximisableWindow.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

void AllowMaximise(wxTopLevelWindow& window, bool allow)
{
    GtkWidget* widget = window.GetHandle();
    gtk_window_set_resizable(GTK_WINDOW(widget), allow);
    // The new size hints now, not at GTK's next layout: a request to maximise
    // that reaches the window manager before them is refused.
    gtk_container_check_resize(GTK_CONTAINER(widget));
    GdkWindow* native = gtk_widget_get_window(widget);
    if (!native)
        return;
    // The functions the toolkit gave the window for its style, and with them resizing.
    int functions = GDK_FUNC_MOVE;
    if (window.HasFlag(wxCLOSE_BOX))
        functions |= GDK_FUNC_CLOSE;
    if (window.HasFlag(wxMINIMIZE_BOX))
        functions |= GDK_FUNC_MINIMIZE;
    if (allow || window.HasFlag(wxRESIZE_BORDER))
        functions |= GDK_FUNC_RESIZE;
    if (allow || window.HasFlag(wxMAXIMIZE_BOX))
        functions |= GDK_FUNC_MAXIMIZE;
    gdk_window_set_functions(native, static_cast<GdkWMFunction>(functions));
}
