// The preferences file: written when the window closes, the two folders
// survive a restart, a file that cannot be written is reported before the
// window is gone, and odd homes do not crash.
#include "tests/app/FrameDriver.h"

#include "app/MainApp.h"
#include "app/PreferencesFile.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace {

std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value)
{
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// A configuration folder of the test's own: XDG_CONFIG_HOME points at it.
class Preferences : public testing::Test
{
protected:
    void SetUp() override
    {
        wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
        root = wxFileName::CreateTempFileName("kestrilon-prefs");
        wxRemoveFile(root);
        wxFileName::Mkdir(root, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        config = root + "/config";
        savedHome = Environment("HOME");
        savedConfigHome = Environment("XDG_CONFIG_HOME");
        setenv("XDG_CONFIG_HOME", config.utf8_str(), 1);
        TestLog::Clear();
    }
    void TearDown() override
    {
        Restore("HOME", savedHome);
        Restore("XDG_CONFIG_HOME", savedConfigHome);
        wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
    }
    wxString Folder(const wxString& name)
    {
        const wxString folder = root + "/" + name;
        wxFileName::Mkdir(folder);
        return folder;
    }

    wxString root, config;
    std::optional<std::string> savedHome, savedConfigHome;
};

} // namespace

TEST_F(Preferences, FoldersSurviveARestart)
{
    const wxString saves = Folder("reports"), opens = Folder("sites");
    {
        FrameDriver first;
        first.frame().lastPath = saves;
        first.frame().inputPath = opens;
        EXPECT_TRUE(first.frame().SavePreferences());
    }
    EXPECT_TRUE(wxFileExists(config + "/Kestrilon/Kestrilon.conf"));
    EXPECT_EQ(PreferencesFile::Path("Kestrilon"), config + "/Kestrilon/Kestrilon.conf");
    FrameDriver second;
    EXPECT_EQ(second.frame().lastPath, saves);
    EXPECT_EQ(second.frame().inputPath, opens);
    EXPECT_FALSE(TestLog::Contains("Unable to save preferences"));
}

TEST_F(Preferences, ClosingTheWindowWritesThem)
{
    const wxString saves = Folder("reports"), opens = Folder("sites");
    const wxString file = config + "/Kestrilon/Kestrilon.conf";
    const struct
    {
        const char* how;
        std::function<void(FrameDriver&)> close;
    } ways[] = {
        // GTK answers the title bar's close button with Close().
        {"the title bar's close button", [](FrameDriver& d) { d.frame().Close(); }},
        {"File > Exit", [](FrameDriver& d) { d.Menu(wxID_EXIT); }},
        {"the Exit button", [](FrameDriver& d) { d.Click(d.frame().exitButton); }},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.how);
        wxRemoveFile(file);
        {
            FrameDriver driver;
            driver.frame().lastPath = saves;
            driver.frame().inputPath = opens;
            way.close(driver);
            FrameDriver::Settle();
            EXPECT_FALSE(driver.IsOpen());
        }
        ASSERT_TRUE(wxFileExists(file));
        wxString text;
        ASSERT_TRUE(wxFile(file).ReadAll(&text));
        EXPECT_TRUE(text.Contains("[INIT]"));
        EXPECT_TRUE(text.Contains("LAST_PATH=" + saves + "\n"));
        EXPECT_TRUE(text.Contains("INPUT_PATH=" + opens + "\n"));
        FrameDriver next;
        EXPECT_EQ(next.frame().lastPath, saves);
        EXPECT_EQ(next.frame().inputPath, opens);
    }
    EXPECT_FALSE(TestLog::Contains("Unable to save preferences"));
}

TEST_F(Preferences, MissingOrVanishedFoldersFallBack)
{
    const wxString documents = wxStandardPaths::Get().GetAppDocumentsDir();
    const struct
    {
        const char* contents;
        bool lastExists;
        const char* why;
    } cases[] = {
        {"", false, "first start: no file"},
        {"[INIT]\nLAST_PATH=@LAST@\nINPUT_PATH=\n", true, "empty input folder"},
        {"[INIT]\nLAST_PATH=@ROOT@/gone\nINPUT_PATH=@ROOT@/gone too\n", false, "deleted folders"},
    };
    const wxString last = Folder("last");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        wxFileName::Mkdir(config + "/Kestrilon", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxString text = c.contents;
        text.Replace("@LAST@", last);
        text.Replace("@ROOT@", root);
        wxRemoveFile(config + "/Kestrilon/Kestrilon.conf");
        if (!text.empty())
        {
            wxFile file(config + "/Kestrilon/Kestrilon.conf", wxFile::write);
            file.Write(text);
        }
        FrameDriver driver;
        const wxString expected = c.lastExists ? last : documents;
        EXPECT_EQ(driver.frame().lastPath, expected);
        EXPECT_EQ(driver.frame().inputPath, expected);
    }
}

// Regression: the file was written only when the configuration was deleted,
// and a failed write went unreported.
TEST_F(Preferences, AFileThatCannotBeWrittenIsReported)
{
    const struct
    {
        const char* why;
        const char* blocker; // made a file where a folder must be, or a folder where the file must be
        bool blockerIsFolder;
        const char* code;
    } cases[] = {
        {"a file where the folder must be", "/Kestrilon", false, "(E2)"},
        {"a file where a parent folder must be", "", false, "(E2)"},
        {"a folder where the file must be", "/Kestrilon/Kestrilon.conf", true, "(E5)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        wxFileName::Rmdir(config, wxPATH_RMDIR_RECURSIVE);
        wxRemoveFile(config);
        const wxString blocker = config + c.blocker;
        if (c.blockerIsFolder)
            wxFileName::Mkdir(blocker, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        else
        {
            wxFileName::Mkdir(wxFileName(blocker).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            wxFile(blocker, wxFile::write).Write("not a folder");
        }
        FrameDriver driver;
        TestLog::Clear();
        EXPECT_FALSE(driver.frame().SavePreferences());
        EXPECT_TRUE(TestLog::Contains(std::string("Unable to save preferences. ") + c.code, wxLOG_Error));
    }
}

TEST_F(Preferences, NoHomeAtAllDoesNotCrash)
{
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    // Reading falls back to the defaults; nothing is written into a real home.
    FrameDriver driver;
    EXPECT_FALSE(driver.frame().lastPath.empty());
    EXPECT_FALSE(PreferencesFile::Path("Kestrilon").empty());
}

TEST_F(Preferences, MaximiseFlagIsReadNotWritten)
{
    wxFileName::Mkdir(config + "/Kestrilon", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFile(config + "/Kestrilon/Kestrilon.conf", wxFile::write).Write("[INIT]\nMAX=1\n");
    FrameDriver driver;
    EXPECT_TRUE(driver.frame().MaximisePreference());
    EXPECT_TRUE(driver.frame().SavePreferences());
    wxString text;
    wxFile(config + "/Kestrilon/Kestrilon.conf").ReadAll(&text);
    EXPECT_TRUE(text.Contains("MAX=1"));
}
