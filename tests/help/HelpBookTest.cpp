// The help book as the help controller reads it: every context number leads
// to the page of its topic, and every page and link of the book resolves.
#include <gtest/gtest.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpdata.h>
#include <wx/regex.h>
#include <wx/sstream.h>

#include <map>
#include <memory>
#include <set>

namespace {

class HelpBook : public ::testing::Test
{
protected:
    // Runs once before the suite: registers the archive handler so the zipped book opens through
    // wxFileSystem, then loads KESTRILON_HELP_BOOK into the shared data_.
    static void SetUpTestSuite()
    {
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        data_ = std::make_unique<wxHtmlHelpData>();
        ASSERT_TRUE(data_->AddBook(KESTRILON_HELP_BOOK));
    }
    // Frees the help data once the suite has run.
    static void TearDownTestSuite() { data_.reset(); }

    // Page file name of each context number in the contents.
    static std::map<int, wxString> PagesById()
    {
        // Entries with wxID_ANY have no context number and are skipped; if two entries share a
        // number, the later page wins.
        std::map<int, wxString> pages;
        const wxHtmlHelpDataItems& items = data_->GetContentsArray();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].id != wxID_ANY)
                pages[items[i].id] = items[i].page;
        return pages;
    }

    static std::unique_ptr<wxHtmlHelpData> data_;
};

std::unique_ptr<wxHtmlHelpData> HelpBook::data_;

TEST_F(HelpBook, EveryTopicNumberLeadsToItsPage)
{
    // Number 3 is absent, and the whole map is compared, so no contents entry may use it.
    const std::map<int, wxString> expected = {
        {0, "contents.html"}, {1, "general.html"},   {2, "licence.html"},
        {4, "distance.html"}, {5, "endpoint.html"},  {6, "rhumb.html"},
        {7, "coverage.html"}, {8, "magnetic.html"},  {9, "cities.html"},
        {10, "sites.html"},   {11, "grid.html"},     {12, "batch.html"},
    };
    EXPECT_EQ(PagesById(), expected);
}

TEST_F(HelpBook, EveryPageAndLinkResolves)
{
    wxFileSystem fs;
    // The "#zip:" suffix addresses files inside the archive.
    const wxString book = wxFileSystem::FileNameToURL(wxFileName(KESTRILON_HELP_BOOK)) + "#zip:";
    // Captures an href's file name up to a quote or '#': "page.html#x" checks just the page, and
    // fragment-only links do not match.
    wxRegEx link("href=\"([^\"#]+)\"");
    std::set<wxString> pages;
    for (const auto& [id, page] : PagesById())
        pages.insert(page);
    for (const wxString& page : pages)
    {
        SCOPED_TRACE(page.ToStdString());
        std::unique_ptr<wxFSFile> file(fs.OpenFile(book + page));
        ASSERT_TRUE(file);
        wxString text;
        wxStringOutputStream out(&text);
        file->GetStream()->Read(out);
        // Every page must carry an h2 heading.
        EXPECT_TRUE(text.Contains("<h2>"));
        for (wxString rest = text; link.Matches(rest);)
        {
            const wxString target = link.GetMatch(rest, 1);
            EXPECT_TRUE(pages.count(target)) << "broken link to " << target;
            size_t start, length;
            link.GetMatch(&start, &length, 0);
            // Resumes after the whole match, so each link is checked once.
            rest = rest.Mid(start + length);
        }
    }
}

} // namespace
