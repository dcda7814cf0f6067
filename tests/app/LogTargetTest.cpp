// The program's log target: one pending error in a box with Copy and OK, one
// warning with OK alone, several messages in the toolkit's log dialog, debug
// messages nowhere. Boxes are answered by a modal-dialog hook, never shown.
#include "app/MyAppTraits.h"
#include "app/MyLogGui.h"
#include "tests/app/FileDialogAnswer.h"
#include "tests/app/FrameDriver.h"
#include "tests/app/ProgramLogTarget.h"
#include "tests/support/AnswerHook.h"
#include "tests/support/FindWindows.h"
#include "tests/support/RealInput.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/stattext.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Makes the program's log target the active one for one test.
class LogTargetTest : public ::testing::Test
{
protected:
    void SetUp() override { PutOnClipboard("before"); }

    void Flush() { programLog_.log().Flush(); }

    static void PutOnClipboard(const wxString& text)
    {
        wxClipboardLocker lock;
        wxTheClipboard->SetData(new wxTextDataObject(text));
    }
    static wxString Clipboard()
    {
        wxClipboardLocker lock;
        wxTextDataObject data;
        wxTheClipboard->GetData(data);
        return data.GetText();
    }

private:
    ProgramLogTarget programLog_;
};

} // namespace

TEST_F(LogTargetTest, TraitsMakeTheProgramsLogTarget)
{
    MyAppTraits traits;
    std::unique_ptr<wxLog> log(traits.CreateLogTarget());
    EXPECT_NE(dynamic_cast<MyLogGui*>(log.get()), nullptr);
}

TEST_F(LogTargetTest, OneErrorShowsCopyAndOkAndCopyFillsTheClipboard)
{
    AnswerHook hook(wxID_OK); // the box's OK button is the one labelled Copy
    wxLogError("Error - Failed to open file:\n%s", "/tmp/x.kml");
    Flush();
    ASSERT_EQ(hook.seen.size(), 1u);
    const auto& box = hook.seen[0];
    EXPECT_TRUE(box.messageBox);
    EXPECT_EQ(box.message, "Error - Failed to open file:\n/tmp/x.kml");
    EXPECT_TRUE(box.style & wxICON_ERROR);
    EXPECT_TRUE(box.style & wxOK);
    EXPECT_TRUE(box.style & wxCANCEL);
    EXPECT_TRUE(box.style & wxCANCEL_DEFAULT); // Enter and Escape only close
    EXPECT_EQ(box.okLabel, "Copy");
    EXPECT_EQ(box.cancelLabel, "OK");
    EXPECT_TRUE(box.icon);
    EXPECT_EQ(Clipboard(), "Error - Failed to open file:\n/tmp/x.kml");
}

TEST_F(LogTargetTest, ClosingTheErrorBoxCopiesNothing)
{
    AnswerHook hook(wxID_CANCEL);
    wxLogError("Not copied");
    Flush();
    ASSERT_EQ(hook.seen.size(), 1u);
    EXPECT_EQ(Clipboard(), "before");
}

TEST_F(LogTargetTest, WarningsAndMessagesHaveOnlyOk)
{
    const struct
    {
        wxLogLevel level;
        long icon;
    } cases[] = {{wxLOG_Warning, wxICON_WARNING}, {wxLOG_Message, wxICON_INFORMATION}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        AnswerHook hook(wxID_OK);
        wxLogGeneric(c.level, "Hires map not found, using lores map.");
        Flush();
        ASSERT_EQ(hook.seen.size(), 1u);
        EXPECT_TRUE(hook.seen[0].messageBox);
        EXPECT_TRUE(hook.seen[0].style & c.icon);
        EXPECT_FALSE(hook.seen[0].style & wxCANCEL);
        EXPECT_TRUE(hook.seen[0].icon);
        EXPECT_EQ(Clipboard(), "before");
    }
}

TEST_F(LogTargetTest, SeveralMessagesGoToTheToolkitsLogDialog)
{
    AnswerHook hook(wxID_OK);
    wxLogError("first");
    wxLogWarning("second");
    Flush();
    ASSERT_EQ(hook.seen.size(), 1u);
    EXPECT_FALSE(hook.seen[0].messageBox);
    EXPECT_EQ(Clipboard(), "before");
}

TEST_F(LogTargetTest, DebugMessagesShowNothing)
{
    AnswerHook hook(wxID_OK);
    const wxLogLevel level = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Info); // the program's level
    wxLogDebug("Calc/n");
    Flush();
    wxLog::SetLogLevel(level);
    EXPECT_TRUE(hook.seen.empty());
}

namespace {

// The texts a dialog shows: its labels and the cells of its lists.
std::vector<wxString> ShownTexts(wxWindow* window)
{
    std::vector<wxString> texts;
    if (auto* label = dynamic_cast<wxStaticText*>(window))
        texts.push_back(label->GetLabel());
    if (auto* list = dynamic_cast<wxListCtrl*>(window))
        for (int row = 0; row < list->GetItemCount(); ++row)
            for (int column = 0; column < list->GetColumnCount(); ++column)
                texts.push_back(list->GetItemText(row, column));
    for (wxWindow* child : window->GetChildren())
        for (const wxString& text : ShownTexts(child))
            texts.push_back(text);
    return texts;
}

// The text without the zero-width spaces GTK may break a line at.
wxString Unbroken(wxString text)
{
    text.Replace(wxUniChar(0x200B), "");
    return text;
}

// The most characters between two places GTK may break a line at.
size_t LongestWord(const wxString& text)
{
    size_t longest = 0, word = 0;
    for (const wxUniChar c : text) {
        word = c == ' ' || c == '\n' || c == 0x200B ? 0 : word + 1;
        longest = std::max(longest, word);
    }
    return longest;
}

} // namespace

// A box shows at most a screenful of a message, whatever reaches it: GTK
// took half a minute to lay out a message of five million characters (a
// number quoted whole), the window frozen meanwhile. The error box's Copy
// still copies the whole text. A number of more than a line gets places
// to break at: GTK breaks between words only.
TEST_F(LogTargetTest, ABoxShowsTheStartOfALongMessageAndCopiesItWhole)
{
    const size_t most = MyLogGui::ShownLines * MyLogGui::ShownWidth; // characters shown
    const wxString number = "number overflow parsing '2" + wxString('1', 4'999'999) + "'";
    wxString lines;
    for (int i = 1; i <= 1000; ++i)
        lines += wxString::Format("line %d\n", i);
    wxString fits(wxS('x'), MyLogGui::ShownWidth);
    for (size_t line = 1; line < MyLogGui::ShownLines; ++line)
        fits += "\n" + wxString(wxS('x'), MyLogGui::ShownWidth);
    const wxString cut = wxString::FromUTF8("\u2026\n\n[The message is cut here: it has ");
    const struct
    {
        wxLogLevel level;
        wxString message;
        wxString shown; // the whole message when empty
    } cases[] = {
        {wxLOG_Error, number,
         number.Left(most) + cut + "5000026 characters. Copy puts all of them on the clipboard.]"},
        {wxLOG_Warning, number, number.Left(most) + cut + "5000026 characters.]"},
        {wxLOG_Error, lines,
         lines.Left(lines.find("line 21")).BeforeLast('\n') + cut
             + "8893 characters. Copy puts all of them on the clipboard.]"},
        {wxLOG_Error, fits, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.Left(20));
        PutOnClipboard("before");
        AnswerHook hook(wxID_OK); // Copy, for an error
        wxLogGeneric(c.level, "%s", c.message);
        Flush();
        ASSERT_EQ(hook.seen.size(), 1u);
        EXPECT_EQ(Unbroken(hook.seen[0].message), c.shown.empty() ? c.message : c.shown);
        EXPECT_LE(Unbroken(hook.seen[0].message).length(), most + 100);
        EXPECT_LE(LongestWord(hook.seen[0].message), MyLogGui::ShownWidth);
        EXPECT_TRUE(Clipboard() == (c.level == wxLOG_Error ? c.message : "before"));
    }

    // Several messages, in the toolkit's log dialog: each cut as a box cuts it.
    AnswerHook hook(wxID_OK);
    std::vector<wxString> shown;
    hook.onSeen = [&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<wxDialog*>(window))
                for (const wxString& text : ShownTexts(window))
                    shown.push_back(text);
    };
    wxLogError("%s", number);
    wxLogWarning("%s", number);
    Flush();
    ASSERT_EQ(hook.seen.size(), 1u);
    EXPECT_FALSE(hook.seen[0].messageBox);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [&](const wxString& text) { return Unbroken(text).StartsWith(number.Left(50)); }));
    for (const wxString& text : shown)
        EXPECT_LE(Unbroken(text).length(), most + 100) << text.Left(100);
}

namespace {

// What the file named holds, as bytes; none when it is missing.
std::string FileBytes(const wxString& path)
{
    std::ifstream file(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Drives the toolkit's log dialog once its own loop runs, and closes it once
// `done` holds; a dialog still open after the tests' patience is closed with
// a failure, so a run never hangs.
class WhenLogDialogOpens : public wxModalDialogHook
{
public:
    WhenLogDialogOpens(std::function<void(wxDialog&)> drive, std::function<bool()> done)
        : drive_(std::move(drive)), done_(std::move(done))
    {
        Register();
    }
    ~WhenLogDialogOpens() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxFileDialog*>(dialog) || dynamic_cast<wxMessageDialog*>(dialog))
            return wxID_NONE;
        watch_.Start();
        poll_.Bind(wxEVT_TIMER, [this, dialog](wxTimerEvent&) {
            if (done_() || watch_.Time() > PatienceSeconds * 1000) {
                EXPECT_TRUE(done_()) << "the log dialog is still open";
                poll_.Stop();
                dialog->EndModal(wxID_OK);
            }
        });
        dialog->CallAfter([this, dialog] {
            drive_(*dialog);
            poll_.Start(100);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { poll_.Stop(); }

private:
    std::function<void(wxDialog&)> drive_;
    std::function<bool()> done_;
    wxTimer poll_;
    wxStopWatch watch_;
};

} // namespace

// A batch file with no site, in a folder whose path has a part of 70
// letters: the reader's message and the batch command's come together in the
// toolkit's log dialog. Its Copy and Save gave the path with zero-width
// spaces in its long part, and a message of more than 20 lines cut: the
// path pasted into a shell named no file. They take the messages whole.
TEST_F(LogTargetTest, TheLogDialogCopiesAndSavesTheMessagesWhole)
{
    FrameDriver driver;
    const ScratchFolder scratch("kestrilon-log-dialog-");
    const wxString folder = scratch.path + "/" + wxString('n', 70);
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString input = folder + "/no-sites.txt";
    ASSERT_TRUE(wxCopyFile(KESTRILON_TEST_DATA_DIR "/batch-no-sites.txt", input));
    wxString lines;
    for (int i = 1; i <= 30; ++i)
        lines += wxString::Format("\nline %d", i);

    const wxString saved = folder + "/log.txt";
    wxString copied;
    wxSize dialogSize;
    FileDialogAnswer answer({input, saved});
    WhenLogDialogOpens drive(
        [&](wxDialog& dialog) {
            RealInput::Activate(dialog);
            RealInput::Key('D', wxMOD_ALT); // Details
            RealInput::WaitFor([&] { return dialog.FindWindow(wxID_COPY)->IsShownOnScreen(); });
            RealInput::Key('C', wxMOD_ALT); // Copy
            RealInput::WaitFor([] { return Clipboard() != "before"; });
            copied = Clipboard();
            dialogSize = dialog.GetSize();
            // Save's file dialog runs in the log dialog's loop, not in this
            // handler's: a nested yield would leave it unanswered.
            wxUIActionSimulator().Char('S', wxMOD_ALT);
        },
        [&] { return !FileBytes(saved).empty(); });
    wxLogError("Thirty lines:%s", lines);
    driver.Menu(MainFrame::ID_BATCH_REPORT);
    Flush();

    const wxString message = "No map data found in file:\n" + input + "\n";
    EXPECT_NE(copied.find(message), wxString::npos) << copied;
    EXPECT_NE(copied.find("Error loading site list from batch file.\n"), wxString::npos) << copied;
    EXPECT_NE(copied.find("Thirty lines:" + lines + "\n"), wxString::npos) << copied;
    EXPECT_EQ(copied.find(wxUniChar(0x200B)), wxString::npos);
    ASSERT_EQ(answer.seen.size(), 2u); // the batch file, then the log file
    EXPECT_EQ(wxString::FromUTF8(FileBytes(saved)), copied);
    // The dialog still fits the screen: it shortens its lines itself.
    EXPECT_LE(dialogSize.x, wxGetDisplaySize().x);
    AnswerHook more(wxID_CANCEL);
    Flush();
    EXPECT_TRUE(more.seen.empty()) << "a message after the log dialog";
}

namespace {

// Answers the message boxes a dialog opens over itself with OK, without
// showing them, and records their texts; other dialogs are left alone.
class BoxesOverDialogs : public wxModalDialogHook
{
public:
    BoxesOverDialogs() { Register(); }
    ~BoxesOverDialogs() override { Unregister(); }
    std::vector<wxString> messages;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box || !dynamic_cast<wxDialog*>(box->GetParent()))
            return wxID_NONE;
        messages.push_back(box->GetMessage());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

// A row activated in the log dialog opens a box with its message, which
// the dialog gets whole: a number of five million characters took GTK half
// a minute to lay out there. That box shows it as the program's own boxes do.
TEST_F(LogTargetTest, TheBoxOfALogDialogsRowShowsTheStartOfALongMessage)
{
    const wxString number = "number overflow parsing '2" + wxString('1', 4'999'999) + "'";
    BoxesOverDialogs boxes;
    WhenLogDialogOpens drive(
        [&](wxDialog& dialog) {
            RealInput::Activate(dialog);
            RealInput::Key('D', wxMOD_ALT); // Details
            std::vector<wxListCtrl*> lists = All<wxListCtrl>(&dialog);
            ASSERT_EQ(lists.size(), 1u);
            RealInput::WaitFor([&] { return lists[0]->IsShownOnScreen(); });
            RealInput::Click(*lists[0], wxPoint(20, 5)); // the first row
            RealInput::Key(WXK_RETURN);
        },
        [&] { return !boxes.messages.empty(); });
    wxLogError("%s", number);
    wxLogWarning("Second");
    Flush();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(Unbroken(boxes.messages[0]).Left(100), number.Left(100));
    EXPECT_LE(Unbroken(boxes.messages[0]).length(), MyLogGui::ShownLines * MyLogGui::ShownWidth + 100);
}
