// Where the next line of a PDF document goes: the page in progress, its size
// and margins, and the vertical position, with a new page when a block does
// not fit above the bottom margin. All lengths in points.
#pragma once

#include <cairo.h>

class PdfPageCursor
{
public:
    // cr draws on a cairo PDF surface; the first page gets the given size.
    PdfPageCursor(cairo_t* cr, cairo_surface_t* surface, double width, double height);

    // Ends the page in progress (if any) and starts one of the given size at the top margin.
    void StartPage(double width, double height);
    // The top of a block of the given height: on this page when it fits, else
    // at the top of a new page; the cursor moves below the block.
    double Reserve(double height);
    // The same for a block asked for at a given top (points from the page's
    // top edge) that may come down to bottomMargin above the page's bottom
    // edge; the cursor moves below the block when it was above it.
    double PlaceAt(double top, double height, double bottomMargin);
    // The height left above the bottom margin, starting the first page when
    // none has been started.
    double RoomLeft();
    // The height between the margins of a whole page of the current size.
    double PageRoom() const { return height_ - top_ - bottom_; }
    bool AtPageTop() const { return y_ <= top_ + 1e-6; }
    // The top of a block placed at the cursor, whatever room is left; the
    // cursor moves below it.
    double Advance(double height);
    // Starts a new page of the current size.
    void NextPage() { StartPage(width_, height_); }

    void SetMargins(double left, double top, double right, double bottom);
    cairo_t* Cairo() const { return cr_; }
    double Left() const { return left_; }
    double ContentWidth() const { return width_ - left_ - right_; }
    double Y() const { return y_; }
    // Whether any page has been started.
    bool Started() const { return started_; }
    // Number of the page in progress, from 1; 0 before the first.
    int Page() const { return page_; }

private:
    cairo_t* cr_;
    cairo_surface_t* surface_;
    double width_;
    double height_;
    double left_ = 0;
    double top_ = 0;
    double right_ = 0;
    double bottom_ = 0;
    double y_ = 0;
    bool started_ = false;
    int page_ = 0;
};
