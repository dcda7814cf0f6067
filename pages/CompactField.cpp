#include "pages/CompactField.h"

#include <gtk/gtk.h>

namespace {

// Themes give an entry a minimum height of about 34 pixels and 8 pixels of
// padding at each side; here the text sets the height, with a little room.
const char CompactEntryCss[] = "entry { min-height: 0px; padding: 3px 4px; }";

// One provider for the life of the program, shared by every field; null
// when GTK refuses the style.
GtkStyleProvider* CompactStyle()
{
    static GtkStyleProvider* const provider = []() -> GtkStyleProvider* {
        GtkCssProvider* css = gtk_css_provider_new();
        if (gtk_css_provider_load_from_data(css, CompactEntryCss, -1, nullptr))
            return GTK_STYLE_PROVIDER(css);
        g_object_unref(css);
        return nullptr;
    }();
    return provider;
}

} // namespace

CompactField::CompactField(wxWindow* parent, long style, const wxValidator& validator)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style, validator, "text")
{
    // A single-line wxTextCtrl's handle is its GtkEntry. The application's
    // priority: above the theme, below the user's own CSS.
    if (GtkStyleProvider* provider = CompactStyle(); provider && GetHandle())
        gtk_style_context_add_provider(gtk_widget_get_style_context(GetHandle()), provider,
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

wxSize CompactField::DoGetBestSize() const
{
    wxSize best = wxTextCtrl::DoGetBestSize();
    if (!CompactStyle() || !m_widget)
        return best;
    // GTK's height never lets the entry be allocated below its minimum,
    // which GTK would warn of.
    int minimum = 0, natural = 0;
    gtk_widget_get_preferred_height(m_widget, &minimum, &natural);
    if (natural > 0)
        best.y = natural;
    return best;
}
