// The compact record names, built on our own UTF-8, against the toolkit's
// wide strings.
#include "mapdata/MapPoint.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// One, two, three and four bytes a character, and a zero inside the text.
const std::string Texts[] = {"", "Sydney", "Z\xC3\xBCrich \xE2\x82\xAC 5\xC2\xB0",
                             "\xF0\x9F\x98\x8E smile", std::string("a\0b", 3)};

TEST(MapPointName, HoldsTheTextOfTheWxStringItStandsFor)
{
    for (const std::string& utf8 : Texts) {
        SCOPED_TRACE(utf8);
        const wxString text = wxString::FromUTF8(utf8.data(), utf8.size());
        MapPoint point;
        point.name = text;
        EXPECT_EQ(wxString(point.name), text);
        EXPECT_EQ(point.name, text);
        EXPECT_EQ(point.name.empty(), text.empty());
        EXPECT_EQ(point.name.utf8_string(), utf8);

        // Copies are values of their own.
        MapPoint copy = point;
        point.name = "changed";
        EXPECT_EQ(copy.name, text);
        EXPECT_NE(copy.name, point.name);
    }
}

// Names held inside the record (up to 15 bytes) and on the heap, either
// side of the limit, with a zero byte and with characters of several bytes
// that end exactly at the limit or cross it.
const std::string Names[] = {"",
                             "a",
                             std::string("a\0b", 3),
                             std::string(15, 'x'),
                             std::string(16, 'y'),
                             std::string(17, 'z'),
                             "site 1234567890",
                             "Z\xC3\xBCrich \xE2\x82\xAC 5\xC2\xB0",
                             "\xF0\x9F\x98\x8E\xF0\x9F\x98\x8E\xF0\x9F\x98\x8E abc",
                             std::string("long name with a \0 zero byte inside it", 39),
                             std::string(1000, 'q')};

MapPointName Named(const std::string& utf8)
{
    return MapPointName(wxString::FromUTF8(utf8.data(), utf8.size()));
}

TEST(MapPointName, CopiesMovesAndAssignsEveryLengthBothWays)
{
    for (const std::string& a : Names) {
        for (const std::string& b : Names) {
            SCOPED_TRACE(a + " | " + b);
            MapPointName x = Named(a), y = Named(b);
            EXPECT_EQ(x.utf8(), a);
            EXPECT_EQ(x.empty(), a.empty());

            x = y; // copy over a name of another length
            EXPECT_EQ(x.utf8(), b);
            EXPECT_EQ(y.utf8(), b);
            y = Named(a);
            EXPECT_EQ(x.utf8(), b) << "a copy shares nothing with its source";

            MapPointName moved(std::move(y));
            EXPECT_EQ(moved.utf8(), a);
            EXPECT_TRUE(y.empty());
            x = std::move(moved);
            EXPECT_EQ(x.utf8(), a);
            EXPECT_TRUE(moved.empty());
            moved = x; // a moved-from name takes a value again
            EXPECT_EQ(moved.utf8(), a);

            MapPointName& same = x;
            x = same;
            EXPECT_EQ(x.utf8(), a);
            x = std::move(same);
            EXPECT_EQ(x.utf8(), a);
            EXPECT_EQ(wxString(x).utf8_string(), a);
        }
    }
}

// A name of up to 15 bytes lies inside its record, also when copied or
// moved: a list of short names costs no allocation beyond its records.
TEST(MapPointName, ANameOfUpTo15BytesLiesInsideItsRecord)
{
    for (const std::string& utf8 : Names) {
        SCOPED_TRACE(utf8);
        const MapPointName name = Named(utf8);
        const MapPointName copy = name;
        const MapPointName moved(Named(utf8));
        for (const MapPointName* n : {&name, &copy, &moved}) {
            const char* bytes = n->utf8().data();
            const bool inside = bytes >= reinterpret_cast<const char*>(n) && bytes < reinterpret_cast<const char*>(n + 1);
            EXPECT_EQ(inside, utf8.size() <= 15);
        }
    }
}

} // namespace
