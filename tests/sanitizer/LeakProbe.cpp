// A program for the test of the leak check (LeakCheckTest.cpp): it writes a
// report's text through the PDF layer, which fills pango's, cairo's and
// fontconfig's caches as every report does, draws a label of its own with
// pango on a cairo PDF page, and on the way loses the block its argument
// names:
//   nothing       none
//   block         one of its own, made in the function that draws the label
//   callback      one made by its own function that pango calls back while it
//                 lays the label out (a shape attribute's copy)
//   pango-string  a string pango made for it
//   cairo-path    the outline of the label's text, copied by cairo for it
// Built with the sanitizers, its leak check at exit says what was lost.
#include "pdf/PdfDocument.h"
#include "pdf/PdfPangoContext.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <string>

namespace {

// Where a block is kept until it is lost; volatile so that the allocation
// stays in the program.
void* volatile Kept = nullptr;

struct ShapeData
{
    char name[48];
};

ShapeData LabelShape{"label"};

__attribute__((noinline)) gpointer CopyShapeData(gconstpointer data)
{
    ShapeData* copy = new ShapeData(*static_cast<const ShapeData*>(data));
    Kept = copy;
    return copy;
}

// Frees nothing: every copy pango made is lost.
void KeepShapeData(gpointer)
{
}

cairo_status_t Discard(void*, const unsigned char*, unsigned int)
{
    return CAIRO_STATUS_SUCCESS;
}

__attribute__((noinline)) void DrawLabel(const std::string& lost)
{
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Discard, nullptr, 595, 842);
    cairo_t* cr = cairo_create(surface);
    PangoContext* context = NewPdfPangoContext(cr);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string("Liberation Sans Bold 12");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "Z\xC3\xBCrich 47.37\xC2\xB0 N, Sydney \xE2\x86\x92 Perth", -1);
    if (lost == "callback") {
        const PangoRectangle box{0, -10 * PANGO_SCALE, 10 * PANGO_SCALE, 12 * PANGO_SCALE};
        PangoAttribute* shape = pango_attr_shape_new_with_data(&box, &box, &LabelShape,
                                                               CopyShapeData, KeepShapeData);
        shape->start_index = 0;
        shape->end_index = 1;
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, shape);
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    cairo_move_to(cr, 72, 72);
    pango_cairo_show_layout(cr, layout);
    if (lost == "block")
        Kept = new char[100];
    else if (lost == "pango-string")
        Kept = pango_font_description_to_string(font);
    else if (lost == "cairo-path") {
        pango_cairo_layout_path(cr, layout);
        Kept = cairo_copy_path(cr);
    }
    Kept = nullptr;
    pango_font_description_free(font);
    g_object_unref(layout);
    g_object_unref(context);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Overwrites the stack below the caller, where a lost block's address may
// still lie from the calls before: the check would take it for a hold.
__attribute__((noinline)) void ClearStack()
{
    volatile char area[64 * 1024];
    for (volatile char& byte : area)
        byte = 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string lost = argc == 2 ? argv[1] : "";
    if (lost != "nothing" && lost != "block" && lost != "callback" && lost != "pango-string"
        && lost != "cairo-path")
        return 2;
    {
        PdfDocument report(wxPORTRAIT, "mm", wxPAPER_A4);
        report.AddPage(wxPORTRAIT, wxPAPER_A4);
        report.SetFont("Helvetica", "", 10);
        wxString error;
        if (!report.WriteXml("<p align=\"center\"><b>Great circle</b> km<sup>2</sup></p>"
                             "<table border=\"1\" cellpadding=\"2\"><tbody><tr><td>From</td>"
                             "<td>Sydney</td></tr><tr><td>To</td><td>Perth</td></tr></tbody></table>",
                             error))
            return 3;
    }
    DrawLabel(lost);
    ClearStack();
    return 0;
}
