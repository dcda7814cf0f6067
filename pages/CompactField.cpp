#include "pages/CompactField.h"

#include <dlfcn.h>

namespace {

// Themes give an entry a minimum height of about 34 pixels and 8 pixels of
// padding at each side; here the text sets the height, with a little room.
const char CompactEntryCss[] = "entry { min-height: 0px; padding: 3px 4px; }";

// GTK_STYLE_PROVIDER_PRIORITY_APPLICATION: above the theme, below the user's own CSS.
const unsigned PriorityApplication = 600;

// GTK's own functions, looked up in the toolkit already loaded, as GTK's
// headers are not part of the build. The types stay opaque here.
struct GtkApi
{
    using NewProvider = void* (*)();
    using LoadData = int (*)(void* provider, const char* data, long length, void** error);
    using StyleContext = void* (*)(void* widget);
    using AddProvider = void (*)(void* context, void* provider, unsigned priority);
    using PreferredHeight = void (*)(void* widget, int* minimum, int* natural);

    template <class F>
    static F Find(const char* name)
    {
        return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    }

    NewProvider newProvider = Find<NewProvider>("gtk_css_provider_new");
    LoadData loadData = Find<LoadData>("gtk_css_provider_load_from_data");
    StyleContext styleContext = Find<StyleContext>("gtk_widget_get_style_context");
    AddProvider addProvider = Find<AddProvider>("gtk_style_context_add_provider");
    PreferredHeight preferredHeight = Find<PreferredHeight>("gtk_widget_get_preferred_height");

    // One provider for the life of the program, shared by every field; null
    // when GTK lacks one of the functions.
    void* provider = MakeProvider();

    void* MakeProvider() const
    {
        if (!newProvider || !loadData || !styleContext || !addProvider || !preferredHeight)
            return nullptr;
        void* css = newProvider();
        return css && loadData(css, CompactEntryCss, -1, nullptr) ? css : nullptr;
    }
};

const GtkApi& Gtk()
{
    static const GtkApi gtk;
    return gtk;
}

} // namespace

CompactField::CompactField(wxWindow* parent, long style, const wxValidator& validator)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style, validator, "text")
{
    const GtkApi& gtk = Gtk();
    // A single-line wxTextCtrl's handle is its GtkEntry.
    if (gtk.provider && GetHandle())
        gtk.addProvider(gtk.styleContext(GetHandle()), gtk.provider, PriorityApplication);
}

wxSize CompactField::DoGetBestSize() const
{
    wxSize best = wxTextCtrl::DoGetBestSize();
    const GtkApi& gtk = Gtk();
    if (!gtk.provider || !m_widget)
        return best;
    // GTK's height never lets the entry be allocated below its minimum,
    // which GTK would warn of.
    int minimum = 0, natural = 0;
    gtk.preferredHeight(m_widget, &minimum, &natural);
    if (natural > 0)
        best.y = natural;
    return best;
}
