// The toolkit says nothing while the program is used: no GTK, GDK or GLib
// warning or critical from start-up, page changes, the dialogs and closing.
#include "tests/app/FrameDriver.h"

#include "tests/app/OpenDialog.h"
#include "tests/support/RealInput.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Every warning and critical the toolkit logs, from the first use on. GTK
// logs through GLib's structured log, which only a writer function sees, and
// a process has one writer: it is installed once and then only read.
std::vector<std::string>& ToolkitDiagnostics()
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

} // namespace

TEST(ToolkitDiagnostics, NoneFromStartPagesDialogsAndClosing)
{
    std::vector<std::string>& seen = ToolkitDiagnostics();
    seen.clear();
    auto driver = std::make_unique<FrameDriver>();
    MainFrame& f = driver->frame();
    RealInput::Activate(f);
    for (int page : {PageDirect, PageRhumb, PageCoverage, PageInverse})
        driver->RealTabClick(page);
    for (int command : {int(MainFrame::ID_MAGNETIC_AZIMUTH), int(MainFrame::ID_AMG_ENTRY),
                        int(MainFrame::ID_MAJOR_CITY), int(wxID_ABOUT)})
        EXPECT_TRUE(OpenAndClose(*driver, command)) << command;
    f.Close();
    FrameDriver::Settle();
    driver.reset();
    EXPECT_EQ(seen, std::vector<std::string>{});
}
