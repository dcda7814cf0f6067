// The PDF layer judged by qpdf and poppler: mark-up rendering, page flow,
// pictures, document information, viewer settings and failed saves.
#include "pdf/PdfDocument.h"
#include "tests/reports/PdfTestTools.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Saved(PdfDocument& document, const std::string& name)
{
    const std::string path = ScratchPath(name);
    EXPECT_TRUE(document.SaveAsFile(path));
    const CommandResult check = RunCommand("qpdf --check " + ShellQuote(path));
    EXPECT_EQ(check.status, 0) << check.output;
    return path;
}

// Mark-up the document must take.
void Write(PdfDocument& document, const wxString& markup)
{
    wxString error;
    EXPECT_TRUE(document.WriteXml(markup, error)) << error;
}

PdfDocument LandscapeA4()
{
    return PdfDocument(wxLANDSCAPE, "mm", wxPAPER_A4);
}

wxImage Stripes(int width, int height)
{
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, x % 20 < 10 ? 200 : 20, 60, y % 20 < 10 ? 220 : 40);
    return image;
}

} // namespace

TEST(PdfDocument, RendersTheMarkupSubset)
{
    PdfDocument document(wxPORTRAIT, "mm", wxPAPER_A4);
    document.AddPage(wxPORTRAIT, wxPAPER_A4);
    document.SetFont("Helvetica", "", 10);
    Write(document, "<p align=\"center\"><font size=\"18\"><B>Centred &amp; bold</B></font></p>");
    Write(document, "<p align=\"right\"><font color=\"#0000ff\">right</font> &lt;tag&gt; &quot;q&quot;</p>");
    Write(document, "<p>km<SUP>2</SUP> first<br/>second line<br />third</p>");
    Write(document, "<table border=\"1\" cellpadding=\"2\"><tbody><tr><td rowspan=\"2\"><p>tall</p></td>"
                      "<td colspan=\"2\"><p align=\"center\">wide</p></td></tr>"
                      "<tr><td>c1</td><td>c2</td></tr></tbody></table>");
    Write(document, wxString::FromUTF8("<p>12.5\xC2\xB0 Z\xC3\xBCrich</p>"));
    const std::string path = Saved(document, "subset.pdf");

    EXPECT_EQ(PdfInfoField(path, "Page size"), "595.276 x 841.89 pts (A4)");
    std::string missing;
    EXPECT_TRUE(InOrder(PdfText(path),
                        {"Centred & bold", "right <tag> \"q\"", "km2", "first", "second line", "third",
                         "tall", "wide", "c1", "c2", "12.5\u00b0 Z\u00fcrich"},
                        missing))
        << missing << "\n" << PdfText(path);
    // Bold, the two sizes and the superscript are separate fonts or sizes;
    // the fonts are Liberation Sans, embedded.
    const std::string fonts = RunCommand("pdffonts " + ShellQuote(path)).output;
    EXPECT_NE(fonts.find("LiberationSans-Bold"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("LiberationSans "), std::string::npos) << fonts;
}

TEST(PdfDocument, MalformedBlocksAreRefusedAndTheRestKept)
{
    const char* malformed[] = {
        "<p>bare & ampersand</p>",
        "<p><b>unclosed</p>",
        "<p>mismatched</b></p>",
        "<p attr=unquoted>x</p>",
        "<table><tr><td><table><tr><td>nested</td></tr></table></td></tr></table>",
        "<p>&nbsp;</p>",
    };
    for (const char* markup : malformed) {
        SCOPED_TRACE(markup);
        PdfDocument document = LandscapeA4();
        Write(document, "<p>before</p>");
        const double y = document.GetY();
        wxString error;
        EXPECT_FALSE(document.WriteXml(markup, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(document.GetY(), y);
        Write(document, "<p>after</p>");
        const std::string text = PdfText(Saved(document, "malformed.pdf"));
        std::string missing;
        EXPECT_TRUE(InOrder(text, {"before", "after"}, missing)) << text;
        EXPECT_EQ(text.find("unclosed"), std::string::npos);
        EXPECT_EQ(text.find("nested"), std::string::npos);
    }
}

TEST(PdfDocument, TextFlowsOntoNewPagesAndRowsStayWhole)
{
    PdfDocument document = LandscapeA4();
    document.SetMargins(20, 15);
    document.AddPage(wxLANDSCAPE, wxPAPER_A4);
    document.SetLineHeight(4);
    wxString table = "<table border=\"1\" cellpadding=\"2\"><tbody>";
    for (int row = 1; row <= 300; ++row)
        table += wxString::Format("<tr><td rowspan=\"2\">group %d</td><td>row %d a</td></tr>"
                                  "<tr><td>row %d b</td></tr>", row, row, row);
    Write(document, table + "</tbody></table>");
    Write(document, "<p>the end</p>");
    const std::string path = Saved(document, "flow.pdf");

    long pages = 0;
    ASSERT_TRUE(wxString(PdfInfoField(path, "Pages")).ToLong(&pages));
    EXPECT_GT(pages, 10);
    // Each group of two rows is on one page: a page never starts with "row n b".
    for (long page = 2; page <= pages; ++page) {
        const std::string text =
            RunCommand("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) +
                       " " + ShellQuote(path) + " -").output;
        const size_t first = text.find("row ");
        ASSERT_NE(first, std::string::npos) << "page " << page;
        EXPECT_EQ(text.compare(text.find(' ', first + 4) + 1, 1, "a"), 0) << "page " << page << "\n" << text;
    }
    std::string missing;
    EXPECT_TRUE(InOrder(PdfText(path), {"group 1", "row 1 a", "row 1 b", "group 300", "row 300 a", "row 300 b", "the end"},
                        missing)) << missing;
}

// A row taller than the room between a page's margins is drawn from where
// the table has got to and goes on over the next pages, the lines of all its
// cells carried over where the page ends: every letter of the tall cell and
// every other cell are on the pages, above the bottom margin, and no page is
// left blank. The tall cell holds lower-case letters only, the others none.
// A line taller than a page (of 900 points) cannot be carried over: it runs
// over the foot of a page of its own, and the table goes on.
TEST(PdfDocument, RowTallerThanAPageGoesOnOverTheNextPages)
{
    std::string letters;
    while (letters.size() < 10000)
        letters += static_cast<char>('a' + letters.size() % 26);
    const wxString tall = "<td><p align=\"center\"><b>" + letters + "</b></p></td>";
    const wxString tallHead = "<th>" + letters + "</th>";
    const struct
    {
        const char* what;
        bool textFirst; // a paragraph before the table
        wxString rows;
        std::vector<std::string> others; // the other cells' texts, in order
        int pages;
    } cases[] = {
        {"beside short cells", true,
         "<tr><th>HEAD 1</th><th>HEAD 2</th><th>HEAD 3</th></tr><tr><td>R1</td>" + tall +
             "<td>12.5</td></tr><tr><td>R2</td><td>NEXT</td><td>13.5</td></tr>",
         {"HEAD 1", "HEAD 2", "HEAD 3", "R1", "12.5", "R2", "NEXT", "13.5"}, 3},
        {"at the top of the page", false, "<tr><td>R1</td>" + tall + "<td>12.5</td></tr>", {"R1", "12.5"}, 2},
        {"in the header row", true, "<tr><th>HEAD 1</th>" + tallHead + "</tr><tr><td>R1</td><td>NEXT</td></tr>", {"HEAD 1", "R1", "NEXT"}, 3},
        {"spanning two rows", true,
         "<tr><td colspan=\"3\">WIDE HEAD</td></tr><tr><td rowspan=\"2\">R1</td>" + tall +
             "<td>A1</td></tr><tr><td colspan=\"2\">B1 B2</td></tr><tr><td>R3</td><td>C1</td><td>C2</td></tr>",
         {"WIDE HEAD", "R1", "A1", "B1 B2", "R3", "C1", "C2"}, 3},
        {"a line taller than a page", true,
         "<tr><td>R1</td><td><font size=\"900\">W</font></td><td>" + letters.substr(0, 26) + "</td></tr>"
         "<tr><td>R2</td><td>NEXT</td><td>13.5</td></tr>",
         {"R1", "R2", "NEXT", "13.5"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PdfDocument document = LandscapeA4();
        document.SetMargins(20, 15);
        document.AddPage(wxLANDSCAPE, wxPAPER_A4);
        document.SetLineHeight(4);
        if (c.textFirst)
            Write(document, "<p>BEFORE<br/>THE<br/>TABLE</p>");
        Write(document, "<table border=\"1\" cellpadding=\"2\"><tbody>" + c.rows + "</tbody></table>");
        Write(document, "<p>END</p>");
        const std::string path = Saved(document, "tall-row.pdf");

        const std::vector<PdfWord> words = PdfWords(path);
        std::vector<int> wordsOnPage(c.pages + 1, 0);
        for (const PdfWord& word : words) {
            ASSERT_LE(word.page, c.pages) << word.text;
            ++wordsOnPage[word.page];
            if (word.text != "W")
                EXPECT_LE(word.yMax, word.pageHeight - 20 * 72 / 25.4 + 0.5) << word.text << " on page " << word.page;
        }
        for (int page = 1; page <= c.pages; ++page)
            EXPECT_GT(wordsOnPage[page], 0) << "page " << page;
        std::istringstream drawn(PdfText(path));
        std::string tallText, otherText;
        for (std::string word; drawn >> word;)
            (std::all_of(word.begin(), word.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; }) ? tallText
                                                                                                : otherText) += word;
        EXPECT_EQ(tallText.find(c.what == std::string("a line taller than a page") ? letters.substr(0, 26) : letters),
                  0u) << tallText;
        std::vector<std::string> others = {"BEFORE", "THE", "TABLE"};
        if (!c.textFirst)
            others.clear();
        for (std::string text : c.others) {
            text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
            others.push_back(text);
        }
        others.push_back("END");
        std::string missing;
        EXPECT_TRUE(InOrder(otherText, others, missing)) << missing << "\n" << otherText;
    }
}

// Cells of one row taller than a page, of 14 and 10 point text (numbered
// words, "a1 a2 ..." and "b1 b2 ..."): each is cut at a line of its own where
// a page ends and goes on at the top of the next, every word once, every page
// between a cell's first and last as full of its lines as its fullest. Cut at
// one height for both, the cells (centred in the row) pushed the cut up to
// the page's first line.
TEST(PdfDocument, CellsOfARowTallerThanAPageAreCutEachAtALineOfItsOwn)
{
    const auto words = [](char letter, int count) {
        std::string text;
        for (int n = 1; n <= count; ++n)
            text += letter + std::to_string(n) + " ";
        return text;
    };
    const struct
    {
        int aWords, bWords;
    } cases[] = {{1500, 2600}, {2600, 1900}, {1000, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.aWords) + " and " + std::to_string(c.bWords) + " words");
        PdfDocument document = LandscapeA4();
        document.SetMargins(20, 15);
        document.AddPage(wxLANDSCAPE, wxPAPER_A4);
        document.SetLineHeight(4);
        Write(document, "<p>BEFORE</p><table border=\"1\" cellpadding=\"2\"><tbody><tr><td>R1</td>"
                        "<td><p align=\"center\"><font size=\"14\">" + words('a', c.aWords) + "</font></p></td>"
                        "<td><p align=\"center\">" + words('b', c.bWords) + "</p></td></tr>"
                        "<tr><td>R2</td><td>NEXT</td><td>LAST</td></tr></tbody></table>");
        const std::string path = Saved(document, "two-tall-cells.pdf");

        std::map<char, std::map<int, std::set<long>>> lineTops; // [cell][page]: tops in tenths of a point
        std::map<char, std::vector<int>> numbers;
        std::vector<std::string> others;
        for (const PdfWord& word : PdfWords(path)) {
            EXPECT_LE(word.yMax, word.pageHeight - 20 * 72 / 25.4 + 0.5) << word.text << " on page " << word.page;
            const char cell = word.text[0];
            if ((cell == 'a' || cell == 'b') && word.text.size() > 1) {
                numbers[cell].push_back(std::stoi(word.text.substr(1)));
                lineTops[cell][word.page].insert(std::lround(word.yMin * 10));
            } else {
                others.push_back(word.text);
            }
        }
        EXPECT_EQ(others, (std::vector<std::string>{"BEFORE", "R1", "R2", "NEXT", "LAST"}));
        for (const auto& [cell, count] : {std::pair<char, int>{'a', c.aWords}, {'b', c.bWords}}) {
            SCOPED_TRACE(cell);
            std::vector<int> sorted = numbers[cell];
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> all(count);
            std::iota(all.begin(), all.end(), 1);
            EXPECT_EQ(sorted, all);
            const std::map<int, std::set<long>>& pages = lineTops[cell];
            ASSERT_GE(pages.size(), 2u);
            size_t fullest = 0;
            for (const auto& [page, tops] : pages)
                fullest = std::max(fullest, tops.size());
            for (auto page = std::next(pages.begin()); page != std::prev(pages.end()); ++page)
                EXPECT_GE(page->second.size() * 10, fullest * 9) << "page " << page->first;
        }
    }
}

// Text longer than a piece shaped on its own (1,000 characters) is cut after
// a blank: a word that the 1,000th character falls in keeps its kerning
// pairs (A-V, V-A, A-T, T-A in Liberation Sans), every copy of it as wide as
// the first.
TEST(PdfDocument, LongTextIsNotCutInsideAWord)
{
    std::string text = "Kestr "; // so that the 1,000th character falls between the A and the V of a word
    while (text.size() < 2500)
        text += "WAVATAR ";
    PdfDocument document = LandscapeA4();
    document.AddPage(wxLANDSCAPE, wxPAPER_A4);
    Write(document, "<p>" + text + "</p>");
    const std::string path = Saved(document, "long-text.pdf");
    std::vector<double> widths;
    for (const PdfWord& word : PdfWords(path))
        if (word.text == "WAVATAR")
            widths.push_back(word.xMax - word.xMin);
    ASSERT_EQ(widths.size(), (text.size() - 6) / 8);
    for (size_t i = 1; i < widths.size(); ++i)
        EXPECT_NEAR(widths[i], widths[0], 0.01) << "word " << i;
}

// The set line height is the pitch of the body text; larger text is set no
// tighter than its own size, and without a line height each line is as high
// as its font makes it.
TEST(PdfDocument, LineHeightIsThePitchOfTheLines)
{
    const struct
    {
        double lineHeight; // mm; 0: none set
        const char* size;  // points
        double low, high;  // mm, for three lines
    } cases[] = {
        {4, "10", 12, 12},
        {4, "8", 12, 12},
        {4, "12", 3 * 12 * 25.4 / 72, 3 * 12 * 25.4 / 72},
        {0, "10", 3 * 10 * 25.4 / 72, 3 * 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " pt");
        PdfDocument document = LandscapeA4();
        document.AddPage(wxLANDSCAPE, wxPAPER_A4);
        document.SetLineHeight(c.lineHeight);
        const double top = document.GetY();
        Write(document, wxString::Format("<p><font size=\"%s\">one<br/>two<br/>three</font></p>", c.size));
        EXPECT_GE(document.GetY() - top, c.low - 1e-9);
        EXPECT_LE(document.GetY() - top, c.high + 1e-9);
    }
}

// In a table cell too, each paragraph's lines are set no tighter than its
// largest text, the first of several paragraphs included.
TEST(PdfDocument, LineHeightHoldsInEachParagraphOfACell)
{
    PdfDocument document = LandscapeA4();
    document.AddPage(wxLANDSCAPE, wxPAPER_A4);
    document.SetLineHeight(4);
    const double top = document.GetY();
    Write(document, "<table><tbody><tr><td><p><font size=\"14\">one<br/>two<br/>three</font></p>"
                    "<p>four</p><p>five</p></td></tr></tbody></table>");
    EXPECT_NEAR(document.GetY() - top, 3 * 14 * 25.4 / 72 + 2 * 4, 1e-6);
}

// A picture is placed where it is asked for, into the bottom margin where
// text would break, as long as it stays on the paper.
TEST(PdfDocument, PictureKeepsItsPlaceDownToThePapersEdge)
{
    const struct
    {
        double top, height; // mm, on a page 210 mm high
        const char* pages;
    } cases[] = {{140, 60, "1"}, {150, 60, "1"}, {151, 60, "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        PdfDocument document = LandscapeA4();
        document.AddPage(wxLANDSCAPE, wxPAPER_A4);
        EXPECT_TRUE(document.Image("map", Stripes(200, 100), 20, c.top, 0, c.height));
        EXPECT_EQ(PdfInfoField(Saved(document, "low-picture.pdf"), "Pages"), c.pages);
    }
}

TEST(PdfDocument, PicturesAreEmbeddedLosslesslyAndKeptByName)
{
    PdfDocument document = LandscapeA4();
    document.AddPage(wxLANDSCAPE, wxPAPER_A4);
    EXPECT_TRUE(document.Image("map", Stripes(400, 200), 20, 20, 100, 0));
    // The name is taken: the first picture is drawn again.
    EXPECT_TRUE(document.Image("map", Stripes(40, 40), 20, 80, 50, 0));
    EXPECT_FALSE(document.Image("other", wxImage(), 20, 150, 50, 0));
    // Past the bottom margin: on a new page.
    EXPECT_TRUE(document.Image("late", Stripes(100, 100), 20, 180, 50, 50));
    const std::string path = Saved(document, "pictures.pdf");

    EXPECT_EQ(PdfInfoField(path, "Pages"), "2");
    const std::string list = RunCommand("pdfimages -list " + ShellQuote(path)).output;
    // page num type width height color comp bpc enc: two uses of one 400 x 200
    // picture on page 1, Flate-encoded (not JPEG), and the third on page 2.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 5) << list;
    EXPECT_NE(list.find("image     400   200  rgb     3   8  image"), std::string::npos) << list;
    EXPECT_EQ(list.find("jpeg"), std::string::npos) << list;
    EXPECT_NE(list.find("   2     2 image     100   100"), std::string::npos) << list;
}

TEST(PdfDocument, InformationAndViewerSettings)
{
    PdfDocument document = LandscapeA4();
    document.SetTitle("A & B <title>");
    document.SetSubject("Subject");
    document.SetAuthor(wxString::FromUTF8("Kestrilon \xC2\xB0"));
    document.SetCreator("Kestrilon version 3.4");
    document.SetDisplayMode(PdfZoom::FullPage, PdfLayout::Continuous);
    Write(document, "<p>text</p>");
    const std::string path = Saved(document, "info.pdf");

    EXPECT_EQ(PdfInfoField(path, "Title"), "A & B <title>");
    EXPECT_EQ(PdfInfoField(path, "Subject"), "Subject");
    EXPECT_EQ(PdfInfoField(path, "Author"), "Kestrilon \u00b0");
    EXPECT_EQ(PdfInfoField(path, "Creator"), "Kestrilon version 3.4");
    EXPECT_EQ(PdfInfoField(path, "Page size"), "841.89 x 595.276 pts (A4)");
    // The catalog of the updated file opens the first page whole, pages in one column.
    const std::string trailer = RunCommand("qpdf --show-object=trailer " + ShellQuote(path)).output;
    const size_t root = trailer.find("/Root ");
    ASSERT_NE(root, std::string::npos) << trailer;
    const std::string catalog =
        RunCommand("qpdf --show-object=" + std::to_string(std::stoi(trailer.substr(root + 6))) + " " +
                   ShellQuote(path)).output;
    EXPECT_NE(catalog.find("/PageLayout /OneColumn"), std::string::npos) << catalog;
    EXPECT_NE(catalog.find("/OpenAction ["), std::string::npos) << catalog;
    EXPECT_NE(catalog.find("/Fit ]"), std::string::npos) << catalog;
}

TEST(PdfDocument, FailedSavesReturnFalse)
{
    const std::string folder = ScratchPath("a-folder.pdf");
    ASSERT_EQ(RunCommand("mkdir " + ShellQuote(folder)).status, 0);
    const std::string targets[] = {"/dev/full", folder, folder + "/missing/x.pdf", ""};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        PdfDocument document = LandscapeA4();
        Write(document, "<p>text</p>");
        EXPECT_FALSE(document.SaveAsFile(target));
        // Saving again after a failure: the finished document is written again.
        EXPECT_TRUE(document.SaveAsFile(ScratchPath("second-try.pdf")));
    }
}
