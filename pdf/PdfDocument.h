// A PDF document written with cairo and pango: pages of a given paper size,
// document information, paragraphs and tables from a small mark-up (see
// WriteXml) flowing from page to page, and pictures. The whole file is built
// in memory and written by SaveAsFile, which checks every step of the write.
#pragma once

#include "pdf/PdfOpenAction.h"
#include "pdf/PdfPageCursor.h"
#include "pdf/PdfTextStyle.h"

#include <cairo.h>
#include <pango/pango.h>
#include <wx/defs.h>
#include <wx/image.h>
#include <wx/string.h>

#include <map>
#include <memory>
#include <string>

class PdfDocument
{
public:
    // unit: "mm", "cm", "in" or "pt", the unit of every length below.
    PdfDocument(wxPrintOrientation orientation, const wxString& unit, wxPaperSize paper);
    virtual ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // right < 0 means the same as left. Text breaks to a new page 20 mm above
    // the bottom edge.
    void SetMargins(double left, double top, double right = -1);
    void SetDisplayMode(PdfZoom zoom, PdfLayout layout);
    void AddPage(wxPrintOrientation orientation, wxPaperSize paper);

    void SetTitle(const wxString& text);
    void SetSubject(const wxString& text);
    void SetAuthor(const wxString& text);
    void SetCreator(const wxString& text);

    // family: "Helvetica" and "Arial" are drawn in Liberation Sans; style holds
    // "B" for bold and "I" for italic; size in points.
    void SetFont(const wxString& family, const wxString& style, double size);
    // The distance between the baselines of two lines of text, whatever their
    // size; until it is set each line is as high as its text.
    void SetLineHeight(double height);

    // Renders mark-up at the current position: <p align="left|center|right|
    // justify">, <b>, <font size="points" color="name or #rrggbb">, <sup>,
    // <br/>, <table border cellpadding> with <tbody>, <tr>, <td colspan
    // rowspan>, and the entities &amp; &lt; &gt; &quot; &apos;. Mark-up that is
    // not well-formed is dropped whole: false, with error saying why.
    // Virtual so that a test can see the blocks a report hands over.
    virtual bool WriteXml(const wxString& markup, wxString& error);

    // The current position, from the page's top-left corner.
    double GetX() const;
    double GetY() const;

    // Draws image with its top-left corner at (x, y), width by height; a side
    // of 0 follows the picture's proportions. The picture keeps its place down
    // to the paper's bottom edge (the bottom margin is where text breaks); one
    // that would run off the paper goes to the top of a new page. Pictures are kept by name:
    // a name used before draws the first picture again. False for an image
    // that is not valid.
    bool Image(const wxString& name, const wxImage& image, double x, double y, double width,
               double height);

    // Finishes the document (no drawing after it) and writes it to path;
    // false when any part of the file could not be written.
    bool SaveAsFile(const wxString& path);

private:
    bool Finish();
    void SetMetadata(int key, const wxString& text);

    double unit_; // points per user unit
    std::string bytes_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    PangoContext* context_;
    std::unique_ptr<PdfPageCursor> cursor_;
    struct Picture
    {
        cairo_surface_t* surface;
        int lastPage; // the page it was last drawn on
    };
    std::map<wxString, Picture> images_;
    PdfTextStyle font_;
    double lineHeight_ = 0; // points
    PdfZoom zoom_ = PdfZoom::Default;
    PdfLayout layout_ = PdfLayout::Default;
    bool finished_ = false;
    bool finishedOk_ = false;
};
