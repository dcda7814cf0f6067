// Without OpenGL the map view is an empty window that says why once, draws
// nothing and saves nothing.
#include "tests/support/TestLog.h"
#include "views/DxMaps.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/frame.h>

TEST(DxMapsWithoutOpenGL, IsNotInitialisedAndStaysHarmless)
{
    TestLog::Clear();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "no OpenGL");
    auto* maps = new DxMaps(frame);
    maps->SetSize(644, 324);
    EXPECT_FALSE(maps->initialised);
    EXPECT_EQ(maps->canvas, nullptr);
    ASSERT_EQ(TestLog::Messages().size(), 1u);
    EXPECT_TRUE(TestLog::Contains("Failed to Initialise OpenGL 3.3.", wxLOG_Error));

    frame->Show();
    maps->Refresh();
    wxYield();
    EXPECT_FALSE(maps->renderImage().IsOk());
    TestLog::Clear();
    EXPECT_FALSE(DxPanel::saveScreenshot(wxFileName::CreateTempFileName("kestrilon") + ".png"));
    EXPECT_TRUE(TestLog::Contains("could not be drawn", wxLOG_Error));
    frame->Destroy();
    wxYield();
}
