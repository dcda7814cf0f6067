// The data folder in both layouts: the build tree (files beside the
// executable) and an installed tree (<prefix>/share/kestrilon).
#include "app/DataFolder.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstdlib>

namespace {

wxString Join(const wxString& folder, const wxString& name)
{
    return wxFileName(folder, name).GetFullPath();
}

bool HoldsTheDataFiles(const wxString& folder)
{
    return wxFileExists(Join(folder, "map2048.jpg")) && wxFileExists(Join(folder, "majorcities.txt"));
}

// A fresh empty folder under the system's temporary folder.
wxString TemporaryFolder()
{
    wxString folder = wxFileName::CreateTempFileName("kestrilon-data");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder, 0700);
    return folder;
}

} // namespace

TEST(DataFolder, BuildTreeIsTheExecutablesFolder)
{
    const wxString bin = KESTRILON_BUILD_DIR "/bin";
    EXPECT_EQ(DataFolderFor(Join(bin, "kestrilon")), bin);
    EXPECT_TRUE(HoldsTheDataFiles(bin));
}

TEST(DataFolder, InstalledTreeIsShareKestrilon)
{
    const wxString prefix = TemporaryFolder();
    const wxString command = wxString::Format("\"%s\" --install \"%s\" --prefix \"%s\" > /dev/null",
                                              KESTRILON_CMAKE_COMMAND, KESTRILON_BUILD_DIR, prefix);
    ASSERT_EQ(std::system(command.utf8_str()), 0);
    const wxString data = prefix + "/share/kestrilon";
    EXPECT_EQ(DataFolderFor(prefix + "/bin/kestrilon"), data);
    EXPECT_TRUE(HoldsTheDataFiles(data));
    wxFileName::Rmdir(prefix, wxPATH_RMDIR_RECURSIVE);
}

TEST(DataFolder, OtherLayoutsUseTheExecutablesFolder)
{
    const wxString root = TemporaryFolder();
    wxFileName::Mkdir(root + "/bin", 0700);
    wxFileName::Mkdir(root + "/tools", 0700);
    wxFileName::Mkdir(root + "/tools/share/kestrilon", 0700, wxPATH_MKDIR_FULL);
    const struct
    {
        wxString executable;
        wxString folder;
    } cases[] = {
        {root + "/bin/kestrilon", root + "/bin"},     // a bin folder without share/kestrilon beside it
        {root + "/tools/kestrilon", root + "/tools"}, // not in a bin folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executable);
        EXPECT_EQ(DataFolderFor(c.executable), c.folder);
    }
    wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
}

TEST(DataFolder, RunningProgramUsesItsOwnFolder)
{
    // The test binary runs from the build tree's bin folder.
    EXPECT_TRUE(HoldsTheDataFiles(DataFolder()));
}
