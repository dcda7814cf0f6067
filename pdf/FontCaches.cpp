#include "pdf/FontCaches.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

namespace {

// True once nothing holds the map any more.
bool Gone(GWeakRef& map)
{
    gpointer held = g_weak_ref_get(&map);
    if (!held)
        return true;
    g_object_unref(held); // when it was the last hold, the map goes here
    return false;
}

} // namespace

void ReleaseFontCaches(std::chrono::milliseconds patience)
{
    // The type is made with the first font map: without it no text was
    // drawn, and asking for the default map would make one.
    if (g_type_from_name("PangoCairoFcFontMap") == 0)
        return;
    // A weak reference that is cleared on every path: a map let go after the
    // wait must find nothing of this call to write to.
    GWeakRef map;
    g_weak_ref_init(&map, pango_cairo_font_map_get_default());
    pango_cairo_font_map_set_default(nullptr);
    // Pango sorts fonts on threads of its own, each holding the map until
    // it is done: its fonts, and cairo's faces for them, go with the map.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    bool gone;
    while (!(gone = Gone(map)) && std::chrono::steady_clock::now() < deadline)
        g_usleep(1000);
    g_weak_ref_clear(&map);
    if (!gone)
        return; // still held: the check reports what it holds
    cairo_debug_reset_static_data();
    FcFini();
}
