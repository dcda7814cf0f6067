// The toolkit says nothing while the program is used: no GTK, GDK or GLib
// warning or critical from start-up, page changes, the dialogs, the file
// dialogs, the help window and closing.
#include "tests/app/FrameDriver.h"

#include "app/MainApp.h"
#include "pages/HelpPageDialog.h"
#include "tests/app/OpenDialog.h"
#include "tests/support/RealInput.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/html/helpctrl.h>
#include <wx/modalhook.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every warning and critical the toolkit logs, from the first use on. GTK
// logs through GLib's structured log, which only a writer function sees, and
// a process has one writer: it is installed once and then only read.
std::vector<std::string>& ToolkitMessages()
{
    static std::vector<std::string> seen;
    static const bool installed = [] {
        g_log_set_writer_func(
            [](GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
                if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
                    std::string domain, message;
                    for (gsize i = 0; i < count; ++i) {
                        const std::string key = fields[i].key;
                        const auto* value = static_cast<const char*>(fields[i].value);
                        if (key == "GLIB_DOMAIN" && value)
                            domain = value;
                        else if (key == "MESSAGE" && value)
                            message = value;
                    }
                    // The tests' own D-Bus session has no dconf service, where
                    // the file dialogs keep their settings on a desktop.
                    if (domain != "dconf")
                        seen.push_back(domain + ": " + message);
                }
                return g_log_writer_default(level, fields, count, nullptr);
            },
            nullptr, nullptr);
        return true;
    }();
    (void)installed;
    return seen;
}

// Opens the dialog of a menu command, lets it be drawn and closes it; true
// when a dialog was open.
bool OpenAndClose(FrameDriver& driver, int command)
{
    bool closed = false;
    WhenDialogOpens close([&closed] {
        RealInput::Pass(200);
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) {
                dialog->EndModal(wxID_CANCEL);
                closed = true;
            }
    });
    driver.Menu(command);
    return closed;
}

// Shows the file dialogs of the commands run while it lives, lets each be
// drawn and cancels it. GTK's file dialog is in no list of the toolkit's
// windows: the hook finds it.
class ShowAndCancelFileDialogs : public wxModalDialogHook
{
public:
    ShowAndCancelFileDialogs() { Register(); }
    ~ShowAndCancelFileDialogs() override { Unregister(); }

    int shown = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (!files)
            return wxID_CANCEL;
        // GTK's file dialog passes the hook twice as it is shown.
        if (files == open_)
            return wxID_NONE;
        open_ = files;
        ++shown;
        wxTheApp->CallAfter([files] {
            RealInput::Pass(300);
            files->EndModal(wxID_CANCEL);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { open_ = nullptr; }

private:
    wxFileDialog* open_ = nullptr;
};

// The help window of the help controller, while it is shown.
wxFrame* ShownHelpWindow()
{
    wxHtmlHelpController* help = wxGetApp().helpController;
    wxFrame* frame = help ? help->GetFrame() : nullptr;
    return frame && frame->IsShown() ? frame : nullptr;
}

class ToolkitDiagnostics : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The application's own start-up of its services, the help controller among them.
        if (!wxGetApp().helpController)
            wxGetApp().InitServices();
    }
    void SetUp() override { ToolkitMessages().clear(); }
};

} // namespace

// The help window, opened in each way the user has (F1, Ctrl+F1, Help > View
// Help, Help > Licence), and the help page shown over a dialog; the help
// window closes with Escape or Ctrl+W, as the desktop's other windows do.
TEST_F(ToolkitDiagnostics, NoneFromTheHelpWindowWhichKeysClose)
{
    {
        FrameDriver driver;
        MainFrame& f = driver.frame();
        const std::function<void()> opens[] = {
            [] { RealInput::Key(WXK_F1); },
            [] { RealInput::Key(WXK_F1, wxMOD_CONTROL); },
            [&] { driver.Menu(wxID_HELP); },
            [&] { driver.Menu(MainFrame::ID_LICENCE); },
        };
        const std::pair<int, int> closes[] = {{WXK_ESCAPE, wxMOD_NONE}, {'W', wxMOD_CONTROL}};
        size_t next = 0;
        for (const auto& open : opens) {
            SCOPED_TRACE(next);
            RealInput::Activate(f);
            f.recalcButton->SetFocus();
            RealInput::Pass();
            open();
            ASSERT_TRUE(RealInput::WaitFor([] { return ShownHelpWindow() != nullptr; }));
            RealInput::Activate(*ShownHelpWindow());
            RealInput::Pass(300); // drawn
            const auto& [key, modifiers] = closes[next++ % std::size(closes)];
            RealInput::Key(key, modifiers);
            EXPECT_TRUE(RealInput::WaitFor([] { return ShownHelpWindow() == nullptr; }, 5));
        }

        // F1 in a dialog: the page in a modal window of its own over it.
        bool pageShown = false;
        WhenDialogOpens help([&] {
            RealInput::Pass(200);
            f.GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, wxID_HELP_CONTEXT));
            // Runs inside the help page's own modal loop.
            wxTheApp->CallAfter([&] {
                RealInput::Pass(300);
                auto* page = OpenDialog<HelpPageDialog>();
                pageShown = page != nullptr;
                if (page)
                    page->EndModal(wxID_CANCEL);
            });
            RealInput::Pass(600);
            if (auto* dialog = OpenDialog<wxDialog>())
                dialog->EndModal(wxID_CANCEL);
        });
        driver.Menu(MainFrame::ID_MAGNETIC_AZIMUTH);
        EXPECT_TRUE(pageShown);
    }
    FrameDriver::Settle();
    EXPECT_EQ(ToolkitMessages(), std::vector<std::string>{});
}

TEST_F(ToolkitDiagnostics, NoneFromStartPagesDialogsAndClosing)
{
    std::vector<std::string>& seen = ToolkitMessages();
    auto driver = std::make_unique<FrameDriver>();
    MainFrame& f = driver->frame();
    RealInput::Activate(f);
    for (int page : {PageDirect, PageRhumb, PageCoverage, PageInverse})
        driver->RealTabClick(page);
    for (int command : {int(MainFrame::ID_MAGNETIC_AZIMUTH), int(MainFrame::ID_AMG_ENTRY),
                        int(MainFrame::ID_MAJOR_CITY), int(wxID_ABOUT)})
        EXPECT_TRUE(OpenAndClose(*driver, command)) << command;
    {
        ShowAndCancelFileDialogs files;
        for (int command : {int(MainFrame::ID_USER_SITE), int(MainFrame::ID_BATCH_REPORT), int(MainFrame::ID_SAVE_IMAGE),
                            int(MainFrame::ID_SAVE_PATH), int(MainFrame::ID_SAVE_REPORT)})
            driver->Menu(command);
        EXPECT_EQ(files.shown, 5);
    }
    f.Close();
    FrameDriver::Settle();
    driver.reset();
    EXPECT_EQ(seen, std::vector<std::string>{});
}
