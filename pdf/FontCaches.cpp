#include "pdf/FontCaches.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <atomic>

void ReleaseFontCaches()
{
    // The type is made with the first font map: without it no text was
    // drawn, and asking for the default map would make one.
    if (g_type_from_name("PangoCairoFcFontMap") == 0)
        return;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    std::atomic<bool> gone{false};
    g_object_weak_ref(
        G_OBJECT(map), [](gpointer data, GObject*) { static_cast<std::atomic<bool>*>(data)->store(true); }, &gone);
    pango_cairo_font_map_set_default(nullptr);
    // Pango sorts fonts on threads of its own, each holding the map until
    // it is done: its fonts, and cairo's faces for them, go with the map.
    for (int waited = 0; !gone && waited < 10000; ++waited)
        g_usleep(1000);
    if (!gone)
        return; // still held: the check reports what it holds
    cairo_debug_reset_static_data();
    FcFini();
}
