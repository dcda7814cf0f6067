// The help commands: each topic number opens its page of the help book; F1
// inside a dialog opens the page in a modal window over the dialog, which
// stays open; an unknown topic is reported.
#include "tests/app/FrameDriver.h"
#include "tests/app/OpenDialog.h"

#include "pages/HelpPageDialog.h"
#include "app/MainApp.h"
#include "pages/MagAzDlg.h"
#include "tests/support/ModalRun.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>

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
