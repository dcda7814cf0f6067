// Reading the published version from a version list served over HTTP by
// Python's http.server on 127.0.0.1, and the messages of the toolkit's URL
// error codes.
#include "app/CheckUpdatesWxurl.h"
#include "tests/app/VersionServer.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/url.h>

#include <string>
#include <vector>

namespace {

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// Every message logged since the last Clear, at the given level.
std::vector<std::string> Logged(wxLogLevel level)
{
    std::vector<std::string> texts;
    for (const auto& m : TestLog::Messages())
        if (m.level == level)
            texts.push_back(m.text);
    return texts;
}

// The version a failed read must leave alone.
const wxString Untouched = "untouched";

class CheckUpdatesTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { server = new VersionServer; }
    static void TearDownTestSuite() { delete server; }
    void SetUp() override
    {
        ASSERT_TRUE(server->Ok()) << "python3 tests/app/serve_versions.py did not start";
        TestLog::Clear();
    }

    static VersionServer* server;
    PatientChecks patience;
};

VersionServer* CheckUpdatesTest::server = nullptr;

} // namespace

TEST_F(CheckUpdatesTest, FindsTheProductsLineInTheList)
{
    // Lines of other products: 2000 of them fill about 48 KiB, within the
    // first 64 KiB of the reply, which is all that is read; 3000 go past it.
    auto otherLines = [](int count) {
        std::string lines;
        for (int i = 0; i < count; ++i)
            lines += "Other product " + std::to_string(i) + ",1." + std::to_string(i) + "\n";
        return lines;
    };
    // A version line across the 64 KiB mark (the header before the body is
    // a few hundred bytes): what came before the mark would read as 4000...
    const std::string acrossTheMark =
        std::string(64 * 1024 - 1000, ' ') + "\nKestrilon,4" + std::string(2000, '0') + "\n";
    const struct
    {
        const char* name;
        std::string bytes;
        bool found;
        const char* version; // the output afterwards
    } cases[] = {
        {"plain.txt", "Kestrilon,3.4\n", true, "3.4"},
        {"later-line.txt", "Other,9.9\nKestrilon,3.40\n", true, "3.40"},
        {"no-final-line-end.txt", "Kestrilon,3.10", true, "3.10"},
        {"further-fields.txt", "Kestrilon,4,2026-11-30,notes\n", true, "4"},
        {"text-before-name.txt", "  Latest: Kestrilon,3.5\n", true, "3.5"},
        {"edition-word.txt", "Kestrilon Pro,5.1\nKestrilon,3.5\n", true, "5.1"},
        {"first-line-wins.txt", "Kestrilon,3.5\nKestrilon,9.9\n", true, "3.5"},
        {"lower-case.txt", "kestrilon,9.0\nKESTRILON,9.0\n", false, "untouched"},
        {"quoted.txt", "Kestrilon,\" ,\t3.6\t, \",x\n", true, "3.6"},
        {"blanks-and-tabs.txt", "Kestrilon, \t3.7 \t\r\n", true, "3.7"},
        {"empty-then-good.txt", "Kestrilon,\nKestrilon, , \nKestrilon\nKestrilon,3.8\n", true, "3.8"},
        {"only-empty.txt", "Kestrilon,\n", false, ""},
        {"no-line.txt", "Another,1.0\nYet another,2.0\n", false, "untouched"},
        {"empty.txt", "", false, "untouched"},
        {"with-letter.txt", "Kestrilon,3.5b\n", true, "3.5b"},
        {"crlf.txt", "Other,1\r\nKestrilon,4.1\r\n", true, "4.1"},
        // Read as one line, this would give "Kestrilon" as the version.
        {"cr-only.txt", "Other,1\rKestrilon,\rKestrilon,4.2\r", true, "4.2"},
        {"utf8-bom.txt", "\xEF\xBB\xBF" "Kestrilon,4.3\r\n", true, "4.3"},
        {"utf16-bom.txt", std::string("\xFF\xFEK\0e\0s\0t\0r\0i\0l\0o\0n\0,\0004\0.\0004\0\n\0", 30), true, "4.4"},
        {"long-list.txt", otherLines(2000) + "Kestrilon,4.5\n", true, "4.5"},
        {"past-64-kib.txt", otherLines(3000) + "Kestrilon,4.5\n", false, "untouched"},
        {"across-64-kib.txt", acrossTheMark, false, "untouched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestLog::Clear();
        wxString version = Untouched;
        EXPECT_EQ(CheckUpdates::GetVersionFrom(server->Publish(c.name, c.bytes), "Kestrilon", version), c.found);
        EXPECT_EQ(Utf8(version), c.version);
        EXPECT_TRUE(Logged(wxLOG_Error).empty());
    }
}

TEST_F(CheckUpdatesTest, FailuresAreReportedWithTheirUrl)
{
    ClosedPort closed;
    const struct
    {
        wxString url;
        const char* message;
    } cases[] = {
        {closed.Address("soft/versions.txt"), "Connection error: "},
        {server->Missing(), "An error occurred during negotiation: "},
        // Only the body of a 200 reply is the list.
        {server->Publish("status-302-with-list.txt", "Kestrilon,4\n"), "An error occurred during negotiation: "},
        {server->Publish("status-302-plain.txt", ""), "An error occurred during negotiation: "},
        {server->Publish("status-500-with-list.txt", "Kestrilon,4\n"), "An error occurred during negotiation: "},
        {"ftp://127.0.0.1/soft/versions.txt", "Found no protocol which can get this URL: "},
        {"http://127.0.0.1:99999/soft/versions.txt", "Syntax error in the URL string: "},
        {"127.0.0.1/soft/versions.txt", "Syntax error in the URL string: "},
        {"gopher://127.0.0.1/soft/versions.txt", "Found no protocol which can get this URL: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TestLog::Clear();
        wxString version = Untouched;
        EXPECT_FALSE(CheckUpdates::GetVersionFrom(c.url, "Kestrilon", version));
        EXPECT_EQ(version, Untouched);
        EXPECT_EQ(Logged(wxLOG_Error), std::vector<std::string>{c.message + Utf8(c.url)});
    }
}

TEST_F(CheckUpdatesTest, GetVersionAsksTheMakersServer)
{
    // The version list and the product page lie on the build's update host.
    EXPECT_EQ(CheckUpdates::ServerAddress("/soft/versions.txt"),
              "http://" KESTRILON_UPDATE_HOST "/soft/versions.txt");
    CheckUpdates::SetVersionListForTests(server->Publish("versions.txt", "Kestrilon,3.9\n"));
    wxString version;
    EXPECT_TRUE(CheckUpdates::GetVersion("Kestrilon", version));
    EXPECT_EQ(version, "3.9");
    CheckUpdates::SetVersionListForTests(wxString());
}

TEST(ErrorMessageWxURL, OneMessagePerErrorCode)
{
    const wxString url = "http://www.tarvine.example/soft/versions.txt";
    const struct
    {
        wxURLError code;
        const char* message; // empty: nothing is logged
    } cases[] = {
        {wxURL_NOERR, ""},
        {wxURL_SNTXERR, "Syntax error in the URL string: "},
        {wxURL_NOPROTO, "Found no protocol which can get this URL: "},
        {wxURL_NOHOST, "A valid host name is required for this protocol: "},
        {wxURL_NOPATH, "A valid path is required for this protocol: "},
        {wxURL_CONNERR, "Connection error: "},
        {wxURL_PROTOERR, "An error occurred during negotiation: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TestLog::Clear();
        CheckUpdates::ErrorMessageWxURL(c.code, url);
        const std::vector<std::string> expected =
            *c.message ? std::vector<std::string>{c.message + Utf8(url)} : std::vector<std::string>{};
        EXPECT_EQ(Logged(wxLOG_Error), expected);
        EXPECT_EQ(TestLog::Messages().size(), expected.size());
    }
}
