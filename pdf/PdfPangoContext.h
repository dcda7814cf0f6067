// The pango context every text of a PDF document is laid out in.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

// A new context for cr (the caller unrefs it): 72 dpi, so that a font size
// in points is a length on the page, with unhinted metrics and unrounded
// glyph positions, so that text measures the same whatever it is drawn on.
PangoContext* NewPdfPangoContext(cairo_t* cr);
