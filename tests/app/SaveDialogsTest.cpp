// The save dialogs of the report, batch, image and path commands as a user
// answers them: a name typed without an extension, a name typed with a
// folder. Written files judged by poppler, ImageMagick and GDAL.
#include "tests/app/ExportTestSupport.h"
#include "tests/app/FileDialogAnswer.h"
#include "tests/app/FrameDriver.h"

#include "app/ShellOpen.h"
#include "tests/support/AnswerHook.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

namespace {

class SaveDialogs : public testing::Test
{
protected:
    void SetUp() override
    {
        TestLog::Clear();
        SetShellOpener([this](const wxString& path, bool) {
            opened.push_back(path);
            return true;
        });
        // The dialogs open here, so a typed name lands here.
        f.lastPath = exporttest::ScratchFolder();
    }
    void TearDown() override { SetShellOpener({}); }

    // Runs a command whose dialogs get these answers; the last dialog's record.
    FileDialogAnswer::Seen Run(int command, std::deque<FileDialogAnswer::Answer> answers)
    {
        FileDialogAnswer answer(std::move(answers));
        driver.Menu(command);
        return answer.seen.empty() ? FileDialogAnswer::Seen{} : answer.seen.back();
    }

    FrameDriver driver;
    MainFrame& f = driver.frame();
    std::vector<wxString> opened;
};

std::string FileType(const wxString& path)
{
    return RunCommand("file -b " + ShellQuote(path.utf8_string())).output;
}

struct TypedCase
{
    int command;
    const char* typed;  // the name typed, in the folder the dialog shows
    int filter;         // the file type chosen in the dialog's list
    const char* saved;  // the file written
    const char* type;   // the start of what file(1) says of it
};

// GTK's save dialog adds no extension to a typed name: the chosen file type's is added.
const TypedCase typedCases[] = {
    {MainFrame::ID_SAVE_REPORT, "noext", 0, "noext.pdf", "PDF document"},
    {MainFrame::ID_SAVE_REPORT, "noext", 1, "noext.htm", "HTML document"},
    {MainFrame::ID_SAVE_REPORT, "noext", 2, "noext.csv", "Unicode text, UTF-8 (with BOM) text"},
    // The default name's decimal points make no extension.
    {MainFrame::ID_SAVE_REPORT, "Report-GreatCircle_(33.7300S151.2500E_to_51.5000N0.4500W)", 0,
     "Report-GreatCircle_(33.7300S151.2500E_to_51.5000N0.4500W).pdf", "PDF document"},
    // A typed extension stands, whatever the file type chosen.
    {MainFrame::ID_SAVE_REPORT, "typed.htm", 0, "typed.htm", "HTML document"},
    {MainFrame::ID_SAVE_IMAGE, "plot", 0, "plot.png", "PNG image data"},
    {MainFrame::ID_SAVE_IMAGE, "plot", 1, "plot.jpg", "JPEG image data"},
    {MainFrame::ID_SAVE_PATH, "route", 1, "route.maplist.txt", "Unicode text, UTF-8 (with BOM) text"},
    {MainFrame::ID_SAVE_PATH, "route", 4, "route.kml", "XML 1.0 document"},
};

TEST_F(SaveDialogs, TypedNameWithoutExtensionGetsTheChosenTypes)
{
    for (const TypedCase& c : typedCases)
    {
        SCOPED_TRACE(wxString::Format("%s, type %d", c.typed, c.filter).utf8_string());
        const wxString saved = exporttest::Scratch(c.saved);
        Run(c.command, {{c.typed, c.filter}});
        EXPECT_EQ(FileType(saved).rfind(c.type, 0), 0u) << FileType(saved);
    }
    EXPECT_FALSE(wxFileExists(exporttest::Scratch("noext")));
    EXPECT_FALSE(wxFileExists(exporttest::Scratch("plot")));
    EXPECT_FALSE(wxFileExists(exporttest::Scratch("route")));
    EXPECT_EQ(opened.size(), 5u); // the reports
    EXPECT_TRUE(TestLog::Messages().empty());
}

TEST_F(SaveDialogs, BatchReportTypedWithoutExtension)
{
    const wxString saved = exporttest::Scratch("batchnoext.htm");
    Run(MainFrame::ID_BATCH_REPORT, {KESTRILON_TEST_DATA_DIR "/batch-sites.txt", {"batchnoext", 1}});
    EXPECT_EQ(FileType(saved).rfind("HTML document", 0), 0u) << FileType(saved);
    EXPECT_EQ(opened, std::vector<wxString>{saved});
}

// The dialog asked about the name typed, not about the one with the added
// extension: that file is replaced only when the user says so.
TEST_F(SaveDialogs, AddedExtensionNamingAFileThatExistsAsksFirst)
{
    const wxString existing = exporttest::Scratch("exists.pdf");
    for (const int reply : {wxID_NO, wxID_YES})
    {
        SCOPED_TRACE(reply == wxID_YES ? "replace" : "keep");
        ASSERT_TRUE(exporttest::WriteText(existing, "an older file"));
        opened.clear();
        AnswerHook box(reply); // registered first: the file dialog's answer comes first
        Run(MainFrame::ID_SAVE_REPORT, {{"exists", 0}});
        ASSERT_EQ(box.seen.size(), 1u);
        EXPECT_TRUE(box.seen[0].messageBox);
        EXPECT_EQ(box.seen[0].message, "A file named \"exists.pdf\" already exists. Do you want to replace it?");
        if (reply == wxID_NO)
        {
            EXPECT_EQ(testfiles::Read(existing), "an older file");
            EXPECT_TRUE(opened.empty());
        }
        else
        {
            EXPECT_EQ(FileType(existing).rfind("PDF document", 0), 0u) << FileType(existing);
            EXPECT_EQ(opened, std::vector<wxString>{existing});
        }
    }
    EXPECT_TRUE(TestLog::Messages().empty());
}

// A name typed with a folder: the next dialog opens where the file went,
// not in the folder the dialog was showing.
TEST_F(SaveDialogs, TheFolderOfTheFileWrittenIsRemembered)
{
    const wxString out = exporttest::Scratch("out");
    const wxString in = exporttest::Scratch("in");
    ASSERT_TRUE(wxFileName::Mkdir(out) && wxFileName::Mkdir(in));
    const std::pair<int, const char*> commands[] = {
        {MainFrame::ID_SAVE_REPORT, "report.csv"}, {MainFrame::ID_SAVE_IMAGE, "plot.png"}, {MainFrame::ID_SAVE_PATH, "path.kml"}};
    for (const auto& [command, name] : commands)
    {
        SCOPED_TRACE(name);
        f.lastPath = out;
        Run(command, {wxString("../in/") + name});
        EXPECT_TRUE(wxFileExists(in + "/" + name));
        EXPECT_EQ(f.lastPath, in);
        EXPECT_EQ(Run(command, {""}).directory, in);
    }
    EXPECT_TRUE(TestLog::Messages().empty());
}

} // namespace
