// Quoting for CSV, escaping for mark-up, safe file names and colour text.
#include "mapdata/TextEscapes.h"

#include <gtest/gtest.h>

namespace {

// The cases show every input quoted, even an empty or numeric one; an inner quote doubled, so say
// "hi" becomes ""hi""; and CR LF shortened to LF.
TEST(TextEscapes, CSVQuoteAlwaysQuotesAndDoublesQuotes)
{
    const char* cases[][2] = {
        {"", "\"\""},
        {"Sydney, NSW", "\"Sydney, NSW\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a\r\nb", "\"a\nb\""},
        {"42", "\"42\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSVQuote(c[0]), c[1]) << c[0];
}

// An existing "&amp;" stays as it is, but "&lt;" still gets its ampersand escaped, so only "&amp;"
// counts as already escaped. Angle brackets and quotes pass through.
TEST(TextEscapes, EscapeAmpersandEscapesOnlyBareAmpersands)
{
    const char* cases[][2] = {
        {"Tom & Jerry", "Tom &amp; Jerry"},
        {"Tom &amp; Jerry", "Tom &amp; Jerry"},
        {"&&", "&amp;&amp;"},
        {"a &lt; b", "a &amp;lt; b"},
        {"<b>\"x\"</b>", "<b>\"x\"</b>"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeAmpersand(c[0]), c[1]) << c[0];
}

// Spaces become underscores and path or shell characters become dashes. Control characters drop
// out, and a non-ASCII letter becomes one underscore. Underscores, dashes and spaces are trimmed
// from both ends, so "__--__" leaves nothing.
TEST(TextEscapes, MakeValidFileNameGivesPrintableAscii)
{
    const wxString cases[][2] = {
        {"Sydney to London", "Sydney_to_London"},
        {"A/B:C", "A-B-C"},
        {"  x  ", "x"},
        {wxString::FromUTF8("Z\xC3\xBCrich"), "Z_rich"},
        {"__--__", ""},
        {"a\tb\nc", "abc"},
        {"x*?<>|\"\\y", "x-------y"},
        {"${HOME}", "${HOME}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeValidFileName(c[0]), c[1]) << c[0];
    // A 250-character name is cut to its first 200.
    EXPECT_EQ(MakeValidFileName(wxString('w', 250)), wxString('w', 200));
}

TEST(TextEscapes, ColourToStringWritesRedGreenBlue)
{
    // The alpha of 7 is dropped: only red, green and blue are written, joined by commas without
    // spaces.
    EXPECT_EQ(ColourToString(wxColour(255, 128, 0, 7)), "255,128,0");
    EXPECT_EQ(ColourToString(wxColour(0, 0, 0)), "0,0,0");
}

} // namespace
