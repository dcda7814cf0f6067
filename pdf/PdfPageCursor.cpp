#include "pdf/PdfPageCursor.h"

#include <cairo-pdf.h>

PdfPageCursor::PdfPageCursor(cairo_t* cr, cairo_surface_t* surface, double width, double height)
    : cr_(cr), surface_(surface), width_(width), height_(height)
{
}

void PdfPageCursor::StartPage(double width, double height)
{
    if (started_)
        cairo_show_page(cr_);
    width_ = width;
    height_ = height;
    // Applies to the page that the next drawing begins.
    cairo_pdf_surface_set_size(surface_, width, height);
    y_ = top_;
    started_ = true;
    ++page_;
}

double PdfPageCursor::Reserve(double height)
{
    return PlaceAt(y_, height, bottom_);
}

double PdfPageCursor::PlaceAt(double top, double height, double bottomMargin)
{
    if (!started_)
        StartPage(width_, height_);
    // A block taller than a whole page starts at the top of one and runs over
    // its end rather than leaving blank pages behind.
    const bool atTop = top <= top_ + 1e-6;
    if (top + height > height_ - bottomMargin && !atTop) {
        StartPage(width_, height_);
        top = top_;
    }
    if (top + height > y_)
        y_ = top + height;
    return top;
}

double PdfPageCursor::RoomLeft()
{
    if (!started_)
        StartPage(width_, height_);
    return height_ - bottom_ - y_;
}

double PdfPageCursor::Advance(double height)
{
    if (!started_)
        StartPage(width_, height_);
    const double top = y_;
    y_ += height;
    return top;
}

void PdfPageCursor::SetMargins(double left, double top, double right, double bottom)
{
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    if (!started_)
        y_ = top;
}
