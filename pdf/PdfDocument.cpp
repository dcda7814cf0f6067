/*
 * Builds a PDF in memory. A cairo PDF surface streams its bytes into bytes_, a pango context lays
 * text out on the surface's cairo context, and a page cursor tracks margins, the current height
 * and page breaks. Mark-up is parsed, split into blocks and fully laid out before anything is
 * drawn. Pictures become cairo image surfaces once per name and are reused. Finish closes the
 * surface, after which drawing calls return early, and adds the display mode to the bytes;
 * SaveAsFile writes them out.
 */
#include "pdf/PdfDocument.h"

#include "fileio/TextFileWriter.h"
#include "pdf/PdfBlocks.h"
#include "pdf/PdfMarkup.h"
#include "pdf/PdfPangoContext.h"
#include "pdf/PdfParagraph.h"
#include "pdf/PdfTable.h"

#include <cairo-pdf.h>
#include <wx/log.h>

#include <cstdint>
#include <new>
#include <variant>
#include <vector>

namespace {

// 72 points and 25.4 mm to the inch give about 2.835 points per millimetre.
constexpr double PointsPerMm = 72.0 / 25.4;
// Text moves to a new page this far above the bottom edge.
constexpr double BottomMargin = 20 * PointsPerMm;

// Any unit but pt, cm and in, an unknown one included, counts as millimetres.
double PointsPerUnit(const wxString& unit)
{
    if (unit == "pt")
        return 1;
    if (unit == "cm")
        return 10 * PointsPerMm;
    if (unit == "in")
        return 72;
    return PointsPerMm;
}

// Portrait width and height of a paper in points.
void PaperSize(wxPaperSize paper, wxPrintOrientation orientation, double& width, double& height)
{
    // Sizes are in millimetres. Any paper not listed, A4 among them, gets 210 by 297 mm.
    switch (paper) {
    case wxPAPER_A3: width = 297; height = 420; break;
    case wxPAPER_A5: width = 148; height = 210; break;
    case wxPAPER_LETTER: width = 215.9; height = 279.4; break;
    case wxPAPER_LEGAL: width = 215.9; height = 355.6; break;
    default: width = 210; height = 297; break;
    }
    width *= PointsPerMm;
    height *= PointsPerMm;
    // Landscape swaps the sides, so A4 landscape is about 841.9 points wide and 595.3 high.
    if (orientation == wxLANDSCAPE)
        std::swap(width, height);
}

// Cairo's write callback appends each chunk to the std::string given as closure. An allocation
// failure goes back to cairo as a status instead of an exception thrown through the C library.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
}

// The picture as a cairo surface: RGB, with its alpha channel when it has one.
cairo_surface_t* ImageSurface(const wxImage& image)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const bool alpha = image.HasAlpha();
    cairo_surface_t* surface =
        cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    // A surface in error is returned as is, for the caller to test and destroy.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return surface;
    // Direct pixel access is bracketed by a flush before it and cairo_surface_mark_dirty after it.
    cairo_surface_flush(surface);
    unsigned char* rows = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alphas = alpha ? image.GetAlpha() : nullptr;
    for (int y = 0; y < height; ++y) {
        // Rows start stride bytes apart, which may be more than four bytes per pixel. Each pixel
        // is one 32-bit word, with alpha in the top byte.
        auto* pixel = reinterpret_cast<std::uint32_t*>(rows + y * stride);
        for (int x = 0; x < width; ++x, rgb += 3) {
            // Without an alpha channel every pixel is opaque, and premultiplying by 255 leaves
            // each colour unchanged.
            const std::uint32_t a = alphas ? *alphas++ : 255;
            // Cairo wants the colour premultiplied by alpha.
            const auto premultiply = [a](unsigned char c) { return (c * a + 127) / 255; };
            pixel[x] = a << 24 | premultiply(rgb[0]) << 16 | premultiply(rgb[1]) << 8 |
                       premultiply(rgb[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Draws the picture onto a new image surface of the same format and size. The SOURCE operator
// copies the pixels, alpha included, rather than blending them onto the blank copy.
cairo_surface_t* CopySurface(cairo_surface_t* image)
{
    cairo_surface_t* copy = cairo_surface_create_similar_image(
        image, cairo_image_surface_get_format(image), cairo_image_surface_get_width(image),
        cairo_image_surface_get_height(image));
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
}

} // namespace

PdfDocument::PdfDocument(wxPrintOrientation orientation, const wxString& unit, wxPaperSize paper)
    : unit_(PointsPerUnit(unit))
{
    double width, height;
    PaperSize(paper, orientation, width, height);
    // The surface writes into the member bytes_ through AppendBytes, and the destructor body
    // destroys the surface before bytes_ goes.
    surface_ = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes_, width, height);
    cr_ = cairo_create(surface_);
    context_ = NewPdfPangoContext(cr_);
    cursor_ = std::make_unique<PdfPageCursor>(cr_, surface_, width, height);
    // Until SetMargins: 1 cm all round.
    cursor_->SetMargins(10 * PointsPerMm, 10 * PointsPerMm, 10 * PointsPerMm, BottomMargin);
}

PdfDocument::~PdfDocument()
{
    // Each stored picture holds one reference of its own, taken when Image converted it.
    for (auto& entry : images_)
        cairo_surface_destroy(entry.second.surface);
    g_object_unref(context_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void PdfDocument::SetMargins(double left, double top, double right)
{
    if (right < 0)
        right = left;
    // Lengths are converted to points here, while the bottom margin stays at 20 mm whatever the
    // unit.
    cursor_->SetMargins(left * unit_, top * unit_, right * unit_, BottomMargin);
}

void PdfDocument::SetDisplayMode(PdfZoom zoom, PdfLayout layout)
{
    zoom_ = zoom;
    layout_ = layout;
}

void PdfDocument::AddPage(wxPrintOrientation orientation, wxPaperSize paper)
{
    // After Finish the cairo context is gone, so a new page is ignored.
    if (finished_)
        return;
    double width, height;
    PaperSize(paper, orientation, width, height);
    cursor_->StartPage(width, height);
}

void PdfDocument::SetMetadata(int key, const wxString& text)
{
    cairo_pdf_surface_set_metadata(surface_, static_cast<cairo_pdf_metadata_t>(key), text.utf8_str());
}

void PdfDocument::SetTitle(const wxString& text) { SetMetadata(CAIRO_PDF_METADATA_TITLE, text); }
void PdfDocument::SetSubject(const wxString& text) { SetMetadata(CAIRO_PDF_METADATA_SUBJECT, text); }
void PdfDocument::SetAuthor(const wxString& text) { SetMetadata(CAIRO_PDF_METADATA_AUTHOR, text); }
void PdfDocument::SetCreator(const wxString& text) { SetMetadata(CAIRO_PDF_METADATA_CREATOR, text); }

void PdfDocument::SetFont(const wxString& family, const wxString& style, double size)
{
    font_.family = PdfFontFamily(family);
    // The style is matched regardless of case and position, so "bi" and "IB" both give bold
    // italic.
    font_.bold = style.Upper().Contains("B");
    font_.italic = style.Upper().Contains("I");
    // A size of zero or less keeps the current size.
    if (size > 0)
        font_.size = size;
}

void PdfDocument::SetLineHeight(double height)
{
    // Zero or less clears the fixed line height. Otherwise, with mm as the unit, 5 becomes about
    // 14.17 points.
    lineHeight_ = height > 0 ? height * unit_ : 0;
}

bool PdfDocument::WriteXml(const wxString& markup, wxString& error)
{
    if (finished_) {
        error = "the document is finished";
        return false;
    }
    MarkupNode root;
    std::vector<PdfBlock> blocks;
    // A parse or split failure returns before anything is drawn, leaving the page as it was.
    if (!ParseMarkup(markup, root, error) || !SplitBlocks(root, true, blocks, error))
        return false;
    // Everything is built before anything is drawn, so a bad table drops the whole block.
    std::vector<std::variant<PdfParagraph, PdfTable>> laid;
    // Reserving keeps the vector from moving built paragraphs and tables as it grows.
    laid.reserve(blocks.size());
    for (const PdfBlock& block : blocks) {
        if (!block.table) {
            laid.emplace_back(std::in_place_type<PdfParagraph>, context_, block.inlineNodes, font_,
                              block.align, lineHeight_);
            continue;
        }
        PdfTable& table = std::get<PdfTable>(
            laid.emplace_back(std::in_place_type<PdfTable>, context_, font_, lineHeight_, unit_));
        if (!table.Build(*block.table, error))
            return false;
    }
    for (auto& item : laid) {
        if (auto* table = std::get_if<PdfTable>(&item)) {
            // The width is taken when the block is drawn, so each block follows the margins and
            // paper of the page it starts on.
            table->Layout(cursor_->ContentWidth());
            table->Draw(*cursor_);
            continue;
        }
        PdfParagraph& paragraph = std::get<PdfParagraph>(item);
        paragraph.SetWidth(cursor_->ContentWidth());
        for (size_t line = 0; line < paragraph.LineCount(); ++line)
            paragraph.DrawLine(cr_, line, cursor_->Left(), cursor_->Reserve(paragraph.LinePitch(line)));
    }
    return true;
}

double PdfDocument::GetX() const
{
    // Positions are kept in points and returned in the document's unit.
    return cursor_->Left() / unit_;
}

double PdfDocument::GetY() const
{
    return cursor_->Y() / unit_;
}

bool PdfDocument::Image(const wxString& name, const wxImage& image, double x, double y,
                        double width, double height)
{
    if (finished_)
        return false;
    // A picture is converted once per name. Later calls with that name ignore image and draw the
    // stored surface.
    auto known = images_.find(name);
    if (known == images_.end()) {
        if (!image.IsOk())
            return false;
        cairo_surface_t* surface = ImageSurface(image);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return false;
        }
        known = images_.emplace(name, Picture{surface, 0}).first;
    }
    cairo_surface_t* picture = known->second.surface;
    const double pixelsWide = cairo_image_surface_get_width(picture);
    const double pixelsHigh = cairo_image_surface_get_height(picture);
    double w = width * unit_;
    double h = height * unit_;
    // With one side missing, the other follows the proportions: 200 by 100 pixels at a width of 50
    // give a height of 25.
    if (w <= 0 && h <= 0) {
        // One pixel to the point, as at 72 dpi.
        w = pixelsWide;
        h = pixelsHigh;
    } else if (w <= 0) {
        w = h * pixelsWide / pixelsHigh;
    } else if (h <= 0) {
        h = w * pixelsHigh / pixelsWide;
    }
    // The cursor gives the top, in points, at which the picture goes, moving to a new page when h
    // would run off the paper.
    const double top = cursor_->PlaceAt(y * unit_, h, 0);
    // cairo 1.16 names a picture drawn twice on one page twice in the page's
    // resources (a duplicate key): the second use on a page draws a copy.
    cairo_surface_t* source = known->second.lastPage == cursor_->Page()
                                  ? CopySurface(picture)
                                  : cairo_surface_reference(picture);
    // This is set after the choice above, so only the second and later uses on one page draw a
    // copy.
    known->second.lastPage = cursor_->Page();
    cairo_save(cr_);
    cairo_translate(cr_, x * unit_, top);
    // The scale maps the picture's pixels onto w by h points, and cairo_restore undoes it and the
    // translation.
    cairo_scale(cr_, w / pixelsWide, h / pixelsHigh);
    cairo_set_source_surface(cr_, source, 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
    // This drops the reference taken for this drawing. The surface kept in images_ lives until the
    // destructor.
    cairo_surface_destroy(source);
    return true;
}

bool PdfDocument::Finish()
{
    // Only the first call does the work, and later calls return its result.
    if (finished_)
        return finishedOk_;
    finished_ = true;
    // The context is destroyed first so that nothing more can draw. Finishing the surface sends
    // the rest of the PDF through AppendBytes.
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    // An empty stream counts as a failure even when cairo reports success.
    finishedOk_ = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && !bytes_.empty();
    // The display mode is a viewer's hint: a file without it is still whole.
    if (finishedOk_ && !AddOpenAction(bytes_, zoom_, layout_))
        wxLogDebug("PDF display mode not added");
    return finishedOk_;
}

bool PdfDocument::SaveAsFile(const wxString& path)
{
    // Finish runs even for an empty path, so no drawing takes place after this call either way.
    if (!Finish() || path.empty())
        return false;
    // The caller reports a failure in the program's own words.
    TextFileWriter file(path, FailureReport::ByCaller);
    file.Write(bytes_.data(), bytes_.size());
    return file.Finish();
}
