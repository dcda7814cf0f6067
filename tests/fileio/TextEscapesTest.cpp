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

// A name wrapped in its file, or holding tabs, as the window shows it on one
// line: a break with the layout around it is one word space.
TEST(TextEscapes, OneLineTextShowsEachBreakWithItsIndentAsOneBlank)
{
    const wchar_t* cases[][2] = {
        // text, as shown
        {L"First\nline", L"First line"},
        {L"First\r\nline", L"First line"},       // CR LF is one break
        {L"First\rline", L"First line"},
        {L"First\n        line", L"First line"}, // indented in its file
        {L"First \t\n\tline", L"First line"},   // blanks before the break too
        {L"First\n\n  line", L"First line"},     // an empty line between
        {L"a\vb\fc\u0085d\u2028e\u2029f", L"a b c d e f"},
        {L"Tab\there", L"Tab here"},
        {L"Two\t\ttabs", L"Two  tabs"},          // no break: one blank each
        {L"Keeps  its  blanks ", L"Keeps  its  blanks "},
        {L"\nAt the ends\r\n", L" At the ends "},
        {L"Z\u00FCrich \U0001F600", L"Z\u00FCrich \U0001F600"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OneLineText(c[0]), wxString(c[1])) << wxString(c[0]).utf8_string();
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

// A message quotes at most ExcerptLength characters of a file's text, the
// rest cut off between two characters and marked with an ellipsis; in UTF-8
// a character of several bytes is never cut in two.
TEST(TextEscapes, MessageExcerptQuotesAFewHundredCharacters)
{
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string u = "\xC3\xBC";   // ü, two bytes
    const std::string g = "\xF0\x9F\x8C\x8D"; // a globe, four bytes
    const std::string a(ExcerptLength - 1, 'a');
    const struct
    {
        std::string text, excerpt;
    } cases[] = {
        {"", ""},
        {"short", "short"},
        {a + u, a + u},                            // exactly ExcerptLength characters
        {a + u + "b", a + u + ellipsis},           // one more
        {a + g + g, a + g + ellipsis},             // cut after a four-byte character
        {a + "b" + u + u, a + "b" + ellipsis},     // cut before a two-byte character
        {a + "\xFF\xFE", a + "\xFF" + ellipsis},  // a stray byte counts as a character
        {std::string(size_t(20) << 20, 'x'), std::string(ExcerptLength, 'x') + ellipsis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 300));
        EXPECT_EQ(MessageExcerpt(std::string_view(c.text)), c.excerpt);
        if (c.text.find('\xFF') == std::string::npos) {
            EXPECT_EQ(MessageExcerpt(wxString::FromUTF8(c.text)).utf8_string(), c.excerpt);
        }
    }
}

TEST(TextEscapes, ColourToStringWritesRedGreenBlue)
{
    EXPECT_EQ(ColourToString(wxColour(255, 128, 0, 7)), "255,128,0");
    EXPECT_EQ(ColourToString(wxColour(0, 0, 0)), "0,0,0");
}

} // namespace
