// The open dialogs as a user answers them with the keyboard alone: Ctrl+L,
// the file's full path typed, Enter.
#include "tests/app/FrameDriver.h"

#include "tests/app/ExportTestSupport.h"
#include "tests/support/RealInput.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

namespace {

// Lets the open dialogs be shown, the one showing kept in `open` (GTK's file
// dialog is in no list of the toolkit's windows), and cancels every other
// modal dialog without showing it.
class OnlyOpenDialogs : public wxModalDialogHook
{
public:
    OnlyOpenDialogs() { Register(); }
    ~OnlyOpenDialogs() override { Unregister(); }

    wxFileDialog* open = nullptr;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        open = files && files->HasFlag(wxFD_OPEN) ? files : nullptr;
        return open ? wxID_NONE : wxID_CANCEL;
    }
    void Exit(wxDialog*) override { open = nullptr; }
};

// Whether the dialog's Open button can be pressed; GTK makes it active
// once it has looked at what was typed.
bool OpenButtonActive(wxFileDialog& dialog)
{
    // GTK_RESPONSE_ACCEPT is the response of the Open button.
    GtkWidget* const button =
        gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog.GetHandle()), GTK_RESPONSE_ACCEPT);
    return button && gtk_widget_is_sensitive(button);
}

} // namespace

// GTK leaves the folder the dialog shows unchanged for a path typed in full:
// the file's own folder is the one the next open dialog starts in.
TEST(OpenDialogs, AFileTypedWithItsFolderMakesThatFolderTheNext)
{
    FrameDriver driver;
    MainFrame& f = driver.frame();
    RealInput::Activate(f);
    const wxString folder = KESTRILON_TEST_DATA_DIR;
    const wxString typed = folder + "/sites.txt";
    for (int command : {int(MainFrame::ID_USER_SITE), int(MainFrame::ID_BATCH_REPORT)}) {
        SCOPED_TRACE(command);
        f.inputPath = exporttest::ScratchFolder();
        OnlyOpenDialogs dialogs;
        wxTheApp->CallAfter([&] {
            ASSERT_NE(dialogs.open, nullptr);
            RealInput::Present(*dialogs.open);
            RealInput::Key('L', wxMOD_CONTROL);
            RealInput::Type(typed.utf8_str());
            // GTK takes Enter once it has found the file typed, as the user
            // sees the Open button become active.
            EXPECT_TRUE(RealInput::WaitFor([&] { return OpenButtonActive(*dialogs.open); }));
            RealInput::Key(WXK_RETURN);
        });
        wxTimer safety;
        safety.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (dialogs.open) {
                ADD_FAILURE() << "the typed path did not answer the dialog";
                dialogs.open->EndModal(wxID_CANCEL);
            }
        });
        safety.StartOnce(10000);
        driver.Menu(command);
        EXPECT_EQ(f.inputPath, folder);
    }
}
