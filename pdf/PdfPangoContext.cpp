#include "pdf/PdfPangoContext.h"

#include <pango/pangocairo.h>

PangoContext* NewPdfPangoContext(cairo_t* cr)
{
    PangoContext* context = pango_cairo_create_context(cr);
    pango_cairo_context_set_resolution(context, 72);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // At 72 dpi a pixel is a whole point: rounded positions would shift each glyph.
    pango_context_set_round_glyph_positions(context, FALSE);
    return context;
}
