// Path functions: extensions and names of normalised paths, base names, the
// write check and the folder a dialog starts in.
#include "fileio/FileDialogs.h"
#include "fileio/FilePaths.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/stdpaths.h>

namespace {

// The extension keeps its case, and a trailing slash leaves no name or extension. A name
// containing ${HOME} or $HOME is taken as written, never expanded.
TEST(FilePaths, ExtensionAndFullNameOfTheNormalisedPath)
{
    const char* cases[][3] = {
        {"/maps/./route.kml", "kml", "route.kml"},
        {"/maps/sub/../Report.PDF", "PDF", "Report.PDF"},
        {"sites.maplist.txt", "txt", "sites.maplist.txt"},
        {"/maps/noextension", "", "noextension"},
        {"/maps/folder/", "", ""},
        {"", "", ""},
        // A place called ${HOME} is a name, never the home folder.
        {"Path-${HOME}.maplist", "maplist", "Path-${HOME}.maplist"},
        {"/data/$HOME/x.csv", "csv", "x.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(FileExtension(c[0]), c[1]);
        EXPECT_EQ(NormalisedFullName(c[0]), c[2]);
    }
    // Dot and dot-dot components are folded away.
    EXPECT_EQ(NormalisedPath("/maps/./a/../route.kml"), "/maps/route.kml");
    // A relative path is made absolute from the working folder, with ${HOME} kept as a folder
    // name.
    EXPECT_EQ(NormalisedPath("${HOME}/x.txt"), wxGetCwd() + "/${HOME}/x.txt");
}

// With an empty extension any last extension goes. A dot in a folder name does not count, a
// leading dot does not start one, and trailing dots are cut ("name.." gives "name"). With an
// extension given, only that suffix after a dot goes, so "sites.txt" and "maplist.x" stay as they
// are.
TEST(FilePaths, StripExtensionCutsTheLastComponentOnly)
{
    const char* cases[][3] = {
        {"C:\\a.b\\file", "", "C:\\a.b\\file"},
        {"/data/a.b/file", "", "/data/a.b/file"},
        {"report.final.csv", "", "report.final"},
        {".hidden", "", ".hidden"},
        {"name..", "", "name"},
        {"sites.maplist", "maplist", "sites"},
        {"sites", "maplist", "sites"},
        {"sites.txt", "maplist", "sites.txt"},
        {"maplist.x", "maplist", "maplist.x"}, // the suffix at position 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(StripExtension(c[0], c[1]), c[2]);
    }
}

// A path inside a regular file is reported as a folder that does not exist. The expected message
// is the heading, the path and a line end; an empty path adds nothing after the heading's own two
// line ends.
TEST(FilePaths, CanWriteFileSaysWhyNot)
{
    const wxString blocker = testfiles::Write("notafolder", "x");
    struct Case
    {
        wxString path;
        const char* message; // nullptr: writable
    } cases[] = {
        {testfiles::Path("new.maplist"), nullptr},
        {testfiles::Write("existing.maplist", "old"), nullptr},
        {"", "Error - invalid filename:\n\n"},
        {testfiles::Path("missing/new.maplist"), "Error - folder does not exist:\n"},
        {blocker + "/new.maplist", "Error - folder does not exist:\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TestLog::Clear();
        EXPECT_EQ(CanWriteFile(c.path), c.message == nullptr);
        const auto& messages = TestLog::Messages();
        if (!c.message) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].level, wxLOG_Error);
        EXPECT_EQ(messages[0].text, c.message + c.path.ToStdString() + (c.path.empty() ? "" : "\n"));
    }
}

// The start folder walks up to the nearest folder that exists. The root, an empty path and a path
// whose top folder is missing all give the documents folder.
TEST(FilePaths, StartFolderIsTheNearestExistingFolder)
{
    const wxString documents = wxStandardPaths::Get().GetAppDocumentsDir();
    const wxString folder = wxFileName(testfiles::Path("x")).GetPath();
    EXPECT_EQ(StartFolder(folder), folder);
    EXPECT_EQ(StartFolder(folder + "/Old/Gone"), folder);
    EXPECT_EQ(StartFolder(""), documents);
    EXPECT_EQ(StartFolder("/"), documents);
    EXPECT_EQ(StartFolder("/no-such-folder/deeper"), documents);
}

// The closing "||" goes, and "*.*" becomes "*".
TEST(FileDialogs, WildcardsAreWhatTheGtkChooserTakes)
{
    const char* cases[][2] = {
        {"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", "Text Files (*.txt)|*.txt|All Files (*.*)|*"},
        {"MapList Files (*.maplist)|*.maplist.txt;*.maplist||", "MapList Files (*.maplist)|*.maplist.txt;*.maplist"},
        {"PDF (*.pdf)|*.pdf", "PDF (*.pdf)|*.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogWildcard(c[0]), c[1]) << c[0];
}

// The filter number counts description and pattern pairs from 0: 2 is Images, whose first pattern
// gives .png, and 3 is All Files, which has no fixed extension. An extension is added only when
// the name has none. So "route." ends as "route.maplist", while "route.kml" and "route.KML2" keep
// theirs. Dots in brackets, before a space or in a folder name do not count as an extension.
TEST(FileDialogs, NameWithoutExtensionGetsTheChosenFilters)
{
    const wxString filters = "MapList Files (*.maplist)|*.maplist|MapList Text Files (*.maplist.txt)|*.maplist.txt|"
                             "Images|*.png;*.jpg|All Files (*.*)|*.*||";
    struct Case
    {
        const char* path;
        int filter;
        const char* result;
    };
    const Case cases[] = {
        {"/maps/route", 0, "/maps/route.maplist"},
        {"/maps/route", 1, "/maps/route.maplist.txt"},
        {"/maps/route", 2, "/maps/route.png"},   // the filter's first pattern
        {"/maps/route", 3, "/maps/route"},       // "*": no fixed extension
        {"/maps/route", 4, "/maps/route"},       // no such filter
        {"/maps/route.", 0, "/maps/route.maplist"},
        {"/maps/route.kml", 0, "/maps/route.kml"},
        {"/maps/route.KML2", 0, "/maps/route.KML2"},
        {"/maps/GreatCircle_(33.7300S151.2500E_to_51.5000N0.4500W)", 0,
         "/maps/GreatCircle_(33.7300S151.2500E_to_51.5000N0.4500W).maplist"},
        {"/maps/v1.2 route", 0, "/maps/v1.2 route.maplist"},
        {"/ma.ps/route", 0, "/ma.ps/route.maplist"},
        {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithFilterExtension(c.path, filters, c.filter), c.result) << c.path << " " << c.filter;
}

} // namespace
