// Thousands of random styled KML files read as the reader read them before
// it took the shared styles in the same pass as the records: the same
// records, names, colours and messages, to the byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mapdata/MapList.h"
#include "tests/mapdata/MapFormatsTestSupport.h"
#include "tests/mapdata/RandomStyledKML.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestLog.h"

namespace {

TEST(KMLRandomStyled, ReadsAsBefore)
{
    std::ifstream digests(formats::Fixture("kml/random-styled-digests.txt").fn_str());
    ASSERT_TRUE(digests);
    const wxString path = testfiles::Path("random-styled.kml");
    std::vector<unsigned> differing;
    int files = 0;
    for (std::string line; std::getline(digests, line);)
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        unsigned seed;
        std::string expected;
        ASSERT_TRUE(fields >> seed >> expected) << line;
        testfiles::Write("random-styled.kml", randomkml::Writer(seed).File());
        TestLog::Clear();
        MapList list;
        const bool loaded = list.LoadData(path);
        std::vector<std::string> messages;
        for (const LoggedMessage& message : TestLog::Messages())
            messages.push_back(message.text);
        if (randomkml::Digest(randomkml::Dump(list, loaded, messages, path.utf8_string())) != expected)
            differing.push_back(seed);
        ++files;
    }
    TestLog::Clear();
    EXPECT_GE(files, 3000);
    EXPECT_TRUE(differing.empty()) << differing.size() << " files read otherwise, the first of seed "
                                   << differing.front();
}

} // namespace
