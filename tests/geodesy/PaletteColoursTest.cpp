#include "geodesy/PaletteColours.h"

#include <gtest/gtest.h>

TEST(PaletteColours, NamedColoursAreOpaqueAndCompareByValue)
{
    struct Case { const wxColour& colour; unsigned char red, green, blue; };
    const Case cases[] = {
        {ColourBlack, 0, 0, 0},
        {ColourRed, 255, 0, 0},
        {ColourGreen, 0, 255, 0},
        {ColourBlue, 0, 0, 255},
        {ColourWhite, 255, 255, 255},
        {ColourGrey, 128, 128, 128},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.colour.GetAsString(wxC2S_HTML_SYNTAX));
        EXPECT_EQ(c.colour, wxColour(c.red, c.green, c.blue, wxALPHA_OPAQUE));
    }
}
