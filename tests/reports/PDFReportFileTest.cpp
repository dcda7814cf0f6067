// The PDF report writer: the mark-up blocks it hands to its document and
// whole reports judged by qpdf and poppler.
#include "reports/PDFReportFile.h"
#include "reports/ReportFinish.h"
#include "tests/reports/PdfTestTools.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/reports/SampleReport.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <functional>
#include <memory>

namespace {

// The messages of one level logged while `run` runs.
std::vector<std::string> Logged(wxLogLevel wanted, const std::function<void()>& run)
{
    // A wxLog target that keeps the text of each record whose level equals the wanted one exactly,
    // so a level above or below it is dropped.
    class LevelLog : public wxLog
    {
    public:
        explicit LevelLog(wxLogLevel level) : level_(level) {}
        std::vector<std::string> messages;

    protected:
        // Receives every record sent to the active target; the message is stored as UTF-8 so tests
        // compare it with std::string.
        void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override
        {
            if (level == level_)
                messages.push_back(message.ToStdString(wxConvUTF8));
        }

    private:
        wxLogLevel level_;
    };
    auto* log = new LevelLog(wanted);
    // SetActiveTarget hands back the target it replaces; holding it in a unique_ptr gives it back
    // later without losing it.
    std::unique_ptr<wxLog> previous(wxLog::SetActiveTarget(log));
    run();
    // The messages are copied out before the target is deleted, since they live inside it.
    std::vector<std::string> messages = log->messages;
    // The previous target is restored first and only then is ours deleted, so the active target
    // never points at a freed object.
    wxLog::SetActiveTarget(previous.release());
    delete log;
    return messages;
}

// A document that keeps each block of mark-up handed to it, then draws it.
class RecordingDocument : public PdfDocument
{
public:
    // The page is added here because WriteXml draws into the current page, and a fresh document
    // has none.
    RecordingDocument() : PdfDocument(wxLANDSCAPE, "mm", wxPAPER_A4) { AddPage(wxLANDSCAPE, wxPAPER_A4); }
    // Records the block before drawing it, so a block is recorded even when drawing it fails.
    bool WriteXml(const wxString& markup, wxString& error) override
    {
        blocks.push_back(markup.ToStdString(wxConvUTF8));
        return PdfDocument::WriteXml(markup, error);
    }
    std::vector<std::string> blocks;
};

// The mark-up blocks handed over while operations run on a new writer,
// which logs nothing of them.
std::vector<std::string> HandedOver(const std::function<void(PDFReportFile&)>& operations)
{
    // An empty file name: this writer is only used to see what it hands over, not to save a file.
    PDFReportFile writer("");
    auto document = std::make_unique<RecordingDocument>();
    // The reference is taken before the document is moved into the writer; it still names the same
    // vector, now owned by the writer.
    const std::vector<std::string>& blocks = document->blocks;
    writer.document = std::move(document);
    // Any debug message logged while the operations run fails the test.
    EXPECT_EQ(Logged(wxLOG_Debug, [&] { operations(writer); }), std::vector<std::string>());
    // The vector is copied into the return value before the writer, and with it the document, is
    // destroyed.
    return blocks;
}

std::string WriteSampleReport(const std::string& name, const wxImage& map)
{
    const std::string path = ScratchPath(name);
    PDFReportFile writer(path);
    writer.SetGenerator("Kestrilon version 3.4");
    writer.SetTitle("GREAT CIRCLE DISTANCE CALCULATIONS");
    writer.WriteHeader();
    WriteSampleBody(writer, {"<br/>", "SUP"});
    writer.EndDocument();
    writer.WriteImage("map", map, 200, 0);
    EXPECT_TRUE(writer.Close());
    return path;
}

// A world-map-like picture: blue sea, a green band, a white line.
wxImage MapPicture()
{
    wxImage image(720, 360);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 720; ++x) {
            // Squares of 60 pixels; a square is land when its column and row indices add up to a
            // multiple of 3, e.g. x 0 to 59 and y 0 to 59 give 0, land, while x 60 gives 1, sea.
            const bool land = (x / 60 + y / 60) % 3 == 0;
            image.SetRGB(x, y, land ? 60 : 20, land ? 140 : 60, land ? 60 : 160);
        }
    // The white line falls one pixel every 10 columns, from row 180 at x 0 to row 251 at x 719, so
    // it stays inside the 360 rows.
    for (int x = 0; x < 720; ++x)
        image.SetRGB(x, 180 + x / 10, 255, 255, 255);
    return image;
}

} // namespace

TEST(PDFReportFile, TypicalTableIsHandedOverAsOneBlock)
{
    // A whole table reaches the document as one block, ended by a line break, only when EndTable
    // runs.
    const auto blocks = HandedOver([](PDFReportFile& w) {
        w.BeginTable("");
        w.BeginRow("");
        // colspan 2, bold and the "mid" style become a colspan attribute, a centred paragraph and
        // <b>.
        w.WriteCell("A", true, "mid", 2, 1);
        w.WriteCell("B", false, "", 1, 1);
        w.EndTable();
    });
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0], "<table border=\"1\" cellpadding=\"2\"><tbody><tr>"
                         "<td colspan=\"2\"><p align=\"center\"><b>A</b></p></td>"
                         "<td><p>B</p></td></tr></tbody></table><br />");
}

TEST(PDFReportFile, OperationsHandOverTheirExactMarkup)
{
    const struct
    {
        const char* what;
        std::function<void(PDFReportFile&)> operations;
        std::vector<std::string> blocks;
    } cases[] = {
        {"styles, matched with case",
         [](PDFReportFile& w) {
             // Each paragraph is handed over when the next one begins, and the last at
             // EndDocument, so eight styles give eight blocks; "Red" differs from "red" only in
             // case and gets no colour.
             for (const char* style : {"red", "Red", "mid", "midred", "top", "ver", "note", ""}) {
                 w.BeginParagraph(style);
                 w.WriteText("x", false);
             }
             w.EndDocument();
         },
         {"<p><font color=\"red\">x</font></p>", "<p>x</p>", "<p align=\"center\">x</p>",
          "<p align=\"center\"><font color=\"red\">x</font></p>",
          "<p align=\"center\"><font size=\"12\"><b>x</b></font></p>", "<p><font size=\"8\">x</font></p>",
          "<p align=\"justify\"><font size=\"8\">x</font></p>", "<p>x</p>"}},
        {"bold text inside a bold style",
         [](PDFReportFile& w) { w.BeginParagraph("top"); w.WriteText("T", true); w.EndDocument(); },
         {"<p align=\"center\"><font size=\"12\"><b><b>T</b></b></font></p>"}},
        {"raw line break outside everything", [](PDFReportFile& w) { w.Write("<br />"); }, {"<br />"}},
        {"borderless table", [](PDFReportFile& w) { w.BeginTable("nofrill"); w.EndTable(); },
         {"<table border=\"0\" cellpadding=\"2\"><tbody></tbody></table><br />"}},
        {"open rows end at the next row and at the table end",
         [](PDFReportFile& w) {
             w.BeginTable("");
             // Cells are split at tabs; the tab at the end adds no empty cell, so this row has two
             // cells.
             w.WriteRow("a\tb\t", "mid");
             w.WriteRow("c", "");
             w.EndTable();
         },
         {"<table border=\"1\" cellpadding=\"2\"><tbody>"
          "<tr><td><p align=\"center\">a</p></td><td><p align=\"center\">b</p></td></tr>"
          "<tr><td><p>c</p></td></tr></tbody></table><br />"}},
        {"a cell of colspan 0 changes nothing",
         [](PDFReportFile& w) {
             w.BeginTable("");
             w.BeginRow("");
             w.WriteCell("a", false, "", 1, 1);
             // A colspan or rowspan of 0 opens no cell, so "b" is written into the paragraph of
             // cell "a", giving "ab".
             w.BeginCell(0, 1, "");
             w.BeginCell(1, 0, "");
             w.WriteText("b", false);
             w.EndTable();
         },
         {"<table border=\"1\" cellpadding=\"2\"><tbody><tr><td><p>ab</p></td></tr></tbody></table><br />"}},
        {"title block",
         [](PDFReportFile& w) { w.BeginParagraph(""); w.WriteTitle("T"); },
         {"<p></p>", "<p align=\"left\"><font size=\"18\"><b>T</b></font></p>"}},
        {"header of a writer without title",
         [](PDFReportFile& w) { w.WriteHeader(); },
         {"<p align=\"left\"><font size=\"18\"><b>REPORT TITLE</b></font></p>",
          "<p><font size=\"8\"><br /></font></p>"}},
        {"end document closes every table",
         [](PDFReportFile& w) {
             w.BeginTable("");
             w.BeginRow("");
             w.BeginCell(1, 1, "");
             w.BeginParagraph("mid");
             w.WriteText("x", false);
             // Paragraph, cell, row and table are all closed here, in one block.
             w.EndDocument();
         },
         {"<table border=\"1\" cellpadding=\"2\"><tbody><tr><td><p align=\"center\">x</p></td></tr>"
          "</tbody></table><br />"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HandedOver(c.operations), c.blocks);
    }
}

TEST(PDFReportFile, WholeReportIsReadByQpdfAndPoppler)
{
    const std::string path = WriteSampleReport("report.pdf", MapPicture());
    const CommandResult check = RunCommand("qpdf --check " + ShellQuote(path));
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_EQ(PdfInfoField(path, "Title"), "GREAT CIRCLE DISTANCE CALCULATIONS");
    EXPECT_EQ(PdfInfoField(path, "Subject"), "GREAT CIRCLE DISTANCE CALCULATIONS");
    EXPECT_EQ(PdfInfoField(path, "Author"), "Kestrilon version 3.4");
    EXPECT_EQ(PdfInfoField(path, "Creator"), "Kestrilon version 3.4");
    // A4 in landscape: 297 mm by 210 mm at 72 points per 25.4 mm give 841.89 by 595.276 points.
    EXPECT_EQ(PdfInfoField(path, "Page size"), "841.89 x 595.276 pts (A4)");

    const std::string text = PdfText(path);
    std::string missing;
    EXPECT_TRUE(InOrder(text, SampleTextsInOrder(), missing)) << missing << "\n" << text;

    const std::string images = RunCommand("pdfimages -list " + ShellQuote(path)).output;
    // The map is embedded at its own size, 720 by 360 pixels, not the 200 passed to WriteImage.
    EXPECT_NE(images.find("image     720   360  rgb"), std::string::npos) << images;

    // Every page renders.
    const std::string prefix = ScratchPath("report-page");
    // At 60 dots per inch; pdftoppm writes each page to the prefix followed by its page number,
    // and the first page's file is checked.
    const CommandResult render = RunCommand("pdftoppm -r 60 -png " + ShellQuote(path) + " " + ShellQuote(prefix));
    EXPECT_EQ(render.status, 0) << render.output;
    EXPECT_FALSE(testfiles::Read(prefix + "-1.png").empty());
}

TEST(PDFReportFile, TitleWithAmpersandReadsPlainInTheDocumentInformation)
{
    // A bare "&" and one already written as "&amp;" both end up stored as "A &amp; B", escaped
    // once, and read as plain "A & B".
    for (const char* title : {"A & B", "A &amp; B"}) {
        SCOPED_TRACE(title);
        const std::string path = ScratchPath("ampersand.pdf");
        {
            PDFReportFile writer(path);
            writer.SetTitle(title);
            // Angle brackets in the generator must show as written, both in the Creator field and
            // on the page.
            writer.SetGenerator("Kestrilon <3.4>");
            EXPECT_EQ(writer.title, "A &amp; B");
            writer.WriteHeader();
            EXPECT_TRUE(writer.Close());
        }
        EXPECT_EQ(PdfInfoField(path, "Title"), "A & B");
        EXPECT_EQ(PdfInfoField(path, "Creator"), "Kestrilon <3.4>");
        std::string missing;
        EXPECT_TRUE(InOrder(PdfText(path), {"A & B", "Kestrilon <3.4>"}, missing)) << missing;
    }
}

TEST(PDFReportFile, ImageFollowsTheOpenTable)
{
    const std::string path = ScratchPath("image-after-table.pdf");
    PDFReportFile writer(path);
    writer.WriteHeader();
    writer.BeginTable("");
    writer.WriteRow("last row", "mid");
    // WriteImage closes the open table first: no table stays open and nothing is left waiting to
    // be handed over.
    writer.WriteImage("map", MapPicture(), 200, 0);
    EXPECT_EQ(writer.tableDepth, 0);
    EXPECT_TRUE(writer.pending.empty());
    EXPECT_TRUE(writer.Close());
    std::string missing;
    EXPECT_TRUE(InOrder(PdfText(path), {"REPORT TITLE", "last row"}, missing)) << missing;
    EXPECT_NE(RunCommand("pdfimages -list " + ShellQuote(path)).output.find("720   360"), std::string::npos);
}

TEST(PDFReportFile, CloseSavesOnceAndFailuresReturnFalse)
{
    const std::string folder = ScratchPath("folder.pdf");
    ASSERT_EQ(RunCommand("mkdir " + ShellQuote(folder)).status, 0);
    // /dev/full refuses every write, a folder cannot be opened as a file, and an empty name names
    // nothing; each must make Close return false.
    for (const std::string& target : {std::string("/dev/full"), folder, std::string()}) {
        SCOPED_TRACE(target);
        PDFReportFile writer(target);
        ASSERT_TRUE(writer.document);
        writer.WriteHeader();
        WriteSampleBody(writer, {"<br/>", "SUP"});
        EXPECT_FALSE(writer.Close());
        // A failed Close clears the file name.
        EXPECT_TRUE(writer.fileName.empty());
    }
    const std::string path = ScratchPath("once.pdf");
    {
        PDFReportFile writer(path);
        writer.WriteHeader();
        EXPECT_TRUE(writer.Close());
        // The first Close saved the document and cleared the name, so a second Close has nothing
        // to save.
        EXPECT_FALSE(writer.Close());
    }
    EXPECT_EQ(RunCommand("qpdf --check " + ShellQuote(path)).status, 0);
    // Destruction without Close saves the document.
    const std::string unclosed = ScratchPath("unclosed.pdf");
    {
        // The writer goes out of scope without Close; its destructor must still save the open
        // paragraph.
        PDFReportFile writer(unclosed);
        writer.WriteHeader();
        writer.BeginParagraph("");
        writer.WriteText("left open", false);
    }
    std::string missing;
    EXPECT_TRUE(InOrder(PdfText(unclosed), {"REPORT TITLE", "left open"}, missing)) << missing;
}

// A report missing a block it could not read is no report: not saved, not
// claimed written, and the message says what failed.
TEST(PDFReportFile, MarkupTheDocumentCannotReadIsAFailedReport)
{
    const std::string path = ScratchPath("dropped-block.pdf");
    PDFReportFile writer(path);
    writer.WriteHeader();
    writer.BeginTable("");
    // The tab splits the text into cells "<B>Tab" and "here</B>", so neither cell's mark-up is
    // whole and the document cannot read the table.
    writer.WriteRow("<B>Tab\there</B>", "mid"); // the bold element split across two cells
    writer.EndTable();
    writer.BeginParagraph("");
    writer.WriteText("after the table", false);
    writer.EndDocument();
    // The stored error names the element in lower case, as "<b>".
    EXPECT_NE(writer.markupError.find("<b>"), wxString::npos) << writer.markupError;
    // FinishReport must return false, log exactly one error and leave no file at the path.
    const std::vector<std::string> errors = Logged(wxLOG_Error, [&] { EXPECT_FALSE(FinishReport(writer, path)); });
    EXPECT_FALSE(wxFileExists(path));
    ASSERT_EQ(errors.size(), 1u);
    // rfind at position 0 checks that the message starts with this text.
    EXPECT_EQ(errors[0].rfind("Error - report not written, part of it could not be laid out (<b>", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
}
