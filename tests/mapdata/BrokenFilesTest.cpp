// Broken files whose fault lies in a long text: a line, a name, a type or a
// token as long as the file. Every reader refuses them with messages that
// quote at most a few hundred characters of that text, cut between two
// characters and ended with an ellipsis. Point-list and grid lines were
// quoted whole (64 KiB of a long line), GeoJSON types and JSON tokens too.
#include "mapdata/MapList.h"
#include "fileio/TextEscapes.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// About 1 MB of words with a two-byte character in each.
std::string LongText()
{
    std::string text;
    while (text.size() < (size_t(1) << 20))
        text += "S\xC3\xBC" "den ";
    return text;
}

TEST(BrokenFiles, MessagesQuoteAFewHundredCharactersOfTheFile)
{
    const std::string text = LongText();
    const std::string ellipsis = "\xE2\x80\xA6";
    const struct
    {
        const char* file;
        std::string content;
        const char* message; // the start of the first message
    } cases[] = {
        {"range.txt", "91,151," + text + "\n", "Invalid file format.\n\nLatitude or Longitude value out of range.\n91,151,S"},
        {"range-short-line.txt", "91,151," + text.substr(0, 5000) + "\n",
         "Invalid file format.\n\nLatitude or Longitude value out of range.\n91,151,S"},
        {"datum.amg", "D 95 " + text + "\n", "Invalid Datum Command.\n\nD 95 S"},
        {"range.amg", "56 1e30 1e30 " + text + "\n",
         "Invalid file format.\n\nLatitude or Longitude value out of range.\n56 1e30 1e30 S"},
        {"root-type.geojson", "{\"type\":\"" + text + "\"}", "Invalid GeoJSON file: GeoJSON object has invalid type.\nS"},
        {"feature-type.geojson", "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"" + text + "\"}]}",
         "Invalid GeoJSON file: Expected a feature object not S"},
        {"geometry-type.json", "{\"type\":\"Feature\",\"geometry\":{\"type\":\"" + text + "\"}}",
         "Invalid GeoJSON file: Geometry object has invalid type.\nS"},
        {"cut.geojson", "{\"type\":\"Feature\",\"properties\":{\"name\":\"" + text,
         "parse error at line 1, column "},
        {"control.json", "[\"" + text + "\x01\"]", "parse error at line 1, column "},
        {"cut.kml", "<kml><Placemark><name>" + text, "Invalid KML file: "},
        {"cut.gpx", "<gpx><wpt lat=\"1\" lon=\"2\"><name>" + text, "Invalid GPX file: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TestLog::Clear();
        MapList list;
        EXPECT_FALSE(list.LoadData(testfiles::Write(c.file, c.content)));
        const auto& messages = TestLog::Messages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages[0].text.rfind(c.message, 0), 0u) << messages[0].text.substr(0, 300);
        size_t length = 0;
        for (const LoggedMessage& message : messages) {
            length += wxString::FromUTF8(message.text).length();
            EXPECT_EQ(wxString::FromUTF8(message.text).utf8_string(), message.text) << "a character cut in two";
        }
        EXPECT_LE(length, 2 * ExcerptLength + 300) << "characters in " << messages.size() << " messages";
        // A quote cut short says so.
        if (messages[0].text.find("S\xC3\xBC" "den S\xC3\xBC" "den") != std::string::npos) {
            EXPECT_NE(messages[0].text.find(ellipsis), std::string::npos);
        }
    }
}

} // namespace
