// The help commands: each topic number opens its page of the help book; F1
// inside a dialog opens the page in a modal window over the dialog, which
// stays open; an unknown topic and a missing or unreadable book are reported.
#include "tests/app/FrameDriver.h"
#include "tests/app/OpenDialog.h"

#include "pages/HelpPageDialog.h"
#include "app/MainApp.h"
#include "pages/MagAzDlg.h"
#include "tests/support/ModalRun.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

namespace {

class HelpCommands : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The application's own start-up of its services, the help controller among them.
        if (!wxGetApp().helpController)
            wxGetApp().InitServices();
    }
    void SetUp() override { TestLog::Clear(); }

    // The page the help window shows, without the book's address.
    static wxString ShownPage()
    {
        wxHtmlHelpWindow* window = wxGetApp().helpController->GetHelpWindow();
        return window ? window->GetHtmlWindow()->GetOpenedPage().AfterLast(':') : wxString();
    }

    FrameDriver driver;
    MainFrame& f = driver.frame();
};

} // namespace

TEST_F(HelpCommands, F1OnEachPageOpensItsTopic)
{
    const char* pages[] = {"distance.html", "endpoint.html", "rhumb.html", "coverage.html"};
    for (int page = PageInverse; page <= PageCoverage; ++page)
    {
        SCOPED_TRACE(pages[page]);
        driver.SelectPage(page);
        driver.Key(WXK_F1);
        EXPECT_EQ(f.helpTopic, 4 + page);
        EXPECT_EQ(ShownPage(), pages[page]);
    }
}

TEST_F(HelpCommands, HelpMenuOpensGeneralHelpAndLicence)
{
    driver.Menu(wxID_HELP);
    EXPECT_EQ(ShownPage(), "general.html");
    driver.Menu(MainFrame::ID_LICENCE);
    EXPECT_EQ(ShownPage(), "licence.html");
    EXPECT_EQ(f.helpTopic, 4); // neither changes the context topic
    f.helpTopic = 0;
    driver.Menu(wxID_HELP_CONTEXT);
    EXPECT_EQ(ShownPage(), "contents.html");
}

TEST_F(HelpCommands, UnknownTopicIsReported)
{
    for (int topic : {13, -1, 3000})
    {
        SCOPED_TRACE(topic);
        TestLog::Clear();
        f.helpTopic = topic;
        driver.Menu(wxID_HELP_CONTEXT);
        EXPECT_TRUE(TestLog::Contains(wxString::Format("Unknown Help Topic %i.", topic).ToStdString(),
                                      wxLOG_Error));
    }
}

TEST_F(HelpCommands, F1InADialogShowsItsPageOverTheDialog)
{
    wxString shown;
    bool dialogOpenUnderHelp = false;
    // The help page opens in a modal loop of its own: it is found by polling.
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        auto* page = OpenDialog<HelpPageDialog>();
        auto* dialog = OpenDialog<MagAzDlg>();
        if (!page || !dialog)
            return;
        poll.Stop();
        shown = page->html->GetOpenedPage().AfterLast(':');
        dialogOpenUnderHelp = dialog->IsModal();
        PressKey(*page, WXK_ESCAPE);
        PressKey(*dialog, WXK_ESCAPE);
    });
    WhenDialogOpens step([&] {
        auto* dialog = OpenDialog<MagAzDlg>();
        ASSERT_NE(dialog, nullptr);
        poll.Start(100);
        PressKey(*dialog, WXK_F1);
    });
    driver.Menu(MainFrame::ID_MAGNETIC_AZIMUTH);
    EXPECT_EQ(shown, "magnetic.html");
    EXPECT_TRUE(dialogOpenUnderHelp);
    EXPECT_EQ(f.helpTopic, 4);
}

TEST_F(HelpCommands, AMissingOrUnreadableBookIsReportedAndNoHelpWindowOpens)
{
    MainApp& app = wxGetApp();
    const wxString dataFolder = app.programFolder;
    app.programFolder = wxFileName::CreateTempFileName("help");
    wxRemoveFile(app.programFolder);
    ASSERT_TRUE(wxMkdir(app.programFolder));
    const wxString book = app.programFolder + "/Kestrilon.htb";
    const struct
    {
        const char* name;
        const char* content; // null: no book
        std::string message;
    } cases[] = {
        {"missing", nullptr, "Error - File not found:\n" + book.utf8_string()},
        {"not a zip", "no help here", "Error - Failed to open file:\n" + book.utf8_string()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.content)
            wxFFile(book, "wb").Write(wxString(c.content));
        // A controller that has read no book yet, as after start-up.
        app.helpController->Quit();
        delete app.helpController;
        app.helpController = new wxHtmlHelpController;
        TestLog::Clear();
        driver.Menu(wxID_HELP);
        ASSERT_EQ(TestLog::Messages().size(), 1u);
        EXPECT_EQ(TestLog::Messages()[0].level, wxLOG_Error);
        EXPECT_EQ(TestLog::Messages()[0].text, c.message);
        EXPECT_EQ(app.helpController->GetFrame(), nullptr);
    }
    // The book back in place: help works again without a restart.
    wxFileName::Rmdir(app.programFolder, wxPATH_RMDIR_RECURSIVE);
    app.programFolder = dataFolder;
    driver.Menu(wxID_HELP);
    EXPECT_EQ(ShownPage(), "general.html");
}

TEST_F(HelpCommands, RealKeysCtrlF1OpensGeneralHelpAndF1ThePagesTopic)
{
    for (int modifiers : {wxMOD_CONTROL, wxMOD_NONE})
    {
        const wxString expected = modifiers == wxMOD_CONTROL ? "general.html" : "distance.html";
        // The help window takes the keyboard: the main window is given it back.
        RealInput::Activate(f);
        f.recalcButton->SetFocus();
        RealInput::Pass();
        RealInput::Key(WXK_F1, modifiers);
        EXPECT_TRUE(RealInput::WaitFor([&] { return ShownPage() == expected; }));
        EXPECT_EQ(ShownPage(), expected);
    }
    EXPECT_EQ(f.helpTopic, 4);
}
