// An exception thrown by a command (a load that runs out of memory) must not
// end the program: the application logs it as an error and goes on. Driven
// through a real click on the display and through a command queued as the
// pages queue theirs.
#include "tests/app/FrameDriver.h"

#include "pages/InversePanel.h"
#include "tests/support/RealInput.h"
#include "tests/support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <new>
#include <stdexcept>

namespace {

void Wait(int milliseconds)
{
    for (int i = 0; i < milliseconds / 10; ++i) {
        FrameDriver::Settle();
        wxMilliSleep(10);
    }
}

// A real click on the button, through the display.
void Click(wxButton* button)
{
    button->GetParent()->Raise();
    button->SetFocus();
    Wait(100);
    wxUIActionSimulator input;
    input.MouseMove(button->ClientToScreen(wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2)));
    Wait(100);
    input.MouseClick();
}

// Throws from the toolkit's dispatch itself, outside any handler.
class ThrowingDispatch : public wxEvtHandler
{
public:
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_BUTTON)
            throw std::runtime_error("dispatch failed");
        return wxEvtHandler::ProcessEvent(event);
    }
};

TEST(CommandException, IsLoggedAsAnErrorAndTheProgramGoesOn)
{
    TestLog::Clear();
    FrameDriver driver;
    MainFrame& f = driver.frame();
    int thrown = 0;
    // Bound handlers run before the window's own table: each throws once.
    const auto fail = [&thrown](wxCommandEvent&) {
        ++thrown;
        throw std::bad_alloc();
    };
    const auto failOther = [&thrown](wxCommandEvent&) {
        ++thrown;
        throw 42;
    };

    f.Bind(wxEVT_BUTTON, fail, wxID_OK);
    Click(f.recalcButton);
    RealInput::WaitFor([&] { return thrown > 0; });
    f.Unbind(wxEVT_BUTTON, fail, wxID_OK);
    ASSERT_EQ(thrown, 1) << "the click did not reach the button";
    EXPECT_TRUE(TestLog::Contains("Error - The command could not be completed:\nstd::bad_alloc", wxLOG_Error));

    TestLog::Clear();
    f.Bind(wxEVT_MENU, failOther, MainFrame::ID_INVERSE_PANEL);
    f.GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, MainFrame::ID_INVERSE_PANEL));
    Wait(100);
    f.Unbind(wxEVT_MENU, failOther, MainFrame::ID_INVERSE_PANEL);
    EXPECT_EQ(thrown, 2);
    EXPECT_TRUE(TestLog::Contains("Error - The command could not be completed.", wxLOG_Error));

    TestLog::Clear();
    ThrowingDispatch dispatch;
    f.recalcButton->PushEventHandler(&dispatch);
    Click(f.recalcButton);
    EXPECT_TRUE(RealInput::WaitFor(
        [] { return TestLog::Contains("Error - The command could not be completed:\ndispatch failed", wxLOG_Error); }));
    f.recalcButton->PopEventHandler();

    // The window still calculates: a new point reaches the result.
    ASSERT_TRUE(driver.IsOpen());
    f.inversePanel->latDeg2 = 10;
    f.inversePanel->latMin2 = f.inversePanel->latSec2 = 0;
    f.inversePanel->TransferDataToWindow();
    f.GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, MainFrame::ID_INVERSE_PANEL));
    Wait(100);
    EXPECT_NEAR(f.lat2, 10, 1e-9);
}

} // namespace
