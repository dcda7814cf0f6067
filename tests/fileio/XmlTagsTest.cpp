// The tag scanner on the shapes of tags the GPX and KML readers meet.
#include "fileio/TextFileReader.h"
#include "fileio/XmlTags.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlTags, NextXmlTagTakesOneTagOffTheFront)
{
    struct Case
    {
        const char* text;
        bool found;
        const char* tag;
        const char* rest;
    } cases[] = {
        {"  <Point id='a'>text", true, "<Point id='a'>", "text"},
        {"text<b>", false, "", "text<b>"},
        {"<a title='x>y'>", true, "<a title='x>", "y'>"}, // quotes are not considered
        {"\t\n<open", false, "", "<open"},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        wxString text = c.text, tag = "old";
        EXPECT_EQ(NextXmlTag(text, tag), c.found);
        EXPECT_EQ(tag, c.tag);
        EXPECT_EQ(text, c.rest);
    }
}

TEST(XmlTags, XmlTagNameGivesTheLowerCaseNameAndTheKind)
{
    struct Case
    {
        const char* tag;
        const char* name;
        bool closing;
        bool selfClosing;
    } cases[] = {
        {"<Placemark>", "placemark", false, false},
        {"</Placemark>", "placemark", true, false},
        {"<Point />", "point", false, true},
        {"<Point/>", "point/", false, true},
        {"<?xml version='1.0'?>", "?xml", false, true},
        {"<!-- note -->", "!--", false, true},
        {"text", "", false, true},
        {"<trkpt lat=\"1\" lon=\"2\">", "trkpt", false, false},
        {"< name>", "name", false, false},
        {"<>", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        bool closing = true, selfClosing = false;
        EXPECT_EQ(XmlTagName(c.tag, closing, selfClosing), c.name);
        EXPECT_EQ(closing, c.closing);
        EXPECT_EQ(selfClosing, c.selfClosing);
    }
}

TEST(XmlTags, ReadXmlTagRefillsTheBufferLineByLine)
{
    TextFileReader file;
    file.SetBytes("<gpx>\n\n  <wpt lat=\"1\">Name</wpt>\n<LineString\n>\n");
    TextFileReader& in = file;
    wxString buffer, tag;
    bool eof = true;
    ASSERT_TRUE(ReadXmlTag(buffer, tag, in, eof));
    EXPECT_EQ(tag, "<gpx>");
    EXPECT_FALSE(eof);
    ASSERT_TRUE(ReadXmlTag(buffer, tag, in, eof)); // over the empty line
    EXPECT_EQ(tag, "<wpt lat=\"1\">");
    EXPECT_FALSE(ReadXmlTag(buffer, tag, in, eof)); // element text comes first
    EXPECT_EQ(buffer, "Name</wpt>");
    buffer = "</wpt>";
    ASSERT_TRUE(ReadXmlTag(buffer, tag, in, eof));
    // A tag is never put together from two lines.
    EXPECT_FALSE(ReadXmlTag(buffer, tag, in, eof));
    EXPECT_EQ(buffer, "<LineString");
}

TEST(XmlTags, NextNonEmptyLineAndSkipToMarkerCrossLines)
{
    TextFileReader file;
    file.SetBytes("\n   \n  250</ele>\nnote\n still -->after\nlast");
    TextFileReader& in = file;
    wxString buffer = "   ";
    EXPECT_FALSE(NextNonEmptyLine(buffer, in));
    EXPECT_EQ(buffer, "250</ele>");
    EXPECT_FALSE(SkipToMarker(buffer, in, "-->"));
    EXPECT_EQ(buffer, "-->after");
    buffer.clear();
    // The last line: the stream is exhausted while the line is in the buffer.
    EXPECT_TRUE(NextNonEmptyLine(buffer, in));
    EXPECT_EQ(buffer, "last");
    EXPECT_TRUE(SkipToMarker(buffer, in, "]]>"));
    EXPECT_EQ(buffer, "");
}

TEST(XmlTags, StripXmlTagsKeepsTextAndReferences)
{
    const char* cases[][2] = {
        {"<b>Sydney</b> &amp; <i>Perth", "Sydney &amp; Perth"},
        {"a<b", "a"},
        {"plain", "plain"},
        {"<p>x</p><", "x"},
    };
    for (const auto& c : cases) {
        wxString text = c[0];
        StripXmlTags(text);
        EXPECT_EQ(text, c[1]) << c[0];
    }
}

} // namespace
