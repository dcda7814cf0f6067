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

std::string Repeated(const std::string& text, size_t times)
{
    std::string repeated;
    for (size_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// A name cut for showing keeps a cluster that crosses the cut whole or
// leaves it out: an "e" without its accent, a lone regional indicator, the
// man of a family or a hand without its skin tone drew as other letters,
// and a conjunct as a consonant with a visible virama. An embedding or an
// isolate left open is closed before the ellipsis, which would else be set
// right to left with the rest of the window's line.
TEST(TextEscapes, AShownNameIsCutAtAClusterEdgeWithItsEmbeddingsClosed)
{
    const std::string ellipsis = "\u2026";
    const std::string a = "a";
    const auto as = [](size_t n) { return std::string(n, 'a'); };
    const auto digits = [](size_t n) { return std::string(n, '1'); };
    const std::string accented = "e\u0301";                                       // 2 characters
    const std::string france = "\U0001F1EB\U0001F1F7";                            // 2
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";      // 5
    const std::string wave = "\U0001F44B\U0001F3FD";                              // 2
    const std::string ksha = "\u0915\u094D\u0937";                                // 3
    const auto heb = [](size_t n) { return Repeated("\u05E9", n); };
    const std::string rle = "\u202B", rli = "\u2067", pdf = "\u202C", pdi = "\u2069";
    const struct
    {
        std::string name, shown;
    } cases[] = {
        // A cluster beginning at the 200th character crosses the cut.
        {as(199) + accented + "z", as(199) + ellipsis},
        {as(199) + france + "z", as(199) + ellipsis},
        {as(199) + family + "z", as(199) + ellipsis},
        {as(199) + wave + "z", as(199) + ellipsis},
        {as(199) + ksha + "z", as(199) + ellipsis},
        {as(198) + ksha + "z", as(198) + ellipsis}, // cut between virama and consonant
        {as(197) + ksha + "z", as(197) + ksha + ellipsis},
        // In a Sinhala run (digits and blanks take the script of the letter
        // after them), pango holds a virama that a joiner follows to what is
        // before it, even a tab: two characters after the cut are read.
        {digits(199) + "\t\u0DCA\u200D\u0DC2", digits(199) + ellipsis},
        // A cluster ending at the cut is kept whole.
        {as(198) + accented + "z", as(198) + accented + ellipsis},
        {as(195) + family + "z", as(195) + family + ellipsis},
        // Flags pair from their run's start, whatever the run's length.
        {a + Repeated(france, 100), a + Repeated(france, 99) + ellipsis},
        // Embeddings and isolates open at the cut are closed, innermost first;
        // closed ones and closers without an opener add nothing.
        {as(190) + rle + heb(12) + pdf, as(190) + rle + heb(9) + pdf + ellipsis},
        {as(190) + rle + rli + heb(12) + pdi + pdf, as(190) + rle + rli + heb(8) + pdi + pdf + ellipsis},
        {as(180) + rli + rle + pdi + rle + heb(20), as(180) + rli + rle + pdi + rle + heb(16) + pdf + ellipsis},
        {as(180) + rle + heb(4) + pdf + pdf + pdi + as(30), as(180) + rle + heb(4) + pdf + pdf + pdi + as(12) + ellipsis},
        // Exactly ShownNameLength characters, one cluster among them, is whole.
        {as(198) + accented, as(198) + accented},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Excerpt(std::string_view(c.name), ShownNameLength), c.shown);
        EXPECT_EQ(ShownName(wxString::FromUTF8(c.name)).utf8_string(), c.shown);
    }
}

// The location chooser shows a long name's start and end, so that sites
// named alike up to ShownNameLength characters read apart; the end begins
// at a cluster's edge as the start ends at one.
TEST(TextEscapes, AShownNameEndsKeepsTheStartAndTheEnd)
{
    const std::string ellipsis = "\u2026";
    const auto xs = [](size_t n) { return std::string(n, 'x'); };
    const auto dots = [](size_t n) { return std::string(n, '.'); };
    const std::string france = "\U0001F1EB\U0001F1F7";
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const struct
    {
        std::string name, shown;
    } cases[] = {
        {"Sydney", "Sydney"},
        {xs(ShownNameLength), xs(ShownNameLength)},
        {xs(300) + " Alpha end", xs(100) + ellipsis + xs(89) + " Alpha end"},
        {xs(300) + " Beta end", xs(100) + ellipsis + xs(90) + " Beta end"},
        // The end's first character is the accent of an "e": both left out.
        {xs(300) + "e\u0301" + std::string(98, 'b'), xs(100) + ellipsis + std::string(98, 'b')},
        // It falls in a run of 100 flags, on a flag's second half.
        {xs(301) + Repeated(france, 100), xs(100) + ellipsis + Repeated(france, 49)},
        // It falls inside a family.
        {xs(300) + family + xs(96), xs(100) + ellipsis + xs(96)},
        // It falls after a non-joiner, which the Devanagari letter far
        // before it holds to the dot after it: marks, digits and
        // punctuation take the script of the letter before them.
        {"\u0915" + dots(300) + "\u200C" + dots(99), "\u0915" + dots(99) + ellipsis + dots(98)},
        // The start, cut inside an embedding, closes it.
        {xs(95) + "\u202B" + Repeated("\u05E9", 200), xs(95) + "\u202B" + Repeated("\u05E9", 4) + "\u202C" + ellipsis
                                                         + Repeated("\u05E9", 99)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShownNameEnds(c.name), c.shown);
    }
}

TEST(TextEscapes, ColourToStringWritesRedGreenBlue)
{
    EXPECT_EQ(ColourToString(wxColour(255, 128, 0, 7)), "255,128,0");
    EXPECT_EQ(ColourToString(wxColour(0, 0, 0)), "0,0,0");
}

} // namespace
