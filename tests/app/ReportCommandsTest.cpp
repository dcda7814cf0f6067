// The File menu's "Save Report" and "Batch Report" through the real main
// window: the dialogs answered with files in a scratch folder, the viewer
// replaced by a recorder. CSV read by Python's csv module, HTML judged by
// tidy, PDF by qpdf and poppler; numbers against GeographicLib.
#include "tests/app/ExportTestSupport.h"
#include "tests/app/FakeOpener.h"
#include "tests/app/FileDialogAnswer.h"
#include "tests/app/FrameDriver.h"
#include "tests/app/ProgramLogTarget.h"
#include "tests/app/RunWithoutInput.h"

#include "app/ShellOpen.h"
#include "geodesy/MagneticDeclination.h"
#include "pages/CoveragePanel.h"
#include "tests/reports/CsvReadBack.h"
#include "tests/reports/LongNames.h"
#include "tests/reports/PdfTestTools.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"
#include "views/DxMaps.h"
#include "views/FlatMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace {

using reporttest::Number;
using reporttest::Rows;

struct Opened
{
    wxString path;
    bool browser;
};

class ReportCommands : public testing::Test
{
protected:
    void SetUp() override
    {
        TestLog::Clear();
        SetShellOpener([this](const wxString& path, bool browser) {
            opened.push_back({path, browser});
            return viewerStarts;
        });
    }
    void TearDown() override { SetShellOpener({}); }

    // Runs a menu command with its file dialogs answered in turn.
    FileDialogAnswer::Seen Run(int command, std::deque<FileDialogAnswer::Answer> answers)
    {
        FileDialogAnswer answer(std::move(answers));
        answer.onOpen = [this] { helpTopicsWhileOpen.push_back(f.helpTopic); };
        driver.Menu(command);
        return answer.seen.empty() ? FileDialogAnswer::Seen{} : answer.seen.back();
    }

    FrameDriver driver;
    MainFrame& f = driver.frame();
    std::vector<Opened> opened;
    std::vector<int> helpTopicsWhileOpen;
    bool viewerStarts = true;
};

std::string PdfText(const wxString& path)
{
    std::string text = RunCommand("pdftotext -raw " + ShellQuote(path.utf8_string()) + " -").output;
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// tidy's errors; "" when the page has none (warnings such as a table
// without a summary attribute are not errors).
std::string TidyErrors(const wxString& path)
{
    const std::string out = RunCommand("tidy -errors -q " + ShellQuote(path.utf8_string()) + "; echo status $?").output;
    return out.find("Error:") == std::string::npos && out.find("status 2") == std::string::npos ? "" : out;
}

// The text of an HTML report's first table ("html", the page judged by
// tidy) or of a PDF report ("pdf", the file judged by qpdf).
std::string CheckedTableText(const wxString& path, const std::string& form)
{
    if (form == "html")
    {
        EXPECT_EQ(TidyErrors(path), "");
        return RunCommand("xmllint --html --xpath 'string(//table[1])' " + ShellQuote(path.utf8_string())).output;
    }
    EXPECT_EQ(RunCommand("qpdf --check " + ShellQuote(path.utf8_string()) + " >/dev/null; echo $?").output,
              "0\n");
    return PdfText(path);
}

struct FormCase
{
    const char* name;
    bool browser;    // opened in the browser, else with the file's application
    const char* form; // "csv", "html" or "pdf": what the file holds
};

// The file's extension picks the form; "html" is not "htm" and gets CSV.
const FormCase formCases[] = {
    {"report.csv", false, "csv"}, {"report.txt", false, "csv"}, {"report.html", false, "csv"},
    {"report.htm", true, "html"}, {"report.pdf", false, "pdf"},
};

TEST_F(ReportCommands, ExtensionChoosesTheFormAndTheViewer)
{
    for (const FormCase& c : formCases)
    {
        SCOPED_TRACE(c.name);
        opened.clear();
        const wxString path = exporttest::Scratch(c.name);
        const FileDialogAnswer::Seen seen = Run(MainFrame::ID_SAVE_REPORT, {path});
        EXPECT_EQ(seen.title, "Save Calculation Report As ...");
        EXPECT_EQ(seen.proposedName, "Report-GreatCircle_(33.7300S151.2500E_to_51.5000N0.4500W).pdf");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].path, path);
        EXPECT_EQ(opened[0].browser, c.browser);
        const std::string form = c.form;
        if (form == "csv")
        {
            const Rows rows = reporttest::CsvRows(path);
            ASSERT_EQ(rows.size(), 11u);
            EXPECT_EQ(rows[8][4], "16999.827");
        }
        if (form == "html")
        {
            EXPECT_EQ(TidyErrors(path), "");
            const std::string table =
                RunCommand("xmllint --html --xpath 'string(//table[1])' " + ShellQuote(path.utf8_string())).output;
            EXPECT_NE(table.find("16,999.827"), std::string::npos) << table;
            EXPECT_NE(table.find("319.7\u00b0"), std::string::npos) << table;
        }
        if (form == "pdf")
        {
            EXPECT_EQ(RunCommand("qpdf --check " + ShellQuote(path.utf8_string()) + " >/dev/null; echo $?").output,
                      "0\n");
            const std::string text = PdfText(path);
            EXPECT_NE(text.find("16,999.827"), std::string::npos) << text;
            EXPECT_NE(text.find("319.7\u00b0"), std::string::npos) << text;
            // The flat map below the table, as large as it is drawn.
            const wxSize map = f.flatMap->GetBitmap().GetSize();
            const std::string images = RunCommand("pdfimages -list " + ShellQuote(path.utf8_string())).output;
            EXPECT_NE(images.find(wxString::Format(" %d %5d ", map.x, map.y).utf8_string()), std::string::npos)
                << images;
        }
    }
    EXPECT_TRUE(TestLog::Messages().empty());
}

// Each page's CSV report from the start-up points (WGS84), against
// echo "-33.73 151.25 51.5 -0.45" | GeodSolve -i -p 9
//   -40.29670628425713 -120.32741857001183 16999826.567722790
// echo "-33.73 151.25 51.5 -0.45" | RhumbSolve -i -p 9
//   -57.77274802296076 17704486.176117051 ...
// The coverage area of 2000 km on the 6371 km sphere:
// python3 -c "import math; R=6371.0; print(2*math.pi*R*R*(1-math.cos(2000/R)))"
//   12463510.512887217
TEST_F(ReportCommands, CsvNumbersOfEveryPage)
{
    struct PageRow
    {
        int page;
        size_t fields;
        std::vector<std::pair<size_t, double>> values; // field, reference
        double tolerance;
    };
    const PageRow pages[] = {
        {0, 9, {{0, -33.73}, {3, -0.45}, {4, 16999.826567722790}, {5, 360 - 40.29670628425713},
                {7, -120.32741857001183 + 180}}, 0.05},
        {2, 10, {{4, 16999.826567722790}, {5, 360 - 40.29670628425713}, {7, 17704.486176117051},
                 {8, 360 - 57.77274802296076}, {9, 180 - 57.77274802296076}}, 0.05},
        {3, 4, {{0, -33.73}, {1, 151.25}, {2, 2000}, {3, 12463510.512887217}}, 0.005},
    };
    for (const PageRow& c : pages)
    {
        SCOPED_TRACE(c.page);
        driver.SelectPage(c.page);
        if (c.page == PageCoverage)
        {
            f.coveragePanel->radius = 2000;
            f.coveragePanel->TransferDataToWindow();
        }
        const wxString path = exporttest::Scratch(wxString::Format("page%d.csv", c.page));
        Run(MainFrame::ID_SAVE_REPORT, {path});
        const Rows rows = reporttest::CsvRows(path);
        const size_t dataRow = c.page == PageCoverage ? 7 : 8; // no magnetic-model row on page 3
        ASSERT_GT(rows.size(), dataRow);
        ASSERT_EQ(rows[dataRow].size(), c.fields);
        for (const auto& [field, reference] : c.values)
            EXPECT_NEAR(Number(rows[dataRow][field]), reference, c.tolerance) << field;
    }
    EXPECT_TRUE(TestLog::Messages().empty());
}

TEST_F(ReportCommands, FailedWriteIsReportedAndNothingOpened)
{
    for (const char* name : {"full.csv", "full.htm", "full.pdf"})
    {
        SCOPED_TRACE(name);
        TestLog::Clear();
        opened.clear();
        const wxString path = exporttest::FullDiskLink(name);
        Run(MainFrame::ID_SAVE_REPORT, {path});
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(TestLog::Contains(("Error writing to batch report file:\n" + path).utf8_string(), wxLOG_Error));
    }
}

// Every file the File menu saves takes a name as long as the file system
// allows (255 bytes): the save once failed to open its hidden temporary,
// whose name added eight bytes. The name's letters of two bytes put the
// temporary's cut amid one.
TEST_F(ReportCommands, EverySaveTakesTheLongestNameTheFolderAllows)
{
    const struct
    {
        int command;
        const char* extension;
    } cases[] = {
        {MainFrame::ID_SAVE_REPORT, "csv"}, {MainFrame::ID_SAVE_REPORT, "htm"},
        {MainFrame::ID_SAVE_REPORT, "pdf"}, {MainFrame::ID_SAVE_PATH, "maplist"},
        {MainFrame::ID_SAVE_PATH, "kml"},   {MainFrame::ID_SAVE_PATH, "json"},
        {MainFrame::ID_SAVE_IMAGE, "png"},
    };
    const std::filesystem::path folder = exporttest::Scratch("longest").utf8_string();
    std::filesystem::create_directory(folder);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.extension);
        const size_t fill = 255 - 3 - std::strlen(c.extension);
        std::string name = "Rp";
        while (name.size() + 2 <= fill)
            name += "\u00e9";
        name += std::string(fill + 2 - name.size(), 'x') + "." + c.extension;
        ASSERT_EQ(name.size(), 255u);
        const wxString path = wxString::FromUTF8((folder / name).string());
        TestLog::Clear();
        Run(c.command, {path});
        EXPECT_TRUE(TestLog::Messages().empty()) << TestLog::Messages()[0].text;
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / name));
    }
    // No temporary is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), std::size(cases));
}

// A report saved onto a full disk: the old report stays byte for byte, no
// temporary file is left, and the failure is said once. Regressions: the old
// report was cut short, and an HTML report showed the toolkit's own "Write
// error" beside ours, which turned the single error box into the log list.
TEST_F(ReportCommands, FullDiskKeepsTheOldReportAndSaysSoOnce)
{
    // Enough sites for pages larger than the stream's buffer, so that the
    // failure shows at a write, not only at the flush.
    const wxString sites = exporttest::Scratch("many-sites.txt"), folder = exporttest::Scratch("full-disk");
    std::string list = "P\n";
    for (int i = 0; i < 30; ++i)
        list += std::to_string(-40 + i) + ".5," + std::to_string(140 + i) + ".25,Site " + std::to_string(i) + "\n";
    ASSERT_TRUE(exporttest::WriteText(sites, list));
    for (const int command : {MainFrame::ID_SAVE_REPORT, MainFrame::ID_BATCH_REPORT})
        for (const char* name : {"full.csv", "full.htm", "full.pdf"})
        {
            SCOPED_TRACE(testing::Message() << name << (command == MainFrame::ID_BATCH_REPORT ? " batch" : ""));
            wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
            wxFileName::Mkdir(folder);
            const wxString path = folder + "/" + name;
            const std::string old = std::string("the last ") + name + " report\n";
            ASSERT_TRUE(exporttest::WriteText(path, old));
            TestLog::Clear();
            opened.clear();
            {
                // Room for the first bytes only, as on a disk about to run full.
                const FileSizeLimit nearlyFull(64);
                using Answers = std::deque<FileDialogAnswer::Answer>;
                Run(command, command == MainFrame::ID_SAVE_REPORT ? Answers{path} : Answers{sites, path});
            }
            EXPECT_EQ(testfiles::Read(path), old);
            // No temporary file beside it, hidden or not.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.utf8_string()), {}), 1);
            EXPECT_TRUE(opened.empty());
            std::string said;
            for (const LoggedMessage& message : TestLog::Messages())
                said += message.text + " | ";
            ASSERT_EQ(TestLog::Messages().size(), 1u) << said;
            EXPECT_EQ(TestLog::Messages()[0].text, "Error writing to batch report file:\n" + path.utf8_string() + "\n");
        }
}

// A folder where no file can be made (even by root): each report says so
// once, naming the file, and nothing is opened.
TEST_F(ReportCommands, AReportThatCannotBeMadeIsSaidOnce)
{
    const wxString sites = KESTRILON_TEST_DATA_DIR "/batch-sites.txt";
    using Answers = std::deque<FileDialogAnswer::Answer>;
    for (const int command : {MainFrame::ID_SAVE_REPORT, MainFrame::ID_BATCH_REPORT})
        for (const char* name : {"/proc/kestrilon.csv", "/proc/kestrilon.htm", "/proc/kestrilon.pdf"})
        {
            SCOPED_TRACE(testing::Message() << name << (command == MainFrame::ID_BATCH_REPORT ? " batch" : ""));
            TestLog::Clear();
            opened.clear();
            Run(command, command == MainFrame::ID_SAVE_REPORT ? Answers{name} : Answers{sites, name});
            EXPECT_TRUE(opened.empty());
            ASSERT_EQ(TestLog::Messages().size(), 1u);
            EXPECT_NE(TestLog::Messages()[0].text.find(std::string(":\n") + name), std::string::npos)
                << TestLog::Messages()[0].text;
            EXPECT_FALSE(wxFileExists(name));
        }
}

TEST_F(ReportCommands, CancelWritesAndOpensNothing)
{
    Run(MainFrame::ID_SAVE_REPORT, {""});
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(TestLog::Messages().empty());
    EXPECT_EQ(exporttest::FilesIn(exporttest::ScratchFolder(), "Report-*"), 0u);
}

TEST_F(ReportCommands, ViewerThatCannotStartIsReported)
{
    viewerStarts = false;
    const wxString path = exporttest::Scratch("no-viewer.csv");
    Run(MainFrame::ID_SAVE_REPORT, {path});
    EXPECT_TRUE(wxFileExists(path));
    EXPECT_TRUE(TestLog::Contains(("Failed to open file in default viewer:\n" + path).utf8_string(), wxLOG_Error));
}

// Regression: with no viewer for a report's type, xdg-open starts and then
// fails ("no method available for opening", status 3), and nothing was said.
// The opener's end is awaited without blocking the window: each report it
// could not show is said once, calculation and batch reports alike, and an
// opener that shows its file says nothing.
TEST_F(ReportCommands, AViewerMissingForTheTypeIsSaidWhenTheOpenerEnds)
{
    SetShellOpener({});
    const FakeOpener opener("$(case \"$1\" in *no-viewer*) echo 3;; *) echo 0;; esac)");
    Run(MainFrame::ID_SAVE_REPORT, {exporttest::Scratch("shown.csv")});
    std::vector<std::string> expected;
    for (const char* name : {"no-viewer.csv", "no-viewer.htm", "no-viewer.pdf"})
    {
        const wxString path = exporttest::Scratch(name);
        Run(MainFrame::ID_SAVE_REPORT, {path});
        expected.push_back(("Failed to open file in default viewer:\n" + path).utf8_string());
    }
    const wxString batch = exporttest::Scratch("no-viewer-batch.csv");
    Run(MainFrame::ID_BATCH_REPORT, {KESTRILON_TEST_DATA_DIR "/batch-sites.txt", batch});
    expected.push_back(("Failed to open file in default viewer:\n" + batch).utf8_string());

    const auto runs = [&] {
        std::istringstream record(testfiles::Read(opener.record));
        int ended = 0;
        for (std::string line; std::getline(record, line);)
            ended += line == "--";
        return ended;
    };
    EXPECT_TRUE(FakeOpener::Await([&] { return runs() == 5 && TestLog::Messages().size() >= expected.size(); }))
        << testfiles::Read(opener.record);
    FrameDriver::Settle();
    std::vector<std::string> said;
    for (const LoggedMessage& message : TestLog::Messages())
    {
        EXPECT_EQ(message.level, wxLOG_Error);
        said.push_back(message.text);
    }
    std::sort(said.begin(), said.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(said, expected);
}

// Regression: a report saved where its type has no viewer, then the user
// does nothing. xdg-open takes a few seconds to find no method and ends
// with status 3 (the stand-in sleeps 3 s); the program's error box came only
// with the next mouse move, long after. Now it comes when the opener ends.
TEST_F(ReportCommands, TheBoxForAMissingViewerComesWithoutInput)
{
    SetShellOpener({});
    const wxString ended = exporttest::Scratch("opener-ended");
    const FakeOpener opener("$(sleep 3; date +%s%N > " + ShellQuote(ended.utf8_string()) + "; echo 3)");
    using Answers = std::deque<FileDialogAnswer::Answer>;
    const struct
    {
        int command;
        const char* name;
    } cases[] = {{MainFrame::ID_SAVE_REPORT, "unviewed.csv"}, {MainFrame::ID_BATCH_REPORT, "unviewed-batch.htm"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = exporttest::Scratch(c.name);
        wxRemoveFile(ended);
        AnswerHook boxes(wxID_CANCEL); // the error box's OK; outlives the log target, which shows what is left
        const ProgramLogTarget programLog;
        Run(c.command, c.command == MainFrame::ID_SAVE_REPORT
                           ? Answers{path}
                           : Answers{KESTRILON_TEST_DATA_DIR "/batch-sites.txt", path});
        RunWithoutInput(std::chrono::seconds(PatienceSeconds), boxes);
        const auto shown = std::chrono::system_clock::now();
        ASSERT_EQ(boxes.seen.size(), 1u) << "no box within " << PatienceSeconds << " s of the save";
        EXPECT_TRUE(boxes.seen[0].messageBox);
        EXPECT_TRUE(boxes.seen[0].style & wxICON_ERROR);
        EXPECT_EQ(boxes.seen[0].message, "Failed to open file in default viewer:\n" + path);
        // From the opener's end to the box: the program's own part, wide of
        // what a busy machine adds, far short of a user's waiting.
        const std::chrono::system_clock::time_point openerEnded{
            std::chrono::nanoseconds(std::stoll("0" + testfiles::Read(ended)))};
        const auto late = std::chrono::duration_cast<std::chrono::milliseconds>(shown - openerEnded);
        EXPECT_LT(late, std::chrono::seconds(20)) << late.count() << " ms after the opener ended";
        RecordProperty(std::string(c.name) + "_box_after_opener_ms", int(late.count()));
    }
}

// The PDF report of the globe view carries the view's picture.
TEST_F(ReportCommands, PdfOfTheGlobeViewHasItsPicture)
{
    ASSERT_TRUE(f.directXAvailable) << "the tests need OpenGL";
    driver.Menu(MainFrame::ID_GLOBE_VIEW);
    const wxString path = exporttest::Scratch("globe.pdf");
    Run(MainFrame::ID_SAVE_REPORT, {path});
    const wxSize view = f.dxMaps->GetClientSize();
    const std::string images = RunCommand("pdfimages -list " + ShellQuote(path.utf8_string())).output;
    EXPECT_NE(images.find(wxString::Format(" %d %5d ", view.x, view.y).utf8_string()), std::string::npos) << images;
    EXPECT_TRUE(TestLog::Messages().empty());
    EXPECT_EQ(exporttest::FilesIn(wxFileName::GetTempDir(), "temp.png"), 0u);
}

// The report of each page at start-up is one page: the table, then the map below it.
TEST_F(ReportCommands, PdfOfEveryPageIsOnePage)
{
    for (int page = 0; page < 4; ++page)
    {
        SCOPED_TRACE(page);
        driver.SelectPage(page);
        const wxString path = exporttest::Scratch(wxString::Format("one-page%d.pdf", page));
        Run(MainFrame::ID_SAVE_REPORT, {path});
        EXPECT_EQ(RunCommand("pdfinfo " + ShellQuote(path.utf8_string()) + " | awk '/^Pages:/ {print $2}'").output,
                  "1\n");
        // pdfimages -list: the header, a rule, then "page num type ...".
        const std::string images =
            RunCommand("pdfimages -list " + ShellQuote(path.utf8_string()) + " | tail -n +3").output;
        EXPECT_EQ(images.rfind("   1     0 image", 0), 0u) << images;
    }
    EXPECT_TRUE(TestLog::Messages().empty());
}

// Batch: the two chains of tests/data/batch-sites.txt (A, B, break, C, D, E).
// echo "<lat1> <lon1> <lat2> <lon2>" | GeodSolve -i -p 6 gives s12 248130.661856,
// 1372717.372488 and 3612664.447111 m.
TEST_F(ReportCommands, BatchReportInEachForm)
{
    const wxString input = KESTRILON_TEST_DATA_DIR "/batch-sites.txt";
    for (const FormCase& c : {formCases[0], formCases[3], formCases[4]})
    {
        SCOPED_TRACE(c.name);
        opened.clear();
        helpTopicsWhileOpen.clear();
        const wxString path = exporttest::Scratch(wxString("batch-") + c.name);
        FileDialogAnswer answer({input, path});
        answer.onOpen = [this] { helpTopicsWhileOpen.push_back(f.helpTopic); };
        driver.Menu(MainFrame::ID_BATCH_REPORT);
        ASSERT_EQ(answer.seen.size(), 2u);
        EXPECT_EQ(answer.seen[0].title, "Select Batch Input File...");
        EXPECT_EQ(answer.seen[1].title, "Save Batch Report As ...");
        EXPECT_EQ(answer.seen[1].proposedName, "BatchReport-batch-sites.pdf");
        EXPECT_EQ(helpTopicsWhileOpen, (std::vector<int>{12, 12}));
        EXPECT_EQ(f.helpTopic, 4); // the great-circle page's again
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].browser, c.browser);
        const std::string form = c.form;
        if (form == "csv")
        {
            const Rows rows = reporttest::CsvRows(path);
            ASSERT_EQ(rows.size(), 14u);
            EXPECT_NEAR(Number(rows[8][8]), 248.130661856, 0.0005 + 1e-9);
            EXPECT_TRUE(rows[9].empty()); // the break between the chains
            EXPECT_NEAR(Number(rows[11][8]), 3612.664447111, 0.0005 + 1e-9);
            continue;
        }
        const std::string text = CheckedTableText(path, form);
        for (const char* part : {"Canberra & Parliament <House>", "248.131", "1,372.717", "3,612.664"})
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
    EXPECT_TRUE(TestLog::Messages().empty());
}

// A site whose name makes its row taller than a page: the batch PDF goes on
// over the next pages, with every letter of the name and the nine figures of
// the row. The magnetic figures are those of the CSV report of the same file.
// echo "53.2245 -4.1977 51.5074 -0.1278" | GeodSolve -i -p 6
//   122.95093489502 126.17486713014 336611.774703
TEST_F(ReportCommands, BatchPdfRowTallerThanAPageIsWhole)
{
    for (const std::string& name : {LetterName(2000), WordsName(3000)})
    {
        SCOPED_TRACE(name.substr(0, 40));
        const wxString input = exporttest::Scratch("tall-sites.txt");
        ASSERT_TRUE(exporttest::WriteText(input, "P\n53.2245,-4.1977," + name + "\n51.5074,-0.1278,London\n"));
        const wxString csv = exporttest::Scratch("tall.csv");
        const wxString pdf = exporttest::Scratch("tall.pdf");
        Run(MainFrame::ID_BATCH_REPORT, {input, csv});
        Run(MainFrame::ID_BATCH_REPORT, {input, pdf});
        const Rows rows = reporttest::CsvRows(csv);
        ASSERT_GT(rows.size(), 8u);
        ASSERT_EQ(rows[8].size(), 13u);
        const std::vector<std::string> cells = {"53.2245", "-4.1977", "51.5074", "-0.1278", "London",
                                                "336.612", "123.0",   rows[8][10], "306.2",  rows[8][12]};
        EXPECT_GT(std::stoi(RunCommand("pdfinfo " + ShellQuote(pdf.utf8_string()) + " | awk '/^Pages:/ {print $2}'")
                                .output),
                  1);
        // The words of letters found in the name are its parts; the rest are the other cells.
        std::istringstream words(CheckedTableText(pdf, "pdf"));
        std::string shownName, others;
        for (std::string word; words >> word;)
        {
            const bool letters = std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isalpha(c); });
            (letters && name.find(word) != std::string::npos ? shownName : others) += word + " ";
        }
        std::string wholeName = name;
        wholeName.erase(std::remove(wholeName.begin(), wholeName.end(), ' '), wholeName.end());
        shownName.erase(std::remove(shownName.begin(), shownName.end(), ' '), shownName.end());
        EXPECT_EQ(shownName, wholeName);
        size_t at = others.find("(Magnetic) (True) (Magnetic)");
        ASSERT_NE(at, std::string::npos) << others;
        for (const std::string& cell : cells)
        {
            at = others.find(" " + cell + " ", at);
            ASSERT_NE(at, std::string::npos) << cell << " of " << others;
        }
    }
    EXPECT_TRUE(TestLog::Messages().empty());
}

// Two sites whose names both make their row taller than a page: each name
// cell is cut at a line of its own where a page ends and goes on at the top
// of the next, so the row takes the pages its taller name needs and every
// word of both names is drawn once. Cut at one height for both, the cells
// (centred in the row) had the cut walk up to the page's first line for 8 of
// these lengths: 81 to 106 pages of a line each.
TEST_F(ReportCommands, BatchPdfRowOfTwoTallNamesTakesThePagesOfTheTaller)
{
    const auto pages = [](const wxString& pdf) {
        return std::stoi(RunCommand("pdfinfo " + ShellQuote(pdf.utf8_string()) + " | awk '/^Pages:/ {print $2}'").output);
    };
    const auto batchPdf = [this](const std::string& name1, const std::string& name2) {
        const wxString input = exporttest::Scratch("two-tall-sites.txt");
        const wxString pdf = exporttest::Scratch("two-tall.pdf");
        EXPECT_TRUE(exporttest::WriteText(input, "P\n53.2245,-4.1977," + name1 + "\n51.5074,-0.1278," + name2 + "\n"));
        Run(MainFrame::ID_BATCH_REPORT, {input, pdf});
        return pdf;
    };
    const auto countWords = [](const std::string& text, std::map<std::string, int>& counts) {
        std::istringstream words(text);
        for (std::string word; words >> word;)
            ++counts[word];
    };
    const std::string longer = WordsName(3000);
    for (size_t length = 2000; length <= 3000; length += 50)
    {
        SCOPED_TRACE(length);
        const std::string shorter = WordsName(length);
        const wxString pdf = batchPdf(longer, shorter);
        EXPECT_LE(pages(pdf), 6);
        std::map<std::string, int> expected, drawn;
        countWords(longer + " " + shorter, expected);
        std::map<std::string, int> all;
        countWords(CheckedTableText(pdf, "pdf"), all);
        for (const auto& [word, count] : expected)
            drawn[word] = all.count(word) ? all[word] : 0;
        EXPECT_EQ(drawn, expected);
    }
    // Two names of 30,001 characters: every page but the first and the last
    // is full, holding about as many lines as the fullest.
    const wxString pdf = batchPdf(WordsName(30001), WordsName(30001));
    std::map<int, std::set<long>> lineTops; // [page]: the lines' tops, in tenths of a point
    for (const PdfWord& word : PdfWords(pdf.utf8_string()))
        lineTops[word.page].insert(std::lround(word.yMin * 10));
    ASSERT_GT(lineTops.size(), 10u);
    size_t fullest = 0;
    for (const auto& [page, tops] : lineTops)
        fullest = std::max(fullest, tops.size());
    for (int page = 2; page < static_cast<int>(lineTops.size()); ++page)
        EXPECT_GE(lineTops[page].size() * 10, fullest * 9) << "page " << page;
    EXPECT_TRUE(TestLog::Messages().empty());
}

// A site file as a spreadsheet exports it: a TAB inside a name, and names
// that a spreadsheet would take for formulas.
const char* const spreadsheetSites = "P\n"
                                     "10.0, 20.0, Tab\there\n"
                                     "11.0, 21.0, =1+2\n"
                                     "12.0, 22.0, +3 North\n"
                                     "13.0, 23.0, -4 West\n"
                                     "-14.0, -24.0, @SUM(A1)\n";

// The cells of each pair row of the batch HTML table (rows 4 to 7), as libxml2 reads the page.
std::vector<int> PairRowCells(const wxString& path)
{
    std::vector<int> cells;
    for (int row = 4; row <= 7; ++row)
        cells.push_back(std::atoi(RunCommand("xmllint --html --xpath 'count(//table[1]//tr[" + std::to_string(row) +
                                             "]/td)' " + ShellQuote(path.utf8_string()))
                                      .output.c_str()));
    return cells;
}

TEST_F(ReportCommands, NoSiteNameBreaksATableOrASpreadsheet)
{
    const wxString input = exporttest::Scratch("spreadsheet-sites.txt");
    ASSERT_TRUE(exporttest::WriteText(input, spreadsheetSites));
    for (const FormCase& c : {formCases[0], formCases[3], formCases[4]})
    {
        SCOPED_TRACE(c.name);
        opened.clear();
        const wxString path = exporttest::Scratch(wxString("names-") + c.name);
        FileDialogAnswer answer({input, path});
        driver.Menu(MainFrame::ID_BATCH_REPORT);
        ASSERT_EQ(opened.size(), 1u);
        const std::string form = c.form;
        if (form == "csv")
        {
            // Text fields that would start a formula begin with a quote; numbers stay numbers.
            const Rows rows = reporttest::CsvRows(path);
            ASSERT_EQ(rows.size(), 14u);
            const std::string names[] = {"Tab\there", "'=1+2", "'+3 North", "'-4 West", "'@SUM(A1)"};
            for (size_t pair = 0; pair < 4; ++pair)
            {
                const std::vector<std::string>& row = rows[8 + pair];
                ASSERT_EQ(row.size(), 13u) << pair;
                EXPECT_EQ(row[2], names[pair]);
                EXPECT_EQ(row[6], names[pair + 1]);
            }
            EXPECT_EQ(rows[11][4], "-14.0000");
            EXPECT_EQ(rows[11][5], "-24.0000");
            continue;
        }
        if (form == "html")
        {
            EXPECT_EQ(PairRowCells(path), (std::vector<int>{11, 11, 11, 11}));
            EXPECT_EQ(RunCommand("tidy -q -e " + ShellQuote(path.utf8_string())).output.find("missing </b>"),
                      std::string::npos);
        }
        const std::string text = CheckedTableText(path, form);
        for (const char* part : {"Tab here", "=1+2", "@SUM(A1)", "-14.0000"})
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
    EXPECT_TRUE(TestLog::Messages().empty());
}

struct BatchFailure
{
    const char* input;         // in tests/data
    const char* readerMessage; // the site file reader's own, or empty
    const char* message;       // the batch command's, at error level
    bool opened;               // a report was written and opened
};

const BatchFailure batchFailures[] = {
    // Nothing usable: the reader says why, then the batch command.
    {"batch-no-sites.txt", "No map data found in file:\n" KESTRILON_TEST_DATA_DIR "/batch-no-sites.txt",
     "Error loading site list from batch file.", false},
    // A bad line ends the load and nothing of the file is used.
    {"batch-bad-line.txt", "Latitude or Longitude value out of range.\n95.0,151.0,Nowhere\nTerminating file load.",
     "Error loading site list from batch file.", false},
    // One site: a whole report with no pair, opened all the same.
    {"batch-one-site.txt", "", "No valid site pairs found in batch report file:\n", true},
};

TEST_F(ReportCommands, BatchWithoutSitesOrPairs)
{
    for (const BatchFailure& c : batchFailures)
    {
        SCOPED_TRACE(c.input);
        TestLog::Clear();
        opened.clear();
        const wxString path = exporttest::Scratch(wxString(c.input) + ".htm");
        FileDialogAnswer answer({wxString(KESTRILON_TEST_DATA_DIR "/") + c.input, path});
        driver.Menu(MainFrame::ID_BATCH_REPORT);
        EXPECT_TRUE(TestLog::Contains(c.readerMessage, wxLOG_Error));
        EXPECT_TRUE(TestLog::Contains(c.message, wxLOG_Error));
        EXPECT_EQ(TestLog::Messages().size(), *c.readerMessage ? 2u : 1u);
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
        EXPECT_EQ(wxFileExists(path), c.opened);
    }
}

TEST_F(ReportCommands, BatchCancelledAtEitherDialog)
{
    const wxString path = exporttest::Scratch("never.csv");
    using Answers = std::deque<FileDialogAnswer::Answer>;
    for (const Answers& answers : {Answers{""}, Answers{KESTRILON_TEST_DATA_DIR "/batch-sites.txt", ""}})
    {
        FileDialogAnswer answer(answers);
        driver.Menu(MainFrame::ID_BATCH_REPORT);
        EXPECT_EQ(answer.seen.size(), answers.size());
        EXPECT_EQ(f.helpTopic, 4);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(TestLog::Messages().empty());
}

} // namespace
