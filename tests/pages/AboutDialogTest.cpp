// The About box: its texts, the splash that closes itself after one second,
// and the ordinary box that waits for OK. The splash's second is its timer's:
// a busy machine may show it longer, never shorter.
#include "pages/AboutDialog.h"
#include "pages/TransparentStaticText.h"
#include "pages/wxImagePanel.h"
#include "tests/support/Patience.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/timer.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// steady_clock is used so a change to the system clock cannot shorten or lengthen the measured
// time.
double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The labels of the dialog's texts, in creation order.
std::vector<wxString> TextLabels(const AboutDialog& dialog)
{
    // The dynamic_cast skips the panel's children of any other type.
    std::vector<wxString> labels;
    for (wxWindow* child : dialog.imagePanel->GetChildren())
        if (auto* text = dynamic_cast<TransparentStaticText*>(child))
            labels.push_back(text->GetLabel());
    return labels;
}

bool Contains(const std::vector<wxString>& labels, const wxString& label)
{
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

} // namespace

// The build line is fixed platform text followed by the suffix as given. An empty suffix adds
// nothing, not even a dash. The stored line and the label shown must match.
TEST(AboutDialog, BuildLineEndsInTheSuffix)
{
    const struct
    {
        const char* suffix;
        const char* line;
    } cases[] = {
        {"-dx2304.111", "  Build: Linux-unicode-x64-dx2304.111"},
        {"", "  Build: Linux-unicode-x64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        AboutDialog dialog(nullptr, "Kestrilon", "Kestrilon version 3.4", "(c)", c.suffix, "");
        EXPECT_EQ(dialog.buildLine, c.line);
        EXPECT_EQ(dialog.buildText->GetLabel(), c.line);
    }
}

// Built but never shown: the texts are checked on the panel's children.
TEST(AboutDialog, ShowsTitleTextsAndCredits)
{
    AboutDialog dialog(nullptr, "Kestrilon", "Kestrilon version 3.4", "Copyright line", "-dx2304.111", "");
    EXPECT_EQ(dialog.GetTitle(), "About Kestrilon...");
    EXPECT_FALSE(dialog.splash);
    EXPECT_TRUE(dialog.GetIcon().IsOk());
    const auto labels = TextLabels(dialog);
    EXPECT_TRUE(Contains(labels, "Kestrilon version 3.4"));
    EXPECT_TRUE(Contains(labels, "Copyright line"));
    EXPECT_TRUE(Contains(labels, "by TARVINE SOFTWARE"));
    bool credited = false;
    for (const auto& label : labels)
        credited |= label.Contains("NASA Visible Earth") && label.Contains("GeoNames");
    EXPECT_TRUE(credited);
    EXPECT_TRUE(dialog.imagePanel->bitmap.IsOk());
    EXPECT_TRUE(dialog.imagePanel->stretch);
    // The background bitmap is 33 by 211 pixels and is stretched over the panel.
    EXPECT_EQ(dialog.imagePanel->bitmap.GetSize(), wxSize(33, 211));
}

// An empty note adds no label; a given one adds exactly one.
TEST(AboutDialog, NoteLineOnlyWhenGiven)
{
    AboutDialog without(nullptr, "Kestrilon", "T", "C", "", "");
    AboutDialog with(nullptr, "Kestrilon", "T", "C", "", "A note");
    EXPECT_EQ(TextLabels(with).size(), TextLabels(without).size() + 1);
    EXPECT_TRUE(Contains(TextLabels(with), "A note"));
}

// splash is set after construction and before ShowModal. The CallAfter runs once the modal loop
// handles events, so it sees the dialog while it is open.
TEST(AboutDialog, SplashClosesItselfAfterOneSecond)
{
    AboutDialog dialog(nullptr, "Kestrilon", "T", "C", "-dx2304.111", "");
    dialog.splash = true;
    bool okShownWhileOpen = true;
    int timerMilliseconds = 0;
    dialog.CallAfter([&] {
        okShownWhileOpen = dialog.okButton->IsShown();
        if (dialog.timer && dialog.timer->IsRunning())
            timerMilliseconds = dialog.timer->GetInterval();
    });
    // Safety: a splash that never closes fails instead of hanging the run.
    wxTimer safety;
    safety.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ADD_FAILURE() << "splash still open";
        dialog.EndModal(wxID_CANCEL);
    });
    // If the splash never ends the run, this timer records a failure and ends it with wxID_CANCEL,
    // so the wxID_OK check also fails.
    safety.StartOnce(PatienceSeconds * 1000);

    const auto start = Clock::now();
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    // Only a lower bound is checked.
    EXPECT_GE(SecondsSince(start), 1.0);
    EXPECT_EQ(timerMilliseconds, 1000);
    EXPECT_FALSE(okShownWhileOpen);
    EXPECT_EQ(dialog.timer, nullptr); // fired once, then released
}

// At 1.5 s, half a second past the splash time, the ordinary box must still be modal with OK
// shown. It closes only when an OK click is sent to the button's handler.
TEST(AboutDialog, OrdinaryBoxWaitsForOk)
{
    AboutDialog dialog(nullptr, "Kestrilon", "T", "C", "", "");
    bool stillOpenAfterSplashTime = false;
    wxTimer press;
    press.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        stillOpenAfterSplashTime = dialog.IsModal() && dialog.okButton->IsShown();
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(dialog.okButton);
        dialog.okButton->GetEventHandler()->ProcessEvent(click);
    });
    press.StartOnce(1500);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(stillOpenAfterSplashTime);
    EXPECT_NE(dialog.timer, nullptr); // never started
}

// TransparentStaticText can be made by class name through wxCreateDynamicObject. wxImagePanel is
// found in the class registry but yields null.
TEST(TransparentStaticText, CreatedByName)
{
    wxObject* made = wxCreateDynamicObject("TransparentStaticText");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<TransparentStaticText*>(made), nullptr);
    // Deleted here because the object was made without a parent window.
    delete made;
    EXPECT_EQ(wxCreateDynamicObject("wxImagePanel"), nullptr); // registered without a creation function
    EXPECT_NE(wxClassInfo::FindClass("wxImagePanel"), nullptr);
}
