/*
 * Tests of the plot panel, each building its own MapWindow: Map() gives the panel, and Pixels()
 * reads its bitmap back as an image for checking pixel by pixel. The pixel loops assume the
 * default window size of 644 x 324, which the defaults test confirms through plotRight 643 and
 * plotBottom 323. Some tests drive drawing calls and inspect the bitmap, while others pump the
 * event loop and compare the bitmap with what reaches the screen.
 */
#include "tests/views/MapWindow.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

TEST(PlotPanel, MarkersGrowOnBitmapsWiderThan800Pixels)
{
    // The marker size steps from 2 to 3 between widths 800 and 801, and bitmapMaxX is always the
    // width less one.
    const struct { int width, markerSize; } cases[] = {{800, 2}, {801, 3}, {644, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        MapWindow window(wxSize(c.width, 324));
        EXPECT_EQ(window.Map().bitmapMaxX, c.width - 1);
        EXPECT_EQ(window.Map().markerSize, c.markerSize);
    }
}

TEST(PlotPanel, FontHeightsFollowTheBitmapsHeight)
{
    const struct { int height; double size; int pixels; } cases[] = {
        {324, 0, 6},  // 323 / 50 = 6.46: the default font
        {324, 2, 12}, // 12.92
        {200, 1, 4},  // 3.98, raised to the 4-pixel minimum
        {648, 2, 25}, // 25.88
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " high, size " << c.size);
        MapWindow window(wxSize(644, c.height));
        PlotPanel& panel = window.Map();
        // A size of 0 skips SetFontSize, so the panel keeps the font it was built with.
        if (c.size > 0)
            panel.SetFontSize(c.size);
        // GTK keeps font sizes in points, so a pixel size comes back
        // converted (5 and 6 pixels alike): compare with fonts made at the
        // expected size and one above it.
        auto pixelSize = [](int h) {
            return wxFont(wxSize(0, h), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL).GetPixelSize();
        };
        EXPECT_EQ(panel.font.GetPixelSize(), pixelSize(c.pixels));
        EXPECT_NE(panel.font.GetPixelSize(), pixelSize(c.pixels + 1));
    }
}

TEST(PlotPanel, DefaultsSpanAFourByThreeWorldOverTheBitmap)
{
    MapWindow window;
    PlotPanel& panel = window.Map();
    // The ratio is worked out in float and then widened, so the expected value carries float
    // rounding and not the exact 133.33… of double arithmetic.
    EXPECT_DOUBLE_EQ(panel.xMax, 100 * static_cast<double>(4.0f / 3.0f));
    EXPECT_EQ(panel.yMax, 100);
    EXPECT_EQ(panel.plotRight, 643);
    EXPECT_EQ(panel.plotBottom, 323);
    // The current point starts at the bitmap's bottom-left pixel.
    EXPECT_EQ(wxPoint(panel.currentPixelX, panel.currentPixelY), wxPoint(0, 323));
}

TEST(PlotPanel, TextStandsOnTheCurrentPoint)
{
    MapWindow window;
    PlotPanel& panel = window.Map();
    panel.MoveTo(50, 50);
    const wxPoint at(panel.currentPixelX, panel.currentPixelY);
    panel.DrawText("Hq");
    const wxImage image = window.Pixels();
    // All ink lies right of the point and above it.
    int inkLeft = 644, inkBottom = -1, inkTop = 324;
    for (int y = 0; y < 324; ++y)
        for (int x = 0; x < 644; ++x)
            if (image.GetRed(x, y) < 128) {
                inkLeft = std::min(inkLeft, x);
                inkBottom = std::max(inkBottom, y);
                inkTop = std::min(inkTop, y);
            }
    ASSERT_GE(inkBottom, 0) << "no text drawn";
    EXPECT_GE(inkLeft, at.x);
    EXPECT_LT(inkBottom, at.y);
    // This allows the glyphs at most 12 rows above the point.
    EXPECT_GE(inkTop, at.y - 12);
    // The current point moved to the text's right end, on the same row.
    EXPECT_GT(panel.currentPixelX, inkLeft);
    EXPECT_EQ(panel.currentPixelY, at.y);
}

TEST(PlotPanel, FloodFillSeededOnTheBorderFillsNothing)
{
    MapWindow window;
    PlotPanel& panel = window.Map();
    panel.SetColour(*wxRED);
    panel.MoveTo(10, 10);
    panel.LineTo(10, 90);
    const wxImage before = window.Pixels();
    // A seed on the red line itself is refused and changes none of the 644 x 324 x 3 RGB bytes.
    EXPECT_FALSE(panel.FloodFill(10, 50, *wxRED));
    const wxImage after = window.Pixels();
    EXPECT_EQ(0, memcmp(before.GetData(), after.GetData(), 644 * 324 * 3));
    // Beside the line the whole white bitmap fills.
    panel.memoryDC->SetBrush(*wxBLUE_BRUSH);
    EXPECT_TRUE(panel.FloodFill(50, 50, *wxRED));
    const wxImage filled = window.Pixels();
    // The line spans only world y 10 to 90, so the fill flows round its ends and reaches both
    // sides.
    EXPECT_EQ(PixelAt(filled, 600, 300), (Rgb8{0, 0, 255}));
    EXPECT_EQ(PixelAt(filled, 2, 2), (Rgb8{0, 0, 255}));
}

TEST(PlotPanel, PaintAfterAResizeAsksTheParentForARedraw)
{
    MapWindow window;
    wxWindow* frame = window.Map().GetParent();
    int refreshes = 0;
    // Each paint that finds the bitmap stale posts wxID_REFRESH to the parent; this counts those
    // posts.
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++refreshes; }, wxID_REFRESH);
    auto paint = [&] {
        window.Map().Refresh();
        window.Map().Update();
        wxYield();
    };
    // At the bitmap's own size a paint asks for no redraw, but after a resize it does, until
    // ResizeBitmap matches the bitmap to the new size.
    paint();
    EXPECT_EQ(refreshes, 0);
    frame->SetClientSize(700, 350);
    wxYield();
    paint();
    EXPECT_GE(refreshes, 1);
    window.Map().ResizeBitmap();
    const int before = refreshes;
    paint();
    EXPECT_EQ(refreshes, before);
}

TEST(PlotPanel, LinesStayCrispAfterReadingPixelsAndChangingTheLogicalFunction)
{
    // The toolkit turns antialiasing back on with a change of the logical
    // function; blurred outlines would let a fill through.
    MapWindow window;
    PlotPanel& panel = window.Map();
    // Pixels() is read here before the logical function changes, as the test's name requires.
    window.Pixels();
    panel.SetLogicalFunction(wxOR);
    panel.SetLogicalFunction(wxCOPY);
    panel.SetColour(*wxBLACK);
    panel.MoveTo(3, 5);
    panel.LineTo(120, 40);
    const wxImage image = window.Pixels();
    // The line is black on white, so any red value other than 0 or 255 is a blended pixel.
    int blended = 0;
    for (int y = 0; y < 324; ++y)
        for (int x = 0; x < 644; ++x)
            blended += image.GetRed(x, y) != 0 && image.GetRed(x, y) != 255;
    EXPECT_EQ(blended, 0);
}

TEST(PlotPanel, PaintShowsTheBitmapOnTheScreen)
{
    MapWindow window;
    FlatMap& map = window.Map();
    map.DrawBaseMap();
    map.DrawRoute(-33.73, 151.25, 51.5, -0.45, 16990, false, true, "", "");
    map.Update();
    wxYield();
    // Read the panel back from the screen.
    const wxPoint origin = map.ClientToScreen(wxPoint(0, 0));
    wxBitmap grabbed(644, 324, 24);
    {
        wxScreenDC screen;
        wxMemoryDC copy(grabbed);
        copy.Blit(0, 0, 644, 324, &screen, origin.x, origin.y);
    }
    const wxImage shown = grabbed.ConvertToImage();
    const wxImage drawn = window.Pixels();
    int differing = 0;
    for (int y = 0; y < 324; ++y)
        for (int x = 0; x < 644; ++x)
            differing += !(PixelAt(shown, x, y) == PixelAt(drawn, x, y));
    EXPECT_EQ(differing, 0);
}
