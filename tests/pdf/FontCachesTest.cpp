// Giving the font caches back while something still holds pango's font map,
// as pango's own font-sorting threads do for a moment: the wait ends, the
// caches are left whole, and the map let go later writes nothing into the
// finished call (the sanitizer build sees any write to its dead stack).
#include "pdf/FontCaches.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

TEST(FontCaches, AMapHeldPastTheWaitIsLeftAndMayGoLater)
{
    PangoFontMap* map = pango_cairo_font_map_get_default();
    g_object_ref(map);
    ReleaseFontCaches(std::chrono::milliseconds(1));
    EXPECT_EQ(G_OBJECT(map)->ref_count, 1u); // only this test's hold is left
    g_object_unref(map);
}
