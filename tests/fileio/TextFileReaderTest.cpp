// Text decoding: a byte-order mark decides, else valid UTF-8, else Windows-1252;
// lines end at LF, CR LF or CR.
#include "fileio/TextBuffer.h"
#include "fileio/TextFileReader.h"
#include "machine/MemoryBudget.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// The bytes of a literal that holds zero bytes.
template <size_t N>
std::string Bytes(const char (&text)[N])
{
    return std::string(text, N - 1);
}

std::vector<wxString> Lines(TextFileReader& reader)
{
    std::vector<wxString> lines;
    wxString line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    return lines;
}

std::vector<wxString> Lines(const std::string& bytes)
{
    TextFileReader reader;
    reader.SetBytes(bytes);
    return Lines(reader);
}

// The lines as UTF-8.
std::vector<std::string> Utf8Lines(TextFileReader& reader)
{
    std::vector<std::string> lines;
    for (const wxString& line : Lines(reader))
        lines.push_back(line.utf8_string());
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
    // A NUL ends no line and is no character of it.
    EXPECT_EQ(Lines(Bytes("a\0b\n"))[0], "ab");
    EXPECT_EQ(Lines(std::string(10, '\0') + "\n\0"), std::vector<wxString>{""});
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
// that make up the line; the next line follows as usual. The same in blocks
// far smaller than a piece.
TEST(TextFileReader, LongMarkupLinesComeInPiecesBeforeTags)
{
    const size_t piece = TextFileReader::MarkupPiece;
    for (const std::string section : {"<!-- <b> <c> -->", "<![CDATA[<b> <c>]]>"})
    {
        const std::string line = "<a>" + std::string(piece - 10, 'x') + section + "<d>" + std::string(100, 'y') + "<e>";
        for (size_t block : {size_t(7), size_t(4096), size_t(1) << 20})
        {
            SCOPED_TRACE(testing::Message() << section << ", blocks of " << block);
            TextFileReader reader(block);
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
}

// A text with no tag for more than two pieces comes in pieces no longer than
// that, cut after a blank, else where no character and no end of a comment
// or CDATA section is split; LineGoesOn tells that a piece ends amid its line.
TEST(TextFileReader, LongTextsWithoutTagsComeInBoundedPieces)
{
    const size_t piece = TextFileReader::MarkupPiece;
    std::string positions;
    while (positions.size() < 5 * piece)
        positions += "151.2093,-33.8688 ";
    const struct
    {
        const char* what;
        std::string text;
        std::string cutAfter; // what every piece but the last ends with
    } cases[] = {
        {"positions", positions, " "},
        {"no blank", std::string(5 * piece, 'x'), "x"},
        {"comment ends", std::string(2 * piece - 4, 'x') + "-->" + std::string(piece, 'x'), ""},
        {"characters", std::string(1, 'x') + [&] {
             std::string text;
             while (text.size() < 5 * piece)
                 text += "\xE2\x82\xAC";
             return text;
         }(), ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TextFileReader reader(4096);
        reader.SetBytes("<a>" + c.text + "</a>\n<b>\n");
        TextBuffer text;
        std::string joined;
        std::vector<std::string> pieces;
        std::vector<bool> goesOn;
        while (reader.ReadMarkupLine(text))
        {
            pieces.push_back(text.Rest().utf8_string());
            goesOn.push_back(reader.LineGoesOn());
            joined += pieces.back();
        }
        ASSERT_GE(pieces.size(), 4u);
        EXPECT_EQ(joined, "<a>" + c.text + "</a><b>");
        EXPECT_EQ(pieces.back(), "<b>");
        EXPECT_FALSE(goesOn.back());
        for (size_t i = 0; i + 2 < pieces.size(); ++i)
        {
            EXPECT_LE(pieces[i].size(), 2 * piece);
            EXPECT_TRUE(goesOn[i]);
            EXPECT_EQ(pieces[i].find("\xEF\xBF\xBD"), std::string::npos) << "a character split";
            if (!c.cutAfter.empty()) {
                EXPECT_EQ(pieces[i].back(), c.cutAfter.back());
            }
        }
        if (c.text.find("-->") != std::string::npos) {
            EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(),
                                    [](const std::string& p) { return p.find("-->") != std::string::npos; }));
        }
    }
}

namespace {

// Texts whose every byte in turn falls at the end of a block: each is read
// after a first line of 0 to 7 bytes, in blocks of 4 to 12 bytes, from memory
// and from a file, and gives the same lines.
TEST(TextFileReader, GivesTheSameLinesWhereverABlockEnds)
{
    const std::string mark = "\xEF\xBB\xBF";
    const struct Case
    {
        const char* what;
        bool marked; // the text follows a UTF-8 byte-order mark
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"line ends", false, "a\r\nb\rc\n\r\nd\r", {"a", "b", "c", "", "d"}},
        {"characters of two to four bytes", false, "Z\xC3\xBCrich \xE2\x82\xAC\n\xF0\x9F\x98\x8E\xF0\x9F\x98\x8E!",
         {"Z\xC3\xBCrich \xE2\x82\xAC", "\xF0\x9F\x98\x8E\xF0\x9F\x98\x8E!"}},
        {"a line of many blocks", false, std::string(50, 'L') + "\n\xC3\xBC" + std::string(30, 'M'),
         {std::string(50, 'L'), "\xC3\xBC" + std::string(30, 'M')}},
        // One byte that is not UTF-8, in the last block only, makes all of it Windows-1252.
        {"Windows-1252 at the end only", false, "Z\xC3\xBCrich \xE2\x82\xAC\r\n" + std::string(40, 'x') + "\xFC",
         {"Z\xC3\x83\xC2\xBCrich \xC3\xA2\xE2\x80\x9A\xC2\xAC", std::string(40, 'x') + "\xC3\xBC"}},
        {"a sequence cut short by the end of the file", false, "ab\n\xE2\x82", {"ab", "\xC3\xA2\xE2\x80\x9A"}},
        {"ill-formed bytes after a mark", true, "a\xE2\x82\nb\xE2\x41\xFF\xED\xA0\x80\xF0\x9F\x98",
         {"a\xEF\xBF\xBD\xEF\xBF\xBD", "b\xEF\xBF\xBD" "A\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                                          "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}},
        {"characters after a mark", true, "\xF0\x9F\x98\x8E\r\n\xC3\xBC", {"\xF0\x9F\x98\x8E", "\xC3\xBC"}},
    };
    for (const Case& c : cases) {
        for (size_t first = 0; first < 8; ++first) {
            const std::string firstLine(first, 'f');
            const std::string bytes = (c.marked ? mark : "") + firstLine + "\n" + c.bytes;
            std::vector<std::string> expected = c.lines;
            expected.insert(expected.begin(), firstLine);
            const wxString path = testfiles::Write("blocks.txt", bytes);
            for (size_t block = 4; block <= 12; ++block) {
                SCOPED_TRACE(testing::Message() << c.what << ", first line of " << first << ", blocks of " << block);
                TextFileReader memory(block), file(block);
                memory.SetBytes(bytes);
                EXPECT_EQ(Utf8Lines(memory), expected);
                ASSERT_TRUE(file.Open(path));
                EXPECT_EQ(Utf8Lines(file), expected);
            }
        }
    }
}

// AtEnd tells as soon as the last line is read, with or without a line end
// after it, wherever the blocks end; Rewind starts from the first line again.
TEST(TextFileReader, EndsRewindsAndGivesTheWholeTextInBlocks)
{
    for (const std::string text : {"one\r\ntwo\r\nthree", "one\r\ntwo\r\nthree\r\n"}) {
        for (size_t block = 4; block <= 20; ++block) {
            SCOPED_TRACE(testing::Message() << text << ", blocks of " << block);
            TextFileReader reader(block);
            reader.SetBytes(text);
            for (int pass = 0; pass < 2; ++pass) {
                wxString line;
                for (const char* expected : {"one", "two", "three"}) {
                    EXPECT_FALSE(reader.AtEnd());
                    EXPECT_TRUE(reader.ReadLine(line));
                    EXPECT_EQ(line, expected);
                }
                EXPECT_TRUE(reader.AtEnd());
                EXPECT_FALSE(reader.ReadLine(line));
                reader.Rewind();
            }
            // Parts give the text after the lines read, to its end.
            wxString line;
            reader.ReadLine(line);
            std::string rest;
            for (std::string_view part; reader.ReadPart(part);)
                rest += part;
            EXPECT_EQ(rest, text.substr(5));
            EXPECT_TRUE(reader.AtEnd());
            reader.Rewind();
            EXPECT_EQ(Lines(reader).front(), "one");
        }
    }
}

// A file changed by another program once Open has read it through: one that
// grew gives no more than Open saw, bytes no longer UTF-8 come as U+FFFD,
// never as text that is not UTF-8, and one cut short fails at the cut,
// without the line the cut left partial.
TEST(TextFileReader, AFileChangedAfterOpeningGivesWhatItStillHolds)
{
    const std::string text = "one\ntwo\nthree\n";
    const struct
    {
        const char* what;
        std::function<void(const std::string&)> change;
        std::vector<std::string> lines;
        bool failed;
    } cases[] = {
        {"grown", [](const std::string& path) { std::ofstream(path, std::ios::app) << "four\n"; },
         {"one", "two", "three"}, false},
        {"cut short", [](const std::string& path) { std::filesystem::resize_file(path, 6); }, {"one"}, true},
        {"cut at a line end", [](const std::string& path) { std::filesystem::resize_file(path, 8); },
         {"one", "two"}, true},
        {"no longer UTF-8",
         [](const std::string& path) {
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(5);
             file << '\xFF';
         },
         {"one", "t\xEF\xBF\xBDo", "three"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = testfiles::Write("changed.txt", text);
        TextFileReader reader(4);
        ASSERT_TRUE(reader.Open(path));
        c.change(path.utf8_string());
        EXPECT_EQ(Utf8Lines(reader), c.lines);
        EXPECT_EQ(reader.Failed(), c.failed);
    }
}

// The text a reader holds counts in the budget it is given, as far as it
// is written: a line of 8 MB, held whole, needs twice that while its text
// moves to room for more, and a block read ahead (never the room reserved
// ahead, another 8 MB), and is refused in less than the line; what is held
// goes back to the budget when the reader goes.
TEST(TextFileReader, TheTextHeldCountsInTheBudget)
{
    const size_t line = size_t(8) << 20, block = size_t(1) << 20;
    const wxString path = testfiles::Write("long-line.txt", std::string(line, 'x') + "\nshort\n");
    const auto read = [&](size_t bytes, size_t& leastLeft) {
        MemoryBudget budget(bytes);
        leastLeft = bytes;
        {
            TextFileReader reader(block);
            reader.CountIn(&budget);
            if (!reader.Open(path))
                return false;
            std::string_view text;
            while (reader.ReadLine(text)) {
                const size_t left = budget.Take(bytes, 0); // all that is left, given back
                budget.Give(left);
                leastLeft = std::min(leastLeft, left);
            }
        }
        EXPECT_EQ(budget.Take(bytes, bytes), bytes) << "all given back";
        return true;
    };
    const size_t budget = 2 * line + 2 * block;
    size_t left = 0;
    EXPECT_TRUE(read(budget, left));
    EXPECT_GE(budget - left, line) << "bytes held with the line";
    EXPECT_LE(budget - left, line + 2 * block) << "bytes held with the line";
    EXPECT_THROW(read(line - block, left), std::bad_alloc);
}

} // namespace
