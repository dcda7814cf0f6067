// The preferences file: written when the window closes, the two folders
// survive a restart, a file that cannot be written is reported before the
// window is gone, and odd homes do not crash.
#include "tests/app/FrameDriver.h"

#include "app/MainApp.h"
#include "app/PreferencesFile.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace {

// Returns nullopt for an unset variable, so that Restore can tell a variable that was absent from
// one that was set to an empty value.
std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// With a value it overwrites the variable; without one it unsets it. A variable that was absent
// before the test is therefore absent again after it.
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
        // The XDG layout puts the preferences at XDG_CONFIG_HOME/Kestrilon/Kestrilon.conf, the
        // path that the tests below check.
        wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
        root = wxFileName::CreateTempFileName("kestrilon-prefs");
        // CreateTempFileName leaves a file at the unique name. It is removed here so that the same
        // name can be made into a folder.
        wxRemoveFile(root);
        wxFileName::Mkdir(root, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // The configuration folder itself is not made here. Each test, or the program, makes what
        // it needs under it.
        config = root + "/config";
        // HOME is saved as well, because NoHomeAtAllDoesNotCrash unsets it and later tests need it
        // back.
        savedHome = Environment("HOME");
        savedConfigHome = Environment("XDG_CONFIG_HOME");
        setenv("XDG_CONFIG_HOME", config.utf8_str(), 1);
        // Cleared so that messages logged by earlier tests do not count in this one.
        TestLog::Clear();
    }
    void TearDown() override
    {
        Restore("HOME", savedHome);
        Restore("XDG_CONFIG_HOME", savedConfigHome);
        // The environment is put back first; removing root then takes the configuration folder and
        // every folder made by Folder with it.
        wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
    }
    // Every path under the configuration folder, relative to it.
    std::set<std::string> ConfigurationFolder() const
    {
        std::set<std::string> paths;
        // When config is missing or is a file, the set stays empty. That is what the "a file where
        // a parent folder must be" case expects.
        if (std::filesystem::is_directory(config.utf8_string()))
            for (const auto& entry : std::filesystem::recursive_directory_iterator(config.utf8_string()))
                if (entry.path().filename() != SmallDisk::FillerName)
                    paths.insert(entry.path().string().substr(config.length()));
        return paths;
    }
    wxString Folder(const wxString& name)
    {
        // The folder is under root, not config, so ConfigurationFolder never lists it.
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
        // The scope ends the first driver before the second one is made, so the second one reads
        // only what was written to the file.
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
        // The file is removed so that each way of closing must write it again on its own.
        wxRemoveFile(file);
        {
            FrameDriver driver;
            driver.frame().lastPath = saves;
            driver.frame().inputPath = opens;
            way.close(driver);
            // Lets the queued close events run before IsOpen is checked.
            FrameDriver::Settle();
            EXPECT_FALSE(driver.IsOpen());
        }
        ASSERT_TRUE(wxFileExists(file));
        wxString text;
        ASSERT_TRUE(wxFile(file).ReadAll(&text));
        EXPECT_TRUE(text.Contains("[INIT]"));
        // The trailing newline stops a longer path that begins with `saves` from matching.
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
    // The documents folder is the fallback when a saved folder is missing.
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
        // The folder is made again on each pass, since the last case of
        // AFileThatCannotBeWrittenIsReported is not the only way it can go missing.
        wxFileName::Mkdir(config + "/Kestrilon", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxString text = c.contents;
        text.Replace("@LAST@", last);
        text.Replace("@ROOT@", root);
        wxRemoveFile(config + "/Kestrilon/Kestrilon.conf");
        // Empty contents mean that no file is written, which is the first-start case.
        if (!text.empty())
        {
            wxFile file(config + "/Kestrilon/Kestrilon.conf", wxFile::write);
            file.Write(text);
        }
        FrameDriver driver;
        // For example, "deleted folders" has lastExists false, so both paths must be the documents
        // folder.
        const wxString expected = c.lastExists ? last : documents;
        EXPECT_EQ(driver.frame().lastPath, expected);
        EXPECT_EQ(driver.frame().inputPath, expected);
    }
}

// Regressions: the file was written only when the configuration was deleted,
// and a failed write went unreported; then a failed write left the toolkit's
// temporary file ("Kestrilon<random>") behind and its own messages beside ours.
TEST_F(Preferences, AFileThatCannotBeWrittenIsReported)
{
    const struct
    {
        const char* why;
        const char* blocker; // made a file where a folder must be, or a folder where the file must be
        bool blockerIsFolder;
        const char* code;
        std::set<std::string> left; // what the configuration folder holds afterwards
    } cases[] = {
        {"a file where the folder must be", "/Kestrilon", false, "(E2)", {"/Kestrilon"}},
        {"a file where a parent folder must be", "", false, "(E2)", {}},
        {"a folder where the file must be", "/Kestrilon/Kestrilon.conf", true, "(E5)",
         {"/Kestrilon", "/Kestrilon/Kestrilon.conf"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Both calls are needed: a previous case may have left config as a folder or as a file.
        wxFileName::Rmdir(config, wxPATH_RMDIR_RECURSIVE);
        wxRemoveFile(config);
        // An empty blocker makes config itself the file, so its parent, root, is the folder that
        // gets made.
        const wxString blocker = config + c.blocker;
        if (c.blockerIsFolder)
            wxFileName::Mkdir(blocker, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        else
        {
            wxFileName::Mkdir(wxFileName(blocker).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            wxFile(blocker, wxFile::write).Write("not a folder");
        }
        FrameDriver driver;
        // Cleared after the driver is built, so only messages from the save are counted.
        TestLog::Clear();
        EXPECT_FALSE(driver.frame().SavePreferences());
        // Exactly one message is allowed; messages from the toolkit beside it would fail here.
        ASSERT_EQ(TestLog::Messages().size(), 1u);
        EXPECT_EQ(TestLog::Messages()[0].text, std::string("Unable to save preferences. ") + c.code + "\n" +
                                                   PreferencesFile::Path("Kestrilon").utf8_string());
        // No temporary file is left: in the first case the configuration folder holds only the
        // blocking file.
        EXPECT_EQ(ConfigurationFolder(), c.left);
    }
}

// A full disk: the preferences written last time stay as they were.
TEST_F(Preferences, AFullDiskKeepsTheLastOnes)
{
    // Gives config a small disk of its own; the test is skipped where none can be made.
    const SmallDisk disk(config.utf8_string());
    SKIP_WITHOUT_SMALL_DISK(disk);
    const wxString folder = config + "/Kestrilon", file = folder + "/Kestrilon.conf";
    wxFileName::Mkdir(folder);
    const std::string old = "[INIT]\nLAST_PATH=" + root.utf8_string() + "\n";
    // The old contents are written before the disk is filled, so they fit.
    std::ofstream(file.utf8_string()) << old;
    disk.Fill();
    FrameDriver driver;
    // A changed lastPath means a save that got through would alter the file.
    driver.frame().lastPath = Folder("elsewhere");
    TestLog::Clear();
    EXPECT_FALSE(driver.frame().SavePreferences());
    EXPECT_TRUE(TestLog::Contains("Unable to save preferences. (E5)", wxLOG_Error));
    EXPECT_EQ(TestLog::Messages().size(), 1u);
    // The filler is removed before the file is read back.
    disk.Empty();
    EXPECT_EQ(testfiles::Read(file), old);
    // The file is still there and no temporary file sits beside it.
    EXPECT_EQ(ConfigurationFolder(), (std::set<std::string>{"/Kestrilon", "/Kestrilon/Kestrilon.conf"}));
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
    // Only the MAX key is written; no folder entries are present.
    wxFile(config + "/Kestrilon/Kestrilon.conf", wxFile::write).Write("[INIT]\nMAX=1\n");
    FrameDriver driver;
    EXPECT_TRUE(driver.frame().MaximisePreference());
    EXPECT_TRUE(driver.frame().SavePreferences());
    wxString text;
    wxFile(config + "/Kestrilon/Kestrilon.conf").ReadAll(&text);
    // The save leaves the MAX line as it was read.
    EXPECT_TRUE(text.Contains("MAX=1"));
}
