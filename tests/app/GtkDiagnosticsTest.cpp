// The toolkit says nothing while the program is used: no GTK, GDK or GLib
// warning or critical from start-up, page changes, the dialogs, the file
// dialogs, the help window, the update check, the log's message boxes and
// closing.
#include "tests/app/FrameDriver.h"

#include "app/MainApp.h"
#include "app/MyAppTraits.h"
#include "pages/HelpPageDialog.h"
#include "tests/app/ExportTestSupport.h"
#include "tests/app/FileDialogAnswer.h"
#include "tests/app/OpenDialog.h"
#include "tests/app/VersionServer.h"
#include "tests/support/FindWindows.h"
#include "tests/support/RealInput.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <wx/collpane.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/html/helpctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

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

// Lets each modal box shown while it lives be drawn and closes it with the
// next of its keys, pressed on the real keyboard; a box with a details pane
// has it opened with a click first. The boxes' messages are kept.
class CloseBoxesWithKeys : public wxModalDialogHook
{
public:
    // keys[i] closes the i-th box; Escape closes any further one, a failure.
    explicit CloseBoxesWithKeys(std::vector<int> keys) : keys_(std::move(keys))
    {
        Register();
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        timer_.Start(100);
    }
    ~CloseBoxesWithKeys() override { Unregister(); }

    std::vector<std::string> shown; // the message of each box, or its title
    bool progressShown = false;     // a progress window was seen meanwhile
    bool detailsOpened = false;     // a box's details pane was opened

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxFileDialog*>(dialog))
            return wxID_NONE;
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        shown.push_back((box ? box->GetMessage() : dialog->GetTitle()).utf8_string());
        open_ = dialog;
        keyPressed_ = false;
        since_.Start();
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == open_)
            open_ = nullptr;
    }

private:
    // Runs inside the box's modal loop.
    void Tick()
    {
        progressShown = progressShown || ShownTopLevel<wxGenericProgressDialog>();
        // Drawn first; a key that found no box is pressed again a while later.
        if (!open_ || since_.Time() < (keyPressed_ ? 3000 : 100))
            return;
        wxDialog* box = open_;
        RealInput::Present(*box);
        if (auto panes = All<wxCollapsiblePane>(box); !panes.empty() && panes[0]->IsCollapsed()) {
            RealInput::Click(*panes[0], wxPoint(12, panes[0]->GetSize().y / 2));
            RealInput::Pass(300);
            detailsOpened = detailsOpened || !panes[0]->IsCollapsed();
        }
        const size_t index = shown.size() - 1;
        if (index >= keys_.size() && !keyPressed_)
            ADD_FAILURE() << "a box more than expected: " << shown.back();
        RealInput::Key(index < keys_.size() ? keys_[index] : WXK_ESCAPE);
        keyPressed_ = true;
        since_.Start();
    }

    std::vector<int> keys_;
    wxDialog* open_ = nullptr;
    bool keyPressed_ = false;
    wxStopWatch since_;
    wxTimer timer_;
};

// While it lives, log messages are shown as the program shows them: in the
// boxes of its own log target.
class ProgramLogTarget
{
public:
    ProgramLogTarget() : target_(MyAppTraits().CreateLogTarget()), previous_(wxLog::SetActiveTarget(target_.get())) {}
    ~ProgramLogTarget() { wxLog::SetActiveTarget(previous_); }

private:
    std::unique_ptr<wxLog> target_;
    wxLog* previous_;
};

// Help > Check for Updates: its progress window, the offer of a newer
// version, the box that says the program is up to date and the toolkit's
// log window that shows a failure with its details; and the box of an error
// from Tools > User Site Selection on a file that cannot be read. Each is
// closed with Escape or Enter.
void UseTheUpdateCheckAndTheLogBoxes(FrameDriver& driver)
{
    VersionServer server;
    ASSERT_TRUE(server.Ok()) << "python3 tests/app/serve_versions.py did not start";
    PatientChecks patience;
    const wxString badSites = exporttest::Scratch("unreadable.gpx");
    ASSERT_TRUE(exporttest::WriteText(badSites, "<gpx><trk>"));
    MainFrame& f = driver.frame();
    ProgramLogTarget log;
    CloseBoxesWithKeys boxes({WXK_ESCAPE, WXK_RETURN, WXK_ESCAPE, WXK_RETURN});
    FileDialogAnswer files({badSites});
    ClosedPort closed;
    // The command chosen from its menu, and its box awaited. The log is
    // flushed as the main loop does once it falls idle; the tests' pauses
    // only yield, which holds the log back.
    const auto choose = [&](int command) {
        const size_t before = boxes.shown.size();
        RealInput::Activate(f);
        driver.RealMenu(command);
        EXPECT_TRUE(RealInput::WaitFor([&] {
            wxLog::FlushActive();
            return boxes.shown.size() > before;
        })) << command;
    };
    // Slow: the progress window is drawn and pulses for a second.
    for (const wxString& list : {server.Publish("slow-newer.txt", "Kestrilon,4\n"),
                                 server.Publish("current.txt", "Kestrilon,3.4\n"),
                                 closed.Address("soft/versions.txt")}) {
        CheckUpdates::SetVersionListForTests(list);
        choose(MainFrame::ID_CHECK_UPDATES);
    }
    CheckUpdates::SetVersionListForTests(wxString());
    choose(MainFrame::ID_USER_SITE);
    EXPECT_TRUE(boxes.progressShown);
    EXPECT_TRUE(boxes.detailsOpened);
    ASSERT_EQ(boxes.shown.size(), 4u);
    EXPECT_EQ(boxes.shown[0].rfind("A newer version of Kestrilon (4) is available.", 0), 0u);
    EXPECT_EQ(boxes.shown[1], "Kestrilon is up to date.");
    EXPECT_EQ(boxes.shown[3], "Invalid GPX file: the file ends too early.\n" + badSites.utf8_string());
}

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

// Start-up, the pages, the dialogs, the file dialogs, the update check and
// the log's boxes, and closing: one window for all, as they cost little each.
TEST_F(ToolkitDiagnostics, NoneFromStartPagesDialogsUpdateCheckAndClosing)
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
    UseTheUpdateCheckAndTheLogBoxes(*driver);
    f.Close();
    FrameDriver::Settle();
    driver.reset();
    EXPECT_EQ(seen, std::vector<std::string>{});
}
