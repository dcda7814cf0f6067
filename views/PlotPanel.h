// A panel that draws into an off-screen bitmap in world coordinates and copies
// the bitmap to the screen when painted. World x runs from xMin (left) to xMax
// (right), world y from yMin (bottom) to yMax (top), mapped onto the plot
// rectangle in pixels. Lines, points, text, pictures and fills go into the
// bitmap; SaveImage writes it to a file.
#pragma once

#include "views/BorderFill.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/panel.h>
#include <wx/pen.h>

#include <functional>
#include <memory>
#include <vector>

class PlotPanel : public wxPanel
{
public:
    explicit PlotPanel(wxWindow* parent);
    ~PlotPanel() override;

    // A new bitmap and context at the client size, drawing state reset.
    virtual void ResizeBitmap();
    // Black pen and text, the whole bitmap as plot rectangle, no clipping, the
    // world window 0..133.33 x 0..100, the default font, text at the point's
    // bottom left, the current point at (xMin, yMin).
    void SetDefaults();
    // The colour of lines and text alike.
    void SetColour(const wxColour& colour);
    void SetRange(double xMin, double xMax, double yMin, double yMax);

    void WorldToDevice(double x, double y, int& px, int& py) const;
    void DeviceToWorld(int px, int py, double& x, double& y) const;

    void MoveTo(double x, double y);
    // A line from the current point to (x, y), end pixel included.
    void LineTo(double x, double y);
    void MoveToDevice(int px, int py);
    void LineToDevice(int px, int py);

    // Clips to the plot rectangle without its last column and row.
    void ClipToPlotArea();
    // Sans-serif text 1/50 of the bitmap's height (at least 4 pixels).
    void SetDefaultFont();
    // Text `size` fiftieths of the bitmap's height (at least 4 pixels).
    void SetFontSize(double size);
    // Draws the text on one line, cut as a name is shown (ShownName), at the
    // current point by hAlign and vAlign; the current point then moves to the
    // text's right end.
    void DrawText(const wxString& text);
    // Sets single pixels to the drawing colour, within the clipping
    // rectangle: thousands of them at the cost of one line.
    void DrawPixels(const std::vector<wxPoint>& pixels);
    // Stretches the picture, or its `source` rectangle, into `dest` (pixels).
    void DrawBitmap(const wxBitmap& picture, const wxRect& dest, const wxRect* source = nullptr);

    // Fills the area around a world point that is bounded by the border colour
    // and the clipping rectangle with the brush colour: each channel ORed with
    // it while the logical function is wxOR, replaced by it otherwise. False,
    // with nothing filled, when the point's pixel has the border colour or lies
    // outside the clipping rectangle or the bitmap.
    bool FloodFill(double x, double y, const wxColour& border);
    // The same, seeded from the runs of open pixels of each row, in pixels, that
    // `seedOf` accepts (BorderFillRuns). The number of runs that filled.
    int FloodFillRuns(const wxColour& border, const RunSeed& seedOf);

    // wxCOPY, or wxOR for the fills; the drawing stays free of antialiasing.
    void SetLogicalFunction(wxRasterOperationMode function);

    // Writes the bitmap: PNG, JPEG, BMP, TIFF or TGA by the extension, any
    // other name as PNG with ".png" appended. False, after its message, when
    // the file was not written whole.
    bool SaveImage(const wxString& fileName);
    // A copy of the bitmap as it is drawn now.
    wxBitmap GetBitmap();

    static const wxString ImageSaveFilter;
    static const wxString ImageSaveTitle;

    int bitmapMaxX = 0, bitmapMaxY = 0; // last pixel column and row of the bitmap
    double xMax = 0, xMin = 0, yMax = 0, yMin = 0;
    std::unique_ptr<wxMemoryDC> memoryDC;
    std::unique_ptr<wxBitmap> bitmap;
    std::unique_ptr<wxBrush> backgroundBrush; // set by the derived class
    wxFont font;
    wxPen pen; // its colour is the drawing colour
    wxBrush brush;
    double currentX = 0, currentY = 0;
    int currentPixelX = 0, currentPixelY = 0;
    int hAlign = 0; // 0 text starts at the point, 1 centred on it, 2 ends at it
    int vAlign = 0; // 0 text stands on the point, 1 centred on it, 2 hangs below it
    int markerSize = 2; // half-size of a marker in pixels
    int plotRight = 0, plotLeft = 0, plotBottom = 0, plotTop = 0;
    double xScale = 0, yScale = 0; // pixels per world unit

protected:
    // False when the bitmap or its context could not be made.
    bool CanDraw() const { return memoryDC && memoryDC->IsOk(); }

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    // The context drawing as this panel draws: no antialiasing, which would
    // blur outlines and let fills through them.
    void SetCrispDrawing();
    // Runs `use` on the bitmap out of the context, where its pixels are
    // current on every platform, then puts it back with the drawing state.
    void WithBitmapOutOfContext(const std::function<void(wxBitmap&)>& use);
    // Runs `use` on the pixels the context draws into, in place.
    void WithPixels(const std::function<void(const PixelView&)>& use);
    // The bitmap within the clipping rectangle, in pixels.
    wxRect PixelBounds() const;
    // Runs a fill on the bitmap's pixels within the clipping rectangle, with
    // the brush colour, ORed while the logical function is wxOR; its result.
    using PixelFill = std::function<int(const PixelView&, const wxRect& bounds, Rgb border, Rgb fill, FillMode)>;
    int FillPixels(const wxColour& border, const PixelFill& fillWith);

    FillMarks fillMarks; // kept from fill to fill, like the bitmap

    wxDECLARE_ABSTRACT_CLASS(PlotPanel);
    wxDECLARE_EVENT_TABLE();
};
