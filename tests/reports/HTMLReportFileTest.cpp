// The HTML report writer: exact mark-up of its operations, and whole pages
// judged by tidy and libxml2's HTML parser.
#include "reports/HTMLReportFile.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/reports/SampleReport.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Everything an operation sequence writes after the page head.
std::string BodyOf(const std::function<void(HTMLReportFile&)>& operations)
{
    // Every call reuses one scratch file name. The inner block destroys the writer before the file
    // is read back. No header is written, so the file holds only what the operations wrote.
    const std::string path = ScratchPath("body.htm");
    {
        HTMLReportFile writer(path);
        EXPECT_TRUE(writer.file.IsOpened());
        operations(writer);
        // Close returns false when a write or the close failed (see the /dev/full test below).
        EXPECT_TRUE(writer.Close());
    }
    return testfiles::Read(path);
}

// Writes a whole page with a header whose background is #e0ffff, the sample body, a closing table
// end, a paragraph of four breaks and the document's end. Tidy and xmllint then check it.
std::string WriteSamplePage(const std::string& name)
{
    const std::string path = ScratchPath(name);
    HTMLReportFile writer(path);
    writer.SetGenerator("Kestrilon version 3.4");
    writer.SetTitle("GREAT CIRCLE DISTANCE CALCULATIONS");
    writer.WriteHeader("#e0ffff");
    WriteSampleBody(writer, {"<br>", "sup"});
    writer.EndTable();
    writer.BeginParagraph("");
    writer.LineBreak(4);
    writer.EndDocument();
    EXPECT_TRUE(writer.Close());
    return path;
}

} // namespace

TEST(HTMLReportFile, TypicalTableWritesNoEndTagsForCellsAndRows)
{
    const std::string body = BodyOf([](HTMLReportFile& w) {
        w.BeginTable("");
        w.BeginRow("");
        w.WriteCell("A", true, "mid", 2, 1);
        w.WriteCell("B", false, "", 1, 1);
        w.EndTable();
    });
    // Cells and rows get no </td> or </tr>. The class of a cell goes on its <p>, bold wraps the
    // text in <b>, and a rowspan of 1 is left out. EndTable writes </table>, a non-breaking space
    // and a break that clears floats.
    EXPECT_EQ(body, "\n<table >\n"
                    "\n<tr>\n"
                    "\n\t<td colspan=\"2\"><p class=\"mid\"><b>A</b>"
                    "\n\t<td><p>B"
                    "\n</table>&nbsp;\n<br style=\"clear:left\">\n");
}

TEST(HTMLReportFile, OperationsWriteTheirExactMarkup)
{
    // With an empty class no class attribute is written, though "<table >" keeps its space.
    // BeginParagraph closes an open paragraph, even one begun by a cell. A span of 0 writes no
    // cell at all, and LineBreak writes nothing for 0 or below. EndTable with no table open writes
    // only the clearing break. EndDocument closes each open table in turn before </body></html>.
    const struct
    {
        const char* what;
        std::function<void(HTMLReportFile&)> operations;
        const char* written;
    } cases[] = {
        {"two paragraphs in a row", [](HTMLReportFile& w) { w.BeginParagraph(""); w.BeginParagraph("ver"); },
         "<p></p>\n<p class=\"ver\">"},
        {"paragraph after a cell", [](HTMLReportFile& w) { w.WriteCell("x", false, "", 1, 1); w.BeginParagraph(""); },
         "\n\t<td><p>x</p>\n<p>"},
        {"row with a class", [](HTMLReportFile& w) { w.BeginRow("top"); }, "\n<tr class=\"top\" >\n"},
        {"table with a class", [](HTMLReportFile& w) { w.BeginTable("nofrill"); },
         "\n<table class=\"nofrill\" >\n"},
        {"cell with both spans", [](HTMLReportFile& w) { w.BeginCell(3, 2, "nofrill"); },
         "\n\t<td class=\"nofrill\" colspan=\"3\" rowspan=\"2\">"},
        {"cell of colspan 0", [](HTMLReportFile& w) { w.BeginCell(0, 1, ""); }, ""},
        {"cell of rowspan 0", [](HTMLReportFile& w) { w.BeginCell(1, 0, ""); }, ""},
        {"line breaks", [](HTMLReportFile& w) { w.LineBreak(2); w.LineBreak(0); w.LineBreak(-1); },
         "<br>\n<br>\n"},
        {"bold and plain text", [](HTMLReportFile& w) { w.WriteText("<sup>2</sup>", true); w.WriteText("&amp;", false); },
         "<b><sup>2</sup></b>&amp;"},
        {"end table with none open", [](HTMLReportFile& w) { w.EndTable(); w.BeginTable(""); w.EndDocument(); },
         "<br style=\"clear:left\">\n\n<table >\n\n</table>&nbsp;\n<br style=\"clear:left\">\n"
         "\n</body>\n</html>\n"},
        {"end document with two tables open",
         [](HTMLReportFile& w) { w.BeginTable(""); w.BeginTable(""); w.EndDocument(); },
         "\n<table >\n\n<table >\n"
         "\n</table>&nbsp;\n<br style=\"clear:left\">\n\n</table>&nbsp;\n<br style=\"clear:left\">\n"
         "\n</body>\n</html>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BodyOf(c.operations), c.written);
    }
}

TEST(HTMLReportFile, RowsSplitAtTabs)
{
    // Each tab ends a cell: two tabs in a row give an empty cell between them, and a leading tab
    // gives an empty first cell. A trailing tab adds no cell, and empty text gives a row with no
    // cells.
    const struct
    {
        const char* text;
        const char* cells;
    } cases[] = {
        {"a\tb", "\n\t<td><p>a\n\t<td><p>b"},
        {"a\t\tb", "\n\t<td><p>a\n\t<td><p>\n\t<td><p>b"},
        {"\ta", "\n\t<td><p>\n\t<td><p>a"},
        {"a\t", "\n\t<td><p>a"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BodyOf([&](HTMLReportFile& w) { w.WriteRow(c.text, ""); }),
                  std::string("\n<tr>\n") + c.cells);
    }
}

TEST(HTMLReportFile, NewPageHasDefaultTitleAndEmptyGeneratorLine)
{
    // Without SetTitle or SetGenerator the heading is "HTML REPORT FORMAT" and the generator
    // paragraph holds only a break. rfind at position 0 tests that the page starts with the
    // doctype. The colour argument goes straight into the body's style.
    const std::string page = BodyOf([](HTMLReportFile& w) { w.WriteHeader("white"); });
    EXPECT_EQ(page.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                         "\"http://www.w3.org/TR/html4/loose.dtd\">\n<html>\n", 0), 0u);
    EXPECT_NE(page.find("\t\t\tbody { background:white; color:black; margin-left:80px;}\n"), std::string::npos);
    EXPECT_NE(page.find("<h1>HTML REPORT FORMAT</h1>\n<p class=\"ver\"><br></p>\n\n"), std::string::npos);
}

TEST(HTMLReportFile, EscapesTitleGeneratorAndPathOnly)
{
    const struct
    {
        const char* title;
        const char* written;
    } cases[] = {
        {"A & B", "A &amp; B"},
        {"A &amp; B", "A &amp; B"}, // never A &amp;amp; B
        {"a <b> c", "a &lt;b&gt; c"},
    };
    // The title is escaped in the heading and in <title>, without doubling entities it already
    // has. The file path in <title> is escaped too, and the generator's quotes become &quot;. Text
    // given to WriteText is written unescaped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string folder = ScratchPath("R&D <1>");
        ASSERT_EQ(RunCommand("mkdir " + ShellQuote(folder)).status, 0);
        const std::string path = folder + "/report.htm";
        {
            HTMLReportFile writer(path);
            writer.SetTitle(c.title);
            writer.SetGenerator("Kestrilon \"3.4\"");
            writer.WriteHeader("#e0ffff");
            writer.WriteText("<b>finished</b> &amp;", false);
            EXPECT_TRUE(writer.Close());
        }
        const std::string page = testfiles::Read(path);
        EXPECT_NE(page.find(std::string("<h1>") + c.written + "</h1>"), std::string::npos);
        EXPECT_NE(page.find("R&amp;D &lt;1&gt;/report.htm - " + std::string(c.written) +
                            " - Kestrilon &quot;3.4&quot;</title>"), std::string::npos);
        EXPECT_NE(page.find("content=\"Kestrilon &quot;3.4&quot;\""), std::string::npos);
        EXPECT_NE(page.find("<b>finished</b> &amp;"), std::string::npos);
    }
}

TEST(HTMLReportFile, TextIsUtf8WithoutByteOrderMark)
{
    const std::string page = BodyOf([](HTMLReportFile& w) {
        w.WriteText(wxString(L"12.5\u00B0 Z\u00FCrich"), false);
    });
    // The whole file is compared, so it must start with the text itself and no UTF-8 byte-order
    // mark. Here "°" is C2 B0 and "ü" is C3 BC.
    EXPECT_EQ(page, "12.5\xC2\xB0 Z\xC3\xBCrich");
}

TEST(HTMLReportFile, WholeReportPassesTidyAndLibxml2)
{
    const std::string path = WriteSamplePage("report.htm");
    const CommandResult tidy = RunCommand("tidy -errors -q " + ShellQuote(path));
    // tidy exits 2 on errors, 1 on warnings only; -errors prints errors alone.
    EXPECT_LT(tidy.status, 2) << tidy.output;
    EXPECT_EQ(tidy.output.find("Error"), std::string::npos) << tidy.output;
    const CommandResult xmllint = RunCommand("xmllint --html --noout " + ShellQuote(path));
    EXPECT_EQ(xmllint.status, 0) << xmllint.output;
    EXPECT_EQ(xmllint.output, "") << xmllint.output;
    // The texts as a browser shows them: entities decoded, "°" and accents kept.
    const CommandResult text = RunCommand("xmllint --html --xpath 'string(//table[1])' " + ShellQuote(path));
    EXPECT_NE(text.output.find("Sydney & <Bondi> Caf\u00e9"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("-33.7300\u00b0"), std::string::npos) << text.output;
}

TEST(HTMLReportFile, FailedWritesAreReportedAndNothingCrashes)
{
    {
        // A full disk shows at the flush or the close.
        HTMLReportFile writer("/dev/full");
        ASSERT_TRUE(writer.file.IsOpened());
        writer.WriteHeader("#e0ffff");
        WriteSampleBody(writer, {"<br>", "sup"});
        writer.EndDocument();
        EXPECT_FALSE(writer.Close());
        EXPECT_FALSE(writer.file.IsOpened());
    }
    {
        // A folder where the file must be: nothing opens, every operation is harmless.
        const std::string folder = ScratchPath("folder.htm");
        ASSERT_EQ(RunCommand("mkdir " + ShellQuote(folder)).status, 0);
        // A directory cannot be opened as a file, so the writer stays unopened. Each later
        // operation and Close must then return without writing, and Close reports false.
        HTMLReportFile writer(folder);
        EXPECT_FALSE(writer.file.IsOpened());
        writer.WriteHeader("#e0ffff");
        writer.WriteCell("x", true, "mid", 1, 1);
        writer.EndDocument();
        EXPECT_FALSE(writer.Close());
    }
    {
        HTMLReportFile writer("/dev/full");
        writer.WriteHeader("#e0ffff");
    } // destroyed unclosed: closed once, silently
}
