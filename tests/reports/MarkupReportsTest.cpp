// The HTML and PDF calculation and batch reports, judged by tidy, libxml2's
// HTML parser, qpdf and poppler; numbers against GeographicLib.
#include "reports/BatchMarkupReports.h"
#include "reports/MarkupReports.h"

#include "geodesy/World.h"
#include "tests/reports/LongNames.h"
#include "tests/reports/PdfTestTools.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/reports/StartUpCalculation.h"
#include "tests/support/ProcessorTime.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// The start-up calculation on WGS84; names that need escaping.
CalculationValues StartUpValues(int page)
{
    CalculationValues v = StartUpCalculation(page);
    v.generator = "Kestrilon 3.4";
    v.description = "DESCRIPTION";
    v.name1 = "Sydney & <Bondi>";
    v.name2 = "Fish &amp; Chips";
    v.rhumbDistance = 17704.486;
    v.rhumbBearing = 302.2;
    v.areaText = "12,345.68";
    return v;
}

// The cells of the data row as a browser reads them.
std::string TableText(const std::string& path)
{
    return RunCommand("xmllint --html --xpath 'string(//table[1])' " + ShellQuote(path)).output;
}

struct PageTexts
{
    int page;
    std::vector<std::string> texts; // in reading order
};

// echo "-33.73 151.25 51.5 -0.45" | GeodSolve -i -p 9
//   -40.29670628425713 -120.32741857001183 16999826.567722790
const PageTexts pageTexts[] = {
    {0, {"Sydney & <Bondi>", "Fish & Chips", "RESULTS", "-33.7300\u00b0", "16,999.827", "319.7\u00b0", " 307.1\u00b0", "59.7\u00b0"}},
    {1, {"Sydney & <Bondi>", "DISTANCE & DIRECTION", "16,999.827", "51.5000\u00b0"}},
    {2, {"GREAT CIRCLE", "RHUMB LINE", "16,999.827", "17,704.486", "302.2\u00b0"}},
    {3, {"Sydney & <Bondi>", "RADIUS", "Coverage Area (km2)", "16,999.827", "12,345.68"}},
};

TEST(MarkupReports, HtmlOfEveryPagePassesTidyAndShowsTheResults)
{
    for (const PageTexts& c : pageTexts)
    {
        SCOPED_TRACE(c.page);
        const std::string path = ScratchPath("page" + std::to_string(c.page) + ".htm");
        ASSERT_TRUE(WriteHTMLReport(wxString::FromUTF8(path), StartUpValues(c.page)));
        const CommandResult tidy = RunCommand("tidy -errors -q " + ShellQuote(path));
        EXPECT_LT(tidy.status, 2) << tidy.output;
        EXPECT_EQ(tidy.output.find("Error"), std::string::npos) << tidy.output;
        const CommandResult xmllint = RunCommand("xmllint --html --noout " + ShellQuote(path));
        EXPECT_EQ(xmllint.output, "");
        std::string missing;
        EXPECT_TRUE(InOrder(TableText(path), c.texts, missing)) << missing << "\n" << TableText(path);
        EXPECT_EQ(testfiles::Read(path).find("&amp;amp;"), std::string::npos);
    }
}

TEST(MarkupReports, PdfOfEveryPagePassesQpdfAndShowsTheResults)
{
    const wxImage map(400, 200);
    for (const PageTexts& c : pageTexts)
    {
        SCOPED_TRACE(c.page);
        const std::string path = ScratchPath("page" + std::to_string(c.page) + ".pdf");
        ASSERT_TRUE(WritePDFReport(wxString::FromUTF8(path), StartUpValues(c.page), map));
        const CommandResult check = RunCommand("qpdf --check " + ShellQuote(path));
        EXPECT_EQ(check.status, 0) << check.output;
        std::vector<std::string> texts = c.texts;
        texts.erase(std::remove(texts.begin(), texts.end(), "Coverage Area (km2)"), texts.end());
        if (c.page == 2)
            texts.push_back("white = Great Circle, green = Rhumb Line");
        std::string missing;
        const std::string text = PdfText(path);
        EXPECT_TRUE(InOrder(text, texts, missing)) << missing << "\n" << text;
        // The map picture, 400 by 200 pixels, below the table.
        EXPECT_NE(RunCommand("pdfimages -list " + ShellQuote(path)).output.find("400   200"), std::string::npos);
    }
}

TEST(MarkupReports, FailedWritesOpenNothing)
{
    TestLog::Clear();
    EXPECT_FALSE(WriteHTMLReport("/dev/full", StartUpValues(0)));
    EXPECT_TRUE(TestLog::Contains("Error writing to batch report file:\n/dev/full", wxLOG_Error));
    TestLog::Clear();
    EXPECT_FALSE(WritePDFReport("/dev/full", StartUpValues(0), wxImage()));
    EXPECT_TRUE(TestLog::Contains("Error writing to batch report file:\n/dev/full", wxLOG_Error));
    TestLog::Clear();
    EXPECT_FALSE(WritePDFReport("", StartUpValues(0), wxImage()));
    EXPECT_TRUE(TestLog::Contains("Error - Failed to open file:", wxLOG_Error));
}

MapList Sites()
{
    MapList sites;
    EXPECT_TRUE(sites.LoadData(KESTRILON_TEST_DATA_DIR "/batch-sites.txt"));
    return sites;
}

// echo "<lat1> <lon1> <lat2> <lon2>" | GeodSolve -i -p 6: s12 248130.661856,
// 1372717.372488 and 3612664.447111 m; azi1 -130.130, 35.667, -107.058.
const std::vector<std::string> batchTexts = {
    "Sydney, Opera House", "Canberra & Parliament <House>", "248.131", "229.9",
    "Melbourne GPO",       "Brisbane City Hall",            "1,372.717", "35.7",
    "Brisbane City Hall",  "Perth Kings Park",              "3,612.664", "252.9",
};

TEST(MarkupReports, BatchHtmlHasPairRowsAndOneSpacer)
{
    const std::string path = ScratchPath("batch.htm");
    TestLog::Clear();
    ASSERT_TRUE(WriteBatchHTMLReport(wxString::FromUTF8(path), Sites(), true, "Kestrilon 3.4", "DESCRIPTION"));
    EXPECT_TRUE(TestLog::Messages().empty());
    const CommandResult tidy = RunCommand("tidy -errors -q " + ShellQuote(path));
    EXPECT_LT(tidy.status, 2) << tidy.output;
    std::string missing;
    EXPECT_TRUE(InOrder(TableText(path), batchTexts, missing)) << missing;
    // Three pair rows and one spacer (none for the break that ends the list).
    EXPECT_EQ(RunCommand("xmllint --html --xpath 'count(//table[1]/tr)' " + ShellQuote(path)).output, "7\n");
    EXPECT_NE(testfiles::Read(path).find("batch-sites.txt"), std::string::npos);
}

TEST(MarkupReports, BatchPdfPassesQpdfAndShowsThePairs)
{
    const std::string path = ScratchPath("batch.pdf");
    ASSERT_TRUE(WriteBatchPDFReport(wxString::FromUTF8(path), Sites(), true, "Kestrilon 3.4", "DESCRIPTION"));
    EXPECT_EQ(RunCommand("qpdf --check " + ShellQuote(path)).status, 0);
    std::string missing;
    // A long name wraps inside its cell.
    std::string text = PdfText(path);
    std::replace(text.begin(), text.end(), '\n', ' ');
    EXPECT_TRUE(InOrder(text, batchTexts, missing)) << missing << "\n" << text;

    TestLog::Clear();
    EXPECT_FALSE(WriteBatchPDFReport("/dev/full", Sites(), true, "Kestrilon 3.4", "DESCRIPTION"));
    EXPECT_TRUE(TestLog::Contains("Error writing to batch report file:\n/dev/full", wxLOG_Error));
    TestLog::Clear();
    EXPECT_FALSE(WriteBatchHTMLReport("/dev/full", Sites(), true, "Kestrilon 3.4", "DESCRIPTION"));
    EXPECT_TRUE(TestLog::Contains("Error writing to batch report file:\n/dev/full", wxLOG_Error));
}

// The cells of every row of the HTML report's first table, as libxml2 reads them.
std::vector<std::vector<std::string>> HtmlTableRows(const std::string& path)
{
    const auto xpath = [&](const std::string& expression) {
        std::string value =
            RunCommand("xmllint --html --xpath " + ShellQuote(expression) + " " + ShellQuote(path)).output;
        if (!value.empty() && value.back() == '\n')
            value.pop_back();
        return value;
    };
    std::vector<std::vector<std::string>> rows;
    const int rowCount = std::stoi(xpath("count(//table[1]/tr)"));
    for (int r = 1; r <= rowCount; ++r) {
        const std::string row = "//table[1]/tr[" + std::to_string(r) + "]";
        const int cellCount = std::stoi(xpath("count(" + row + "/td)"));
        rows.emplace_back();
        for (int c = 1; c <= cellCount; ++c)
            rows.back().push_back(xpath("normalize-space(" + row + "/td[" + std::to_string(c) + "])"));
    }
    return rows;
}

std::string WithoutBlanks(std::string text)
{
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }),
               text.end());
    return text;
}

// The words of the text, joined without blanks, less those that leave(word) says.
template <class Leave>
std::string JoinedWords(const std::string& text, Leave leave)
{
    std::istringstream words(text);
    std::string joined;
    for (std::string word; words >> word;)
        if (!leave(word))
            joined += word;
    return joined;
}

struct LongName
{
    std::string name;
    bool tall; // its row is taller than a page
};

// The PDF report keeps every word between the page's margins (20 mm each
// side and at the foot) and shows every cell of the HTML report of the same
// data: each name with all its letters in order and none added (no hyphen
// drawn where it breaks), each other text word for word, in the order of the
// table. A row taller than a page is drawn page by page, each page's part of
// its cells in turn: there, the name and the other cells are each whole and
// in order. before: texts that come before the table.
void ExpectWholeOnThePage(const std::string& pdf, const std::string& html, const LongName& longName,
                          const std::vector<std::string>& before)
{
    constexpr double margin = 20 * 72 / 25.4; // points
    const std::string& name = longName.name;
    const std::vector<PdfWord> words = PdfWords(pdf);
    ASSERT_FALSE(words.empty());
    std::set<std::string> shown;
    for (const PdfWord& word : words) {
        EXPECT_GE(word.xMin, margin - 0.5) << word.text << " on page " << word.page;
        EXPECT_LE(word.xMax, word.pageWidth - margin + 0.5) << word.text << " on page " << word.page;
        EXPECT_LE(word.yMax, word.pageHeight - margin + 0.5) << word.text << " on page " << word.page;
        shown.insert(word.text);
    }
    std::vector<std::string> texts;
    for (const std::string& text : before)
        texts.push_back(WithoutBlanks(text));
    std::vector<std::string> otherCells; // the cells but the name's
    std::set<std::string> otherWords;
    const std::vector<std::vector<std::string>> rows = HtmlTableRows(html);
    ASSERT_GT(rows.size(), 3u);
    for (const std::vector<std::string>& row : rows) {
        for (const std::string& cell : row) {
            texts.push_back(WithoutBlanks(cell));
            if (cell == name)
                continue;
            otherCells.push_back(WithoutBlanks(cell));
            std::istringstream cellWords(cell);
            for (std::string word; cellWords >> word;) {
                EXPECT_EQ(shown.count(word), 1u) << word << " is not a word of the page";
                otherWords.insert(word);
            }
        }
    }
    const std::string text = PdfText(pdf);
    std::string missing;
    if (!longName.tall) {
        EXPECT_TRUE(InOrder(WithoutBlanks(text), texts, missing)) << missing << "\n" << text;
    } else {
        std::vector<std::string> beforeAndName = texts;
        beforeAndName.resize(before.size());
        beforeAndName.push_back(WithoutBlanks(name));
        const std::string lessOtherCells =
            JoinedWords(text, [&](const std::string& word) { return otherWords.count(word) > 0; });
        EXPECT_TRUE(InOrder(lessOtherCells, beforeAndName, missing)) << missing << "\n" << lessOtherCells;
        // The name is letters and blanks only: its parts are the words of letters found in it.
        const std::string lessName = JoinedWords(text, [&](const std::string& word) {
            return std::all_of(word.begin(), word.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }) &&
                   name.find(word) != std::string::npos;
        });
        EXPECT_TRUE(InOrder(lessName, otherCells, missing)) << missing << "\n" << lessName;
    }
    EXPECT_FALSE(DrawsAddedHyphen(pdf));
}

// Names that do not fit their column, and names that make a row taller
// than a page, which goes on over the next pages.
const LongName longNames[] = {
    {LongPlaceName, false}, {BlanklessName(), false}, {LetterName(2000), true}, {WordsName(3000), true}};

TEST(MarkupReports, BatchPdfWithALongNameKeepsEveryColumnOnThePage)
{
    for (const LongName& longName : longNames) {
        const std::string& name = longName.name;
        SCOPED_TRACE(name.substr(0, 100));
        // The input file is named after the site, for a long header line too.
        const std::string input = ScratchPath(name.substr(0, 200) + ".txt");
        std::ofstream(input) << "P\n53.2245,-4.1977," << name << "\n51.5074,-0.1278,London\n48.8566,2.3522,Paris\n";
        MapList sites;
        ASSERT_TRUE(sites.LoadData(wxString::FromUTF8(input)));
        const std::string html = ScratchPath("long-batch.htm");
        const std::string pdf = ScratchPath("long-batch.pdf");
        ASSERT_TRUE(WriteBatchHTMLReport(wxString::FromUTF8(html), sites, true, "Kestrilon 3.4", "DESCRIPTION"));
        ASSERT_TRUE(WriteBatchPDFReport(wxString::FromUTF8(pdf), sites, true, "Kestrilon 3.4", "DESCRIPTION"));
        ExpectWholeOnThePage(pdf, html, longName, {"Input File:", input});
    }
}

// Processor time of writing a batch PDF of 300 sites along a coast, every
// other one named by name when it is given, else all by short names of their
// own: the least of tries, each taking its turn with the other batch.
std::pair<double, double> BatchPdfSeconds(const std::string& name, int tries)
{
    MapList ordinary, named;
    for (int i = 0; i < 300; ++i) {
        MapPoint site;
        site.kind = MarkedPoint;
        site.lat = -40 + 0.02 * i;
        site.lon = 145 + 0.01 * i;
        site.name = wxString::Format("Site %d & <%d>", i, i);
        ordinary.push_back(site);
        if (i % 2)
            site.name = wxString::FromUTF8(name);
        named.push_back(site);
    }
    const auto seconds = [](const MapList& sites) {
        const std::string pdf = ScratchPath("timed-batch.pdf");
        return ProcessorSeconds([&] {
            EXPECT_TRUE(WriteBatchPDFReport(wxString::FromUTF8(pdf), sites, true, "Kestrilon 3.4", "DESCRIPTION"));
        });
    };
    std::pair<double, double> least{HUGE_VAL, HUGE_VAL};
    for (int i = 0; i < tries; ++i) {
        least.first = std::min(least.first, seconds(ordinary));
        least.second = std::min(least.second, seconds(named));
    }
    return least;
}

// Every other name of the batch breaks inside its word, which decides how its
// paragraph is laid out: the cells are laid out once each, between characters
// at once, and the batch costs less than three times the ordinary one
// (callgrind: 2.35 times the instructions; 4.7 when each of those paragraphs
// was laid out twice, the second time looking for a word's end first).
TEST(MarkupReports, BatchPdfOfNamesThatBreakCostsUnderThreeTimesTheOrdinary)
{
    const auto [ordinary, named] = BatchPdfSeconds(BlanklessName(), 5);
    EXPECT_LT(named, 3 * ordinary) << named << " s against " << ordinary << " s";
}

TEST(MarkupReports, PdfWithALongNameKeepsEveryColumnOnThePage)
{
    const wxImage map(400, 200);
    for (const LongName& longName : longNames) {
        const std::string& name = longName.name;
        SCOPED_TRACE(name.substr(0, 100));
        CalculationValues values = StartUpValues(0);
        values.name1 = wxString::FromUTF8(name);
        const std::string html = ScratchPath("long.htm");
        const std::string pdf = ScratchPath("long.pdf");
        ASSERT_TRUE(WriteHTMLReport(wxString::FromUTF8(html), values));
        ASSERT_TRUE(WritePDFReport(wxString::FromUTF8(pdf), values, map));
        ExpectWholeOnThePage(pdf, html, longName, {});
    }
}

} // namespace
