// The program's log target: one pending error in a box with Copy and OK, one
// warning with OK alone, several messages in the toolkit's log dialog, debug
// messages nowhere. Boxes are answered by a modal-dialog hook, never shown.
#include "app/MyAppTraits.h"
#include "app/MyLogGui.h"
#include "tests/app/ProgramLogTarget.h"
#include "tests/support/AnswerHook.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>

#include <memory>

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
