/*
 * Draws into an offscreen 24-bit bitmap through a memory DC, and OnPaint copies that bitmap to the
 * window. SetRange maps world coordinates onto the plot edges. MoveTo, LineTo and DrawText share
 * one current position, kept both in world units and in pixels. ResizeBitmap builds or keeps the
 * bitmap and resets pen, brush, font, range and position. Dots and fills write straight into the
 * cairo image surface behind the context. Saving and copying take the bitmap out of the DC and
 * then restore its state. Most drawing calls do nothing when CanDraw reports false.
 */
#include "views/PlotPanel.h"

#include "fileio/TextEscapes.h"
#include "views/ImageFileWriter.h"
#include "views/PlotTransform.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>

#include <cairo.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(PlotPanel, wxPanel);

wxBEGIN_EVENT_TABLE(PlotPanel, wxPanel)
    EVT_ERASE_BACKGROUND(PlotPanel::OnEraseBackground)
    EVT_PAINT(PlotPanel::OnPaint)
wxEND_EVENT_TABLE()

const wxString PlotPanel::ImageSaveFilter =
    "PNG - Portable Network Graphics|*.png|JPG - JPEG Format|*.jpg|BMP - Windows Bitmap|*.bmp|"
    "TIF - Tagged Image File Format|*.tif|TGA - Truevision Targa|*.tga||";
const wxString PlotPanel::ImageSaveTitle = "Save Image As ...";

namespace {

// The world window's width is 4/3 of its height, the factor held in single
// precision.
constexpr float AspectFactor = 4.0f / 3.0f;

// Markers grow by a pixel on bitmaps wider than this many pixels, less one.
constexpr int LargeBitmapMaxX = 799;

} // namespace

PlotPanel::PlotPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")
{
    // With the paint background style, OnPaint alone covers the window.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ResizeBitmap();
}

PlotPanel::~PlotPanel()
{
    // The bitmap is released from the DC before the members are destroyed.
    if (memoryDC)
        memoryDC->SelectObject(wxNullBitmap);
}

void PlotPanel::ResizeBitmap()
{
    // The old DC lets go of the bitmap before it is dropped or a new bitmap replaces it.
    if (memoryDC)
        memoryDC->SelectObject(wxNullBitmap);
    memoryDC.reset();

    // A window not laid out yet has no size; the bitmap keeps at least one pixel.
    const wxSize client = GetClientSize();
    const int w = std::max(client.x, 1), h = std::max(client.y, 1);
    // The bitmap, and the pixel memory behind it, is kept while the size stays:
    // megabytes of fresh memory at every redraw cost more than the drawing.
    if (!bitmap || !bitmap->IsOk() || bitmap->GetSize() != wxSize(w, h))
        // 24 bits: the depth of the screen, and the one the fill reads and writes.
        bitmap = std::make_unique<wxBitmap>(w, h, 24);
    // A fresh DC is made on every call, even when the bitmap is kept.
    memoryDC = std::make_unique<wxMemoryDC>();
    // On failure, bitmapMaxX, bitmapMaxY and the drawing state keep their earlier values.
    if (!bitmap->IsOk())
        return;
    memoryDC->SelectObject(*bitmap);
    if (!memoryDC->IsOk())
        return;
    SetCrispDrawing();
    memoryDC->SetBackground(*wxWHITE_BRUSH);
    memoryDC->Clear();
    memoryDC->SetMapMode(wxMM_TEXT);

    bitmapMaxX = w - 1;
    bitmapMaxY = h - 1;
    // Bitmaps 801 or more pixels wide get 3-pixel markers. A width of exactly 800 gives bitmapMaxX
    // 799 and so 2.
    markerSize = bitmapMaxX > LargeBitmapMaxX ? 3 : 2;

    memoryDC->SetPen(wxNullPen);
    pen = *wxBLACK_PEN;
    pen.SetJoin(wxJOIN_ROUND);
    pen.SetStyle(wxPENSTYLE_SOLID);
    memoryDC->SetPen(pen);

    memoryDC->SetBrush(wxNullBrush);
    brush = *wxWHITE_BRUSH;
    memoryDC->SetBrush(brush);

    memoryDC->SetTextForeground(*wxBLACK);
    memoryDC->SetBackgroundMode(wxTRANSPARENT);
    SetDefaults();
}

void PlotPanel::SetDefaults()
{
    SetColour(*wxBLACK);
    plotLeft = plotTop = 0;
    plotRight = bitmapMaxX;
    plotBottom = bitmapMaxY;
    if (CanDraw())
        memoryDC->DestroyClippingRegion();
    // The x range is 100 times the single-precision 4/3, about 133.33. It is set after the plot
    // edges because SetRange reads them.
    SetRange(0, 100 * static_cast<double>(AspectFactor), 0, 100);
    SetDefaultFont();
    hAlign = 0;
    vAlign = 0;
    // The current position starts at the range's minimum corner.
    MoveTo(xMin, yMin);
}

void PlotPanel::SetColour(const wxColour& colour)
{
    // The pen keeps the colour even when nothing can be drawn, and text takes the same colour as
    // lines.
    pen.SetColour(colour);
    if (!CanDraw())
        return;
    memoryDC->SetPen(wxNullPen);
    memoryDC->SetPen(pen);
    memoryDC->SetTextForeground(colour);
}

void PlotPanel::SetRange(double xMinimum, double xMaximum, double yMinimum, double yMaximum)
{
    xMin = xMinimum;
    xMax = xMaximum;
    yMin = yMinimum;
    yMax = yMaximum;
    // The scales depend on plotLeft, plotRight, plotTop and plotBottom, so SetRange must follow
    // any change of the plot edges.
    xScale = PlotScale(plotLeft, plotRight, xMin, xMax);
    yScale = PlotScale(plotTop, plotBottom, yMin, yMax);
}

void PlotPanel::WorldToDevice(double x, double y, int& px, int& py) const
{
    px = WorldToPixelX(x, xMin, xScale, plotLeft);
    py = WorldToPixelY(y, yMin, yScale, plotTop, plotBottom);
}

void PlotPanel::DeviceToWorld(int px, int py, double& x, double& y) const
{
    x = PixelToWorldX(px, xMin, xScale, plotLeft);
    y = PixelToWorldY(py, yMin, yScale, plotTop, plotBottom);
}

void PlotPanel::MoveTo(double x, double y)
{
    currentX = x;
    currentY = y;
    // World and pixel positions are updated together so that LineTo and DrawText start from the
    // same point.
    WorldToDevice(x, y, currentPixelX, currentPixelY);
}

void PlotPanel::LineTo(double x, double y)
{
    int px, py;
    WorldToDevice(x, y, px, py);
    // The toolkit's line includes its end pixel (tested), so that pixel needs
    // no drawing of its own.
    if (CanDraw())
        memoryDC->DrawLine(currentPixelX, currentPixelY, px, py);
    currentX = x;
    currentY = y;
    currentPixelX = px;
    currentPixelY = py;
}

void PlotPanel::MoveToDevice(int px, int py)
{
    currentPixelX = px;
    currentPixelY = py;
    // The world position is derived back from the pixel, so later world-based calls continue from
    // the same place.
    DeviceToWorld(px, py, currentX, currentY);
}

void PlotPanel::LineToDevice(int px, int py)
{
    if (CanDraw())
        memoryDC->DrawLine(currentPixelX, currentPixelY, px, py);
    MoveToDevice(px, py);
}

void PlotPanel::ClipToPlotArea()
{
    if (!CanDraw())
        return;
    memoryDC->DestroyClippingRegion();
    // The clipping box is built from the plot edges' differences as its width and height.
    memoryDC->SetClippingRegion(plotLeft, plotTop, plotRight - plotLeft, plotBottom - plotTop);
}

void PlotPanel::SetDefaultFont()
{
    // The height is a fiftieth of the bitmap's last row, at least 4 pixels. For example, a
    // 600-pixel bitmap gives 599 / 50 = 11.
    const int h = std::max(4, bitmapMaxY / 50);
    // Arial's place is taken by the toolkit's sans-serif face.
    font = wxFont(wxSize(0, h), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
    if (CanDraw())
        memoryDC->SetFont(font);
}

void PlotPanel::SetFontSize(double size)
{
    // size scales the default height. For example, size 2 on a 600-pixel bitmap gives 599 * 2 / 50
    // = 23.96, truncated to 23.
    const int h = std::max(4, static_cast<int>(static_cast<float>(bitmapMaxY) * size / 50));
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    font.SetPixelSize(wxSize(0, h));
    if (CanDraw())
        memoryDC->SetFont(font);
}

void PlotPanel::DrawText(const wxString& label)
{
    if (!CanDraw())
        return;
    const wxString text = OneLineText(ShownName(label));
    wxCoord w = 0, h = 0;
    memoryDC->GetTextExtent(text, &w, &h);
    // hAlign 0, 1 and 2 put the current x at the text's left, middle or right. vAlign 0, 1 and 2
    // put the current y at its bottom, middle or top.
    const int dx = hAlign == 1 ? w / 2 : hAlign == 2 ? w : 0;
    const int dy = vAlign == 0 ? h : vAlign == 1 ? h / 2 : 0;
    memoryDC->DrawText(text, currentPixelX - dx, currentPixelY - dy);
    // x moves to the text's right end so that following text runs on. y and the alignment stay.
    currentPixelX = currentPixelX - dx + w;
    currentX = PixelToWorldX(currentPixelX, xMin, xScale, plotLeft);
}

void PlotPanel::DrawBitmap(const wxBitmap& picture, const wxRect& dest, const wxRect* source)
{
    if (!CanDraw() || !picture.IsOk())
        return;
    // With no source rectangle, the whole picture is stretched into dest using the DC's current
    // logical function.
    const wxRect from = source ? *source : wxRect(0, 0, picture.GetWidth(), picture.GetHeight());
    wxMemoryDC pictureDC;
    pictureDC.SelectObjectAsSource(picture);
    memoryDC->StretchBlit(dest.x, dest.y, dest.width, dest.height, &pictureDC, from.x, from.y, from.width,
                          from.height, memoryDC->GetLogicalFunction(), false);
}

void PlotPanel::DrawPixels(const std::vector<wxPoint>& pixels)
{
    if (!CanDraw() || pixels.empty())
        return;
    const wxRect bounds = PixelBounds();
    const wxColour colour = pen.GetColour();
    WithPixels([&](const PixelView& view) {
        const wxRect inside = bounds.Intersect(wxRect(0, 0, view.width, view.height));
        // Pixels outside both the bitmap and the clipping box are skipped. The rest take the pen
        // colour directly, whatever the logical function.
        for (const wxPoint& pixel : pixels) {
            if (!inside.Contains(pixel))
                continue;
            std::uint8_t* p = view.At(pixel.x, pixel.y);
            p[view.red] = colour.Red();
            p[view.green] = colour.Green();
            p[view.blue] = colour.Blue();
        }
    });
}

bool PlotPanel::FloodFill(double x, double y, const wxColour& border)
{
    int px, py;
    // The single seed is the world point in pixels. The result is true only when the fill returns
    // 1.
    WorldToDevice(x, y, px, py);
    return FillPixels(border, [&](const PixelView& view, const wxRect& bounds, Rgb edge, Rgb fill, FillMode mode) {
               return BorderFill(view, bounds, {{px, py}}, edge, fill, mode, &fillMarks);
           }) == 1;
}

int PlotPanel::FloodFillRuns(const wxColour& border, const RunSeed& seedOf)
{
    return FillPixels(border, [&](const PixelView& view, const wxRect& bounds, Rgb edge, Rgb fill, FillMode mode) {
        // seedOf supplies the seeds, and the count BorderFillRuns returns is passed on.
        return BorderFillRuns(view, bounds, edge, fill, mode, seedOf, &fillMarks);
    });
}

int PlotPanel::FillPixels(const wxColour& border, const PixelFill& fillWith)
{
    if (!CanDraw())
        return 0;
    const wxRect bounds = PixelBounds();
    // The fill takes the DC brush's colour and stops at the border colour. fillMarks is the
    // panel's shared scratch for both fills.
    const wxColour fillColour = memoryDC->GetBrush().GetColour();
    const Rgb fill{fillColour.Red(), fillColour.Green(), fillColour.Blue()};
    const Rgb edge{border.Red(), border.Green(), border.Blue()};
    // A wxOR logical function makes the fill combine with existing pixels. Every other function
    // replaces them.
    const FillMode mode = memoryDC->GetLogicalFunction() == wxOR ? FillMode::Or : FillMode::Replace;

    int filled = 0;
    // Without a 24-bit cairo image, WithPixels returns without calling the fill, and the count
    // stays 0.
    WithPixels([&](const PixelView& view) { filled = fillWith(view, bounds, edge, fill, mode); });
    return filled;
}

void PlotPanel::SetLogicalFunction(wxRasterOperationMode function)
{
    if (!CanDraw())
        return;
    // The toolkit's context switches antialiasing back on with every change
    // of the logical function.
    memoryDC->SetLogicalFunction(function);
    SetCrispDrawing();
}

bool PlotPanel::SaveImage(const wxString& fileName)
{
    if (!bitmap || !bitmap->IsOk())
        return false;
    wxImage image;
    // The image is read with the bitmap out of the DC, then encoded and written by WriteImageFile.
    WithBitmapOutOfContext([&](wxBitmap& b) { image = b.ConvertToImage(); });
    return WriteImageFile(image, fileName);
}

wxBitmap PlotPanel::GetBitmap()
{
    wxBitmap copy;
    // An empty wxBitmap comes back when there is no usable bitmap.
    if (bitmap && bitmap->IsOk())
        WithBitmapOutOfContext(
            [&](wxBitmap& b) { copy = b.GetSubBitmap(wxRect(0, 0, b.GetWidth(), b.GetHeight())); });
    return copy;
}

void PlotPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (!CanDraw())
        return;
    const wxSize size = memoryDC->GetSize();
    // The bitmap is copied first so the window shows the last drawing even when its size has
    // changed.
    dc.Blit(0, 0, size.x, size.y, memoryDC.get(), 0, 0, wxCOPY, false);
    // The owner rebuilds the bitmap at the new size and redraws.
    if (GetClientSize() != size && GetParent()) {
        wxCommandEvent refresh(wxEVT_MENU, wxID_REFRESH);
        refresh.SetEventObject(this);
        wxPostEvent(GetParent(), refresh);
    }
}

// Erasing is skipped because OnPaint paints every pixel the bitmap covers.
void PlotPanel::OnEraseBackground(wxEraseEvent&)
{
}

void PlotPanel::SetCrispDrawing()
{
    // Only a DC with a graphics context can change its antialiasing.
    if (wxGraphicsContext* gc = memoryDC->GetGraphicsContext())
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
}

wxRect PlotPanel::PixelBounds() const
{
    // The whole bitmap, cut down to the clipping box when one is set.
    wxRect bounds(0, 0, bitmapMaxX + 1, bitmapMaxY + 1);
    wxRect clip;
    if (memoryDC->GetClippingBox(clip))
        bounds = bounds.Intersect(clip);
    return bounds;
}

void PlotPanel::WithPixels(const std::function<void(const PixelView&)>& use)
{
    // The context draws straight into a cairo image surface that the bitmap
    // keeps. The toolkit's own pixel access would copy the whole picture into a
    // new buffer and back into another one at every call.
    wxGraphicsContext* gc = memoryDC->GetGraphicsContext();
    cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    cairo_surface_t* surface = cr ? cairo_get_target(cr) : nullptr;
    // When the target is not a 24-bit cairo image surface, the check returns without calling use.
    wxCHECK_RET(surface && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE &&
                    cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24,
                "the plot bitmap is not a 24-bit cairo image");
    // The flush puts pending drawing into memory before direct access. mark_dirty afterwards tells
    // cairo that the memory changed.
    cairo_surface_flush(surface);
    PixelView view;
    view.data = cairo_image_surface_get_data(surface);
    view.width = cairo_image_surface_get_width(surface);
    view.height = cairo_image_surface_get_height(surface);
    view.rowStride = cairo_image_surface_get_stride(surface);
    // A pixel is one native-endian 32-bit word 0xXXRRGGBB.
    view.pixelStride = 4;
    constexpr bool littleEndian = wxBYTE_ORDER == wxLITTLE_ENDIAN;
    // On a little-endian machine the word's bytes are blue, green, red and unused, at offsets 0 to
    // 3.
    view.red = littleEndian ? 2 : 1;
    view.green = littleEndian ? 1 : 2;
    view.blue = littleEndian ? 0 : 3;
    use(view);
    cairo_surface_mark_dirty(surface);
}

void PlotPanel::WithBitmapOutOfContext(const std::function<void(wxBitmap&)>& use)
{
    if (!CanDraw()) {
        use(*bitmap);
        return;
    }
    // Taking the bitmap out of the context resets the context's state.
    const wxPen dcPen = memoryDC->GetPen();
    const wxBrush dcBrush = memoryDC->GetBrush();
    const wxFont dcFont = memoryDC->GetFont();
    const wxColour textColour = memoryDC->GetTextForeground();
    const wxRasterOperationMode function = memoryDC->GetLogicalFunction();
    wxRect clip;
    const bool clipped = memoryDC->GetClippingBox(clip);

    memoryDC->SelectObject(wxNullBitmap);
    use(*bitmap);
    memoryDC->SelectObject(*bitmap);

    // SetLogicalFunction also switches antialiasing off again after the reselection. The
    // background mode is set back to transparent as well.
    SetLogicalFunction(function);
    memoryDC->SetPen(dcPen);
    memoryDC->SetBrush(dcBrush);
    memoryDC->SetFont(dcFont);
    memoryDC->SetTextForeground(textColour);
    memoryDC->SetBackgroundMode(wxTRANSPARENT);
    if (clipped)
        memoryDC->SetClippingRegion(clip);
}
