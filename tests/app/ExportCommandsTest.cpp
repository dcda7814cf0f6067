// The File menu's "Save Image" and "Save Path" through the real main window,
// their save dialogs answered with files in a scratch folder. Images are
// judged by ImageMagick, KML and GeoJSON paths by GDAL, positions against
// GeographicLib.
#include "tests/app/ExportTestSupport.h"
#include "tests/app/FileDialogAnswer.h"
#include "tests/app/FrameDriver.h"

#include "mapdata/MapList.h"
#include "pages/CoveragePanel.h"
#include "pages/DirectPanel.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"
#include "views/DxMaps.h"
#include "views/FlatMap.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>

namespace {

class ExportCommands : public testing::Test
{
protected:
    void SetUp() override { TestLog::Clear(); }
    FrameDriver driver;
    MainFrame& f = driver.frame();
};

struct ImageCase
{
    const char* extension;
    const char* format; // as ImageMagick's identify names it
};

const ImageCase imageCases[] = {
    {"png", "PNG"}, {"jpg", "JPEG"}, {"bmp", "BMP3"}, {"tif", "TIFF"}, {"tga", "TGA"},
};

TEST_F(ExportCommands, SaveImageProposesThePlotNameAndWritesEveryFormat)
{
    const wxSize size = f.flatMap->GetBitmap().GetSize();
    for (const ImageCase& c : imageCases)
    {
        SCOPED_TRACE(c.extension);
        const wxString path = exporttest::Scratch(wxString("flat.") + c.extension);
        FileDialogAnswer answer({path});
        driver.Menu(MainFrame::ID_SAVE_IMAGE);
        ASSERT_EQ(answer.seen.size(), 1u);
        EXPECT_EQ(answer.seen[0].title, "Save Image As ...");
        EXPECT_EQ(answer.seen[0].proposedName, "Plot-GreatCircle_(33.7300S151.2500E_to_51.5000N0.4500W).png");
        EXPECT_TRUE(answer.seen[0].style & wxFD_OVERWRITE_PROMPT);
        EXPECT_EQ(exporttest::Identify(path), wxString::Format("%s %d %d", c.format, size.x, size.y));
        EXPECT_EQ(f.lastPath, exporttest::ScratchFolder());
    }
    EXPECT_TRUE(TestLog::Messages().empty());
}

TEST_F(ExportCommands, SaveImageOfTheGlobeAndMercatorViews)
{
    ASSERT_TRUE(f.directXAvailable) << "the tests need OpenGL";
    for (const int mode : {MainFrame::ID_GLOBE_VIEW, MainFrame::ID_MERCATOR})
    {
        driver.Menu(mode);
        const wxSize size = f.dxMaps->GetClientSize();
        for (const ImageCase& c : {imageCases[0], imageCases[1], imageCases[3]})
        {
            SCOPED_TRACE(wxString::Format("mode %d %s", mode, c.extension).utf8_string());
            const wxString path = exporttest::Scratch(wxString::Format("view%d.%s", mode, c.extension));
            FileDialogAnswer answer({path});
            driver.Menu(MainFrame::ID_SAVE_IMAGE);
            EXPECT_EQ(exporttest::Identify(path), wxString::Format("%s %d %d", c.format, size.x, size.y));
        }
    }
    EXPECT_TRUE(TestLog::Messages().empty());
}

TEST_F(ExportCommands, CancelledSaveWritesNothing)
{
    for (const int command : {MainFrame::ID_SAVE_IMAGE, MainFrame::ID_SAVE_PATH})
    {
        FileDialogAnswer answer({""});
        const wxString before = f.lastPath;
        driver.Menu(command);
        EXPECT_EQ(answer.seen.size(), 1u);
        EXPECT_EQ(f.lastPath, before);
    }
    EXPECT_TRUE(TestLog::Messages().empty());
    EXPECT_EQ(exporttest::FilesIn(exporttest::ScratchFolder(), "Plot-*"), 0u);
    EXPECT_EQ(exporttest::FilesIn(exporttest::ScratchFolder(), "Path-*"), 0u);
}

// A full disk shows only when the bytes are flushed: the command must say the
// file was not written, in the program's words. Regression: the toolkit's
// PNG and JPEG save reported success on a full disk and nothing was said.
TEST_F(ExportCommands, FullDiskIsReported)
{
    const struct
    {
        int command;
        const char* name;
    } cases[] = {
        {MainFrame::ID_SAVE_IMAGE, "full.png"}, {MainFrame::ID_SAVE_IMAGE, "full.jpg"},
        {MainFrame::ID_SAVE_IMAGE, "full.bmp"}, {MainFrame::ID_SAVE_PATH, "full.kml"},
        {MainFrame::ID_SAVE_PATH, "full.maplist"}, {MainFrame::ID_SAVE_PATH, "full.geojson"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = exporttest::FullDiskLink(c.name);
        TestLog::Clear();
        FileDialogAnswer answer({path});
        driver.Menu(c.command);
        EXPECT_TRUE(TestLog::Contains(("Error Writing to File:\n" + path).utf8_string(), wxLOG_Error));
        // The image says it once, in the program's words; the map-data
        // writers add their format's own line.
        if (c.command == MainFrame::ID_SAVE_IMAGE)
        {
            EXPECT_EQ(TestLog::Messages().size(), 1u);
        }
    }
}

// Regression: the target was opened in place, so a save onto a full disk left
// the old file cut short; a point list then reloaded short without a word and
// a KML or GeoJSON path no longer loaded. Now the old file stays byte for
// byte, with its permission bits, and no temporary file is left beside it.
TEST_F(ExportCommands, FullDiskKeepsTheOldFile)
{
    const struct
    {
        int command;
        const char* name;
        size_t messages; // the GeoJSON writer adds its own two lines
    } cases[] = {
        {MainFrame::ID_SAVE_IMAGE, "map.png", 1}, {MainFrame::ID_SAVE_IMAGE, "map.jpg", 1},
        {MainFrame::ID_SAVE_PATH, "path.txt", 1}, {MainFrame::ID_SAVE_PATH, "path.kml", 1},
        {MainFrame::ID_SAVE_PATH, "path.geojson", 3},
    };
    const wxString folder = exporttest::Scratch("full-disk");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(folder);
        const wxString path = folder + "/" + c.name;
        const std::string old = std::string("the last ") + c.name + "\n";
        ASSERT_TRUE(exporttest::WriteText(path, old));
        chmod(path.fn_str(), 0640);
        TestLog::Clear();
        {
            // Room for the first bytes only, as on a disk about to run full.
            const FileSizeLimit nearlyFull(64);
            FileDialogAnswer answer({path});
            driver.Menu(c.command);
        }
        EXPECT_EQ(testfiles::Read(path), old);
        // No temporary file beside it, hidden or not.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.utf8_string()), {}), 1);
        EXPECT_EQ(std::filesystem::status(path.utf8_string()).permissions(), std::filesystem::perms(0640));
        ASSERT_EQ(TestLog::Messages().size(), c.messages);
        EXPECT_EQ(TestLog::Messages()[0].text, ("Error Writing to File:\n" + path).utf8_string());
    }
}

// Saved again over a file of restricted mode, through a symbolic link: the
// file the link points to gets the new contents and keeps its mode; the link
// stays.
TEST_F(ExportCommands, SavingAgainKeepsTheModeAndTheLink)
{
    const wxString real = exporttest::Scratch("kept-mode.kml"), link = exporttest::Scratch("link-to-kept.kml");
    ASSERT_TRUE(exporttest::WriteText(real, "the last path\n"));
    chmod(real.fn_str(), 0604);
    std::filesystem::remove(link.utf8_string());
    ASSERT_EQ(symlink("kept-mode.kml", link.fn_str()), 0);
    FileDialogAnswer answer({link});
    driver.Menu(MainFrame::ID_SAVE_PATH);
    EXPECT_TRUE(TestLog::Messages().empty());
    EXPECT_TRUE(std::filesystem::is_symlink(link.utf8_string()));
    EXPECT_EQ(std::filesystem::status(real.utf8_string()).permissions(), std::filesystem::perms(0604));
    const std::string kml = testfiles::Read(real);
    EXPECT_NE(kml.find("<kml"), std::string::npos) << kml;
    for (const auto& entry : std::filesystem::directory_iterator(exporttest::ScratchFolder().utf8_string()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file left: " << entry.path();
}

// A folder where no file can be made (even by root): one message, no file.
TEST_F(ExportCommands, FolderWithoutFilesIsReported)
{
    for (const int command : {MainFrame::ID_SAVE_IMAGE, MainFrame::ID_SAVE_PATH})
    {
        TestLog::Clear();
        FileDialogAnswer answer({"/proc/kestrilon-map.png"});
        driver.Menu(command);
        ASSERT_EQ(TestLog::Messages().size(), 1u);
        EXPECT_EQ(TestLog::Messages()[0].level, wxLOG_Error);
        EXPECT_EQ(TestLog::Messages()[0].text, "Error - Failed to open file:\n/proc/kestrilon-map.png");
        EXPECT_FALSE(wxFileExists("/proc/kestrilon-map.png"));
    }
}

struct PathCase
{
    int page;
    const char* proposed;   // the name the dialog offers
    const char* pathName;   // the comment's first line
    int points;             // marked points: 1 on the coverage page
    double lat2, lon2;      // point 2, degrees
    int pathVertices;       // records of the path or circle
    size_t probe;           // index of a path record with a reference position
    double lat, lon;        // degrees
};

// The start-up points, WGS84. Vertex 50 of the great circle:
// echo 8499913.283861395 | GeodSolve -I -33.73 151.25 51.5 -0.45 -p 9
//   29.36684468326834 105.22741145062409
// Vertex 50 of the rhumb line:
// echo "-33.73 151.25 -57.77274802296076 8852243.0880585255" | RhumbSolve -p 9
//   8.92540155962832 80.57202350338606
// The end-point page (azimuth 0, 2000 km) ends at
// echo "-33.73 151.25 0 2000000" | GeodSolve -p 9: -15.67530144263226 151.25000000000000
// and its great circle passes half-way at
// echo "-33.73 151.25 0 1000000" | GeodSolve -p 9: -24.70803553464114 151.25000000000000
// The coverage circle at bearing 90, 2000 km:
// echo "-33.73 151.25 90 2000000" | GeodSolve -p 9: -31.87909679866016 172.52968022398582
// In this order, so that no page's end point becomes the next page's point 2.
const PathCase pathCases[] = {
    {0, "Path-GreatCircle_(33.7300S151.2500E_to_51.5000N0.4500W).maplist", "GreatCirclePath", 2, 51.5, -0.45,
     101, 50, 29.36684468326834, 105.22741145062409},
    {2, "Path-RhumbLine_(33.7300S151.2500E_to_51.5000N0.4500W).maplist", "RhumbLinePath", 2, 51.5, -0.45, 101,
     50, 8.92540155962832, 80.57202350338606},
    {3, "Path-CoverageCircle_(2000.000km_from_33.7300S151.2500E).maplist", "CoverageCircle", 1, 0, 0, 363,
     2 + 90, -31.87909679866016, 172.52968022398582},
    {1, "Path-GreatCircle_(2000.000km_from_33.7300S151.2500E).maplist", "GreatCirclePath", 2,
     -15.67530144263226, 151.25, 101, 50, -24.70803553464114, 151.25},
};

// The end-point and coverage pages with 2000 km (and azimuth 0) typed in.
void TypeTwoThousandKilometres(FrameDriver& driver, int page)
{
    MainFrame& f = driver.frame();
    if (page == PageDirect)
    {
        f.directPanel->distance = 2000;
        f.directPanel->azimuth = 0;
        f.directPanel->TransferDataToWindow();
    }
    if (page == PageCoverage)
    {
        f.coveragePanel->radius = 2000;
        f.coveragePanel->TransferDataToWindow();
    }
    driver.Click(f.recalcButton);
}

TEST_F(ExportCommands, SavePathOfEachPageInThePointListFormat)
{
    for (const PathCase& c : pathCases)
    {
        SCOPED_TRACE(c.page);
        driver.SelectPage(c.page);
        TypeTwoThousandKilometres(driver, c.page);
        const wxString path = exporttest::Scratch(wxString::Format("page%d.maplist", c.page));
        FileDialogAnswer answer({path});
        driver.Menu(MainFrame::ID_SAVE_PATH);
        ASSERT_EQ(answer.seen.size(), 1u);
        EXPECT_EQ(answer.seen[0].title, "Select Map Data Output File...");
        EXPECT_EQ(answer.seen[0].proposedName, c.proposed);
        const std::string text = testfiles::Read(path);
        EXPECT_NE(text.find(std::string("//") + c.pathName + "\n//File created by Kestrilon version 3.4 \n"),
                  std::string::npos)
            << text.substr(0, 200);

        MapList read;
        ASSERT_TRUE(read.LoadData(path));
        std::vector<MapPoint> marked, vertices;
        for (const MapPoint& p : read)
            if (p.kind == MarkedPoint)
                marked.push_back(p);
            else if (!p.IsBreak())
                vertices.push_back(p);
        ASSERT_EQ(int(marked.size()), c.points);
        EXPECT_EQ(marked[0].name, "POINT 1");
        // The point list holds six decimals.
        EXPECT_NEAR(marked[0].lat, -33.73, 1e-6);
        EXPECT_NEAR(marked[0].lon, 151.25, 1e-6);
        if (c.points == 2)
        {
            EXPECT_EQ(marked[1].name, "POINT 2");
            EXPECT_NEAR(marked[1].lat, c.lat2, 1e-6);
            EXPECT_NEAR(marked[1].lon, c.lon2, 1e-6);
        }
        ASSERT_EQ(int(vertices.size()), c.pathVertices);
        EXPECT_NEAR(vertices[c.probe].lat, c.lat, 1e-6);
        EXPECT_NEAR(vertices[c.probe].lon, c.lon, 1e-6);
    }
    EXPECT_TRUE(TestLog::Messages().empty());
}

struct FormatCase
{
    const char* name;
    const char* driver; // GDAL's name of the format
};

// The KML and GeoJSON paths as GDAL reads them: the two named points and the
// great circle between them.
TEST_F(ExportCommands, SavePathAsKmlAndGeoJsonReadByGdal)
{
    f.name1 = "Sydney & <Bondi>";
    for (const FormatCase& c : {FormatCase{"path.kml", "KML"}, FormatCase{"path.geojson", "GeoJSON"},
                                FormatCase{"path.json", "GeoJSON"}})
    {
        SCOPED_TRACE(c.name);
        const wxString path = exporttest::Scratch(c.name);
        FileDialogAnswer answer({path});
        driver.Menu(MainFrame::ID_SAVE_PATH);
        const std::string info = exporttest::OgrInfo(path);
        EXPECT_NE(info.find(std::string(c.driver) + "' successful"), std::string::npos) << info;
        EXPECT_NE(info.find("Sydney & <Bondi>"), std::string::npos) << info;
        EXPECT_NE(info.find("POINT 2"), std::string::npos) << info;
        EXPECT_NE(info.find(" (151.25 -33.73"), std::string::npos) << info;
        EXPECT_NE(info.find(" (-0.45 51.5"), std::string::npos) << info;
        EXPECT_NE(info.find("LINESTRING"), std::string::npos) << info;
    }
    EXPECT_TRUE(TestLog::Messages().empty());
}

} // namespace
