// The file messages and the writing sink: a failed open or write is said, once.
#include "mapdata/FileMessages.h"
#include "mapdata/TextFileWriter.h"
#include "tests/mapdata/TestFiles.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>

namespace {

TEST(FileMessages, EachLogsOneErrorWithThePathOnItsSecondLine)
{
    struct Case
    {
        void (*log)(const wxString&);
        const char* text;
    } cases[] = {
        {OpenFailedMessage, "Error - Failed to open file:\n/tmp/a b.txt"},
        {FileNotFoundMessage, "Error - File not found:\n/tmp/a b.txt"},
        {FileWriteErrorMessage, "Error Writing to File:\n/tmp/a b.txt"},
        {FileReadErrorMessage, "Error Reading from File:\n/tmp/a b.txt"},
        {NotAFileMessage, "Error - Not a regular file:\n/tmp/a b.txt"},
        {FileTooLargeMessage, "Error - File too large to load:\n/tmp/a b.txt"},
        {DefaultViewerFailMessage, "Failed to open file in default viewer:\n/tmp/a b.txt"},
    };
    for (const Case& c : cases) {
        TestLog::Clear();
        c.log("/tmp/a b.txt");
        const auto& messages = TestLog::Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].level, wxLOG_Error);
        EXPECT_EQ(messages[0].text, c.text);
    }
}

TEST(TextFileWriter, WritesUtf8BytesAfterTheMark)
{
    const wxString path = testfiles::Path("sink.txt");
    TestLog::Clear();
    {
        TextFileWriter out(path);
        ASSERT_TRUE(out.IsOpened());
        EXPECT_EQ(WriteUTF8BOM(out.File()), 3u);
        out.Write(wxString::FromUTF8("Z\xC3\xBCrich\n"));
        EXPECT_FALSE(out.Failed());
        EXPECT_TRUE(out.Finish());
    }
    EXPECT_EQ(testfiles::Read(path), "\xEF\xBB\xBFZ\xC3\xBCrich\n");
    EXPECT_TRUE(TestLog::Messages().empty());
}

// A full disk shows only when the buffered bytes go out: the flush or the
// close must fail the write, with the program's message and no double close.
TEST(TextFileWriter, AFullDiskIsAFailedWrite)
{
    TestLog::Clear();
    TextFileWriter out("/dev/full");
    ASSERT_TRUE(out.IsOpened());
    out.Write("a short line\n");
    EXPECT_FALSE(out.Finish());
    const auto& messages = TestLog::Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error Writing to File:\n/dev/full");
}

TEST(TextFileWriter, AFileThatCannotBeOpenedSaysSo)
{
    // A file where a folder must be: no write permission is needed to fail.
    const wxString blocker = testfiles::Write("blocker", "x");
    TestLog::Clear();
    TextFileWriter out(blocker + "/inside.txt");
    EXPECT_FALSE(out.IsOpened());
    EXPECT_FALSE(out.Finish());
    const auto& messages = TestLog::Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error - Failed to open file:\n" + (blocker + "/inside.txt").ToStdString());
}

} // namespace
