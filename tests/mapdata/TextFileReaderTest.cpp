// Text decoding: a byte-order mark decides, else valid UTF-8, else Windows-1252;
// lines end at LF, CR LF or CR.
#include "mapdata/TextFileReader.h"
#include "mapdata/TextBuffer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The bytes of a literal that holds zero bytes.
template <size_t N>
std::string Bytes(const char (&text)[N])
{
    return std::string(text, N - 1);
}

std::vector<wxString> Lines(const std::string& bytes)
{
    TextFileReader reader;
    reader.SetBytes(bytes);
    std::vector<wxString> lines;
    wxString line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    return lines;
}

TEST(TextFileReader, DecodesByMarkThenUtf8ThenWindows1252)
{
    const wxString zurich = wxString::FromUTF8("Z\xC3\xBCrich \xE2\x82\xAC");
    struct Case
    {
        const char* what;
        std::string bytes;
        wxString text;
    } cases[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBFZ\xC3\xBCrich \xE2\x82\xAC", zurich},
        {"UTF-8 without mark", "Z\xC3\xBCrich \xE2\x82\xAC", zurich},
        {"Windows-1252", "Z\xFCrich \x80", zurich},
        {"UTF-16LE", Bytes("\xFF\xFEZ\0\xFC\0r\0i\0c\0h\0 \0\xAC\x20"), zurich},
        {"UTF-16BE", Bytes("\xFE\xFF\0Z\0\xFC\0r\0i\0c\0h\0 \x20\xAC"), zurich},
        {"broken UTF-8 after a mark", "\xEF\xBB\xBF" "a\xFF" "b", wxString::FromUTF8("a\xEF\xBF\xBD" "b")},
        {"broken UTF-8 twice and at the end after a mark", "\xEF\xBB\xBF" "\xFF\xFE" "a\xE2\x82",
         wxString::FromUTF8("\xEF\xBF\xBD\xEF\xBF\xBD" "a\xEF\xBF\xBD\xEF\xBF\xBD")},
        {"UTF-16 surrogate pair", Bytes("\xFF\xFE\x3D\xD8\x0E\xDE"), wxString::FromUTF8("\xF0\x9F\x98\x8E")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<wxString> lines = Lines(c.bytes);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.text);
    }
}

TEST(TextFileReader, LinesEndAtLfCrLfOrCr)
{
    const std::vector<wxString> lines = Lines("a\nb\r\nc\rd\n\ne");
    const std::vector<wxString> expected = {"a", "b", "c", "d", "", "e"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(Lines("one\n").size(), 1u);
    EXPECT_EQ(Lines("").size(), 0u);
    EXPECT_EQ(Lines(Bytes("a\0b\n"))[0].length(), 3u);
}

TEST(TextFileReader, AMissingFileOrAFolderIsNotOpened)
{
    TextFileReader reader;
    EXPECT_FALSE(reader.Open("/nonexistent/folder/file.txt"));
    EXPECT_FALSE(reader.Open(KESTRILON_TEST_DATA_DIR));
}

// A file is read whole, whatever its length; an empty one gives no lines.
TEST(TextFileReader, ReadsTheLinesOfAFileAndOfAnEmptyOne)
{
    const std::string path = std::string(P_tmpdir) + "/kestrilon-reader-" + std::to_string(getpid());
    const std::vector<wxString> twoLines = {"one", "two"}, none;
    for (const std::string& bytes : {std::string("\xEF\xBB\xBFone\r\ntwo"), std::string()}) {
        SCOPED_TRACE(bytes);
        std::ofstream(path, std::ios::binary) << bytes;
        TextFileReader reader;
        ASSERT_TRUE(reader.Open(path));
        std::vector<wxString> lines;
        for (wxString line; reader.ReadLine(line);)
            lines.push_back(line);
        EXPECT_EQ(lines, bytes.empty() ? none : twoLines);
    }
    std::remove(path.c_str());
}

} // namespace

// A line longer than a piece comes in pieces that end before a tag, never
// inside a comment or CDATA section that spans the piece's length, and
// that make up the line; the next line follows as usual.
TEST(TextFileReader, LongMarkupLinesComeInPiecesBeforeTags)
{
    const size_t piece = TextFileReader::MarkupPiece;
    for (const std::string section : {"<!-- <b> <c> -->", "<![CDATA[<b> <c>]]>"})
    {
        SCOPED_TRACE(section);
        const std::string line = "<a>" + std::string(piece - 10, 'x') + section + "<d>" + std::string(100, 'y') + "<e>";
        TextFileReader reader;
        reader.SetBytes(line + "\n<f>\n");
        TextBuffer text;
        std::vector<std::string> pieces;
        while (reader.ReadMarkupLine(text))
            pieces.push_back(text.Rest().utf8_string());
        ASSERT_EQ(pieces.size(), 3u);
        EXPECT_EQ(pieces[0], line.substr(0, line.find("<d>")));
        EXPECT_EQ(pieces[0] + pieces[1], line);
        EXPECT_EQ(pieces[2], "<f>");
    }
}
