// Quoting for CSV, escaping for mark-up, safe file names and colour text.
#include "fileio/TextEscapes.h"

#include <gtest/gtest.h>

namespace {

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

// A spreadsheet reads a field beginning with = + - @ TAB or CR as a formula:
// such a field gets a quote in front, inside its own quotes.
TEST(TextEscapes, CSVTextFieldKeepsFormulasText)
{
    const char* cases[][2] = {
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+61 Sydney", "\"'+61 Sydney\""},
        {"-33.7", "\"'-33.7\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"\tcmd", "\"'\tcmd\""},
        {"\rcmd", "\"'\rcmd\""},
        {"Sydney = home", "\"Sydney = home\""},
        {"'quoted", "\"'quoted\""},
        {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSVTextField(c[0]), c[1]) << c[0];
}

TEST(TextEscapes, FlattenTextPutsTextOnOneLine)
{
    const char* cases[][3] = {
        // text, also blank, result
        {"a\r\nb", "", "a b"},
        {"a\rb\nc", "", "a b c"},
        {"a\tb\r\n", "", "a\tb "},
        {"a\tb\r\n\n", "\t", "a b  "},
        {"plain", "\t", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlattenText(c[0], c[1]), c[2]) << c[0];
}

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
    EXPECT_EQ(MakeValidFileName(wxString('w', 250)), wxString('w', 200));
}

TEST(TextEscapes, ColourToStringWritesRedGreenBlue)
{
    EXPECT_EQ(ColourToString(wxColour(255, 128, 0, 7)), "255,128,0");
    EXPECT_EQ(ColourToString(wxColour(0, 0, 0)), "0,0,0");
}

} // namespace
