// Place names as other programs read and write them: GPX and KML names read
// as GDAL reads the same files, and names saved as KML or GeoJSON read back
// whole by our readers and by GDAL.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "mapdata/MapList.h"
#include "tests/mapdata/MapFormatsTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

struct ReadCase
{
    const char* file; // in tests/data
    const char* gdal; // GDAL's names of it, stored with their command
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.file; }

class NamesRead : public testing::TestWithParam<ReadCase>
{
};

// Regression: a GPX name in a CDATA section was lost; a GPX or KML name was
// cut at its first line end, at a CDATA section after text, or at a comment.
TEST_P(NamesRead, AsGdalReadsThem)
{
    const formats::StoredNames gdal = formats::ReadStoredNames(GetParam().gdal);
    ASSERT_FALSE(gdal.names.empty());
    MapList list;
    ASSERT_TRUE(list.LoadData(formats::Fixture(GetParam().file)));
    EXPECT_EQ(formats::RecordNames(list), gdal.names);
    // The stored answer is still the answer of the GDAL on this machine.
    EXPECT_EQ(formats::JsonStringLines(RunCommand("cd " + ShellQuote(gdal.folder) + " && " + gdal.command, CommandErrors::Passed).output), gdal.names);
}

INSTANTIATE_TEST_SUITE_P(Files, NamesRead,
                         testing::Values(ReadCase{"gpx/xml-names.gpx", "gpx/xml-names.gdal"},
                                         ReadCase{"kml/xml-names.kml", "kml/xml-names.gdal"}));

// The least of three loads of the file, in seconds.
double LoadSeconds(const wxString& path)
{
    double least = 1e9;
    for (int i = 0; i < 3; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        MapList list;
        EXPECT_TRUE(list.LoadData(path));
        least = std::min(least, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return least;
}

// What follows a name is told from the front of the text alone: a search
// through the rest of the line made a file written on one line (read in
// pieces of 1 MiB) take some 400 times as long as the same file with a line
// a placemark.
TEST(NameReading, AFileOnOneLineReadsAsFastAsOneOfManyLines)
{
    std::string placemarks;
    for (int i = 0; i < 20000; ++i)
        placemarks += "<Placemark><name>Site " + std::to_string(i)
                      + "</name><Point><coordinates>151.2,-33.9</coordinates></Point></Placemark>\n";
    const std::string start = "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n", end = "</Document></kml>\n";
    const double lines = LoadSeconds(testfiles::Write("lines.kml", start + placemarks + end));
    std::replace(placemarks.begin(), placemarks.end(), '\n', ' ');
    const double oneLine = LoadSeconds(testfiles::Write("one-line.kml", start + placemarks + end));
    // The same work either way; the slack absorbs a busy machine's pauses.
    EXPECT_LT(oneLine, 3 * lines + 0.5) << oneLine << " s on one line, " << lines << " s on many";
}

// The names of the features GDAL reads from the file, in order: the field
// "name" (GeoJSON) or "Name" (KML) of what `ogr2ogr -f GeoJSON /vsistdout/`
// prints.
std::vector<std::string> GdalNames(const wxString& path)
{
    const nlohmann::json read =
        nlohmann::json::parse(RunCommand("ogr2ogr -f GeoJSON /vsistdout/ " + ShellQuote(path.utf8_string()), CommandErrors::Passed).output);
    std::vector<std::string> names;
    for (const nlohmann::json& feature : read.at("features"))
        for (const char* field : {"name", "Name"})
            if (feature.at("properties").contains(field))
                names.push_back(feature["properties"][field].get<std::string>());
    return names;
}

// A name as a failure shows it: escaped, and cut when long.
std::string Shown(const std::string& name)
{
    const std::string json = nlohmann::json(name).dump();
    return json.size() > 100 ? json.substr(0, 100) + "... (" + std::to_string(name.size()) + " bytes)" : json;
}

void ExpectNames(const std::vector<std::string>& read, const std::vector<std::string>& written)
{
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_TRUE(read[i] == written[i]) << "read " << Shown(read[i]) << "\nwritten " << Shown(written[i]);
}

// Regression: a KML name lost its carriage returns when saved and all but
// its first line when read back, and blanks at its ends; a GeoJSON name was
// cut at its first line feed when read, so it was saved with "&#10;", which
// other readers show as it stands.
TEST(NamesSaved, ReadBackWholeHereAndInGdal)
{
    std::string mebibyte;
    while (mebibyte.size() < (size_t(1) << 20))
        mebibyte += "Line of a long name & more, \xC3\xA9\xE2\x82\xAC\r\n\t\"quoted\" back\\slash\n";
    const std::vector<std::string> names = {
        "Line one\nLine two", "Carriage\rreturn", "CR LF\r\nhere", "Tab\there", "Quotes \" and '",
        "Back\\slash \\n", "Fish & Chips", "Z\xC3\xBCrich \xE2\x82\xAC \xE6\xBC\xA2 \xF0\x9F\x98\x80",
        "\tLeading tab", "Trailing line feed\n", "  Blanks at both ends  ", "\r\nLine end first", " ", mebibyte};
    // Names the GeoJSON reader changes on purpose are saved so that it reads
    // them back; GDAL reads them from GeoJSON with their character references.
    const std::vector<std::string> markUp = {"<b>Bold</b> &amp; <HQ>", "&#233;"};
    std::vector<std::string> all = names;
    all.insert(all.end(), markUp.begin(), markUp.end());
    MapList list;
    for (const std::string& name : all)
    {
        MapPoint point;
        point.kind = MarkedPoint;
        point.name = wxString::FromUTF8(name);
        list.push_back(point);
        list.AddBreak();
    }
    for (const std::string file : {"names.kml", "names.geojson"})
    {
        SCOPED_TRACE(file);
        const wxString path = testfiles::Path(file);
        ASSERT_TRUE(MapList(list).SaveData(path, wxString()));
        MapList back;
        ASSERT_TRUE(back.LoadData(path));
        ExpectNames(formats::RecordNames(back), all);
        std::vector<std::string> gdal = GdalNames(path);
        if (file == "names.kml")
        {
            EXPECT_EQ(RunCommand("xmllint --noout " + ShellQuote(path.utf8_string()) + " && echo valid").output, "valid\n");
            ExpectNames(gdal, all);
        }
        else
        {
            ASSERT_EQ(gdal.size(), all.size());
            ExpectNames({gdal.begin(), gdal.begin() + names.size()}, names);
        }
    }
}

} // namespace
