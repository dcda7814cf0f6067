// The main window where OpenGL cannot be used: one notice, the flat map as
// the only map, Mercator and Globe disabled.
#include "tests/app/FrameDriver.h"

#include "tests/support/TestLog.h"
#include "views/DxMaps.h"
#include "views/FlatMap.h"

#include <gtest/gtest.h>

TEST(MainFrameWithoutOpenGL, NotifiesOnceAndOffersOnlyTheFlatMap)
{
    TestLog::Clear();
    FrameDriver driver;
    MainFrame& f = driver.frame();
    int setupNotices = 0;
    for (const auto& m : TestLog::Messages()) {
        setupNotices += m.text == "Failed to set up OpenGL.";
        EXPECT_EQ(m.text.find("Hires map"), std::string::npos);
    }
    EXPECT_EQ(setupNotices, 1);

    EXPECT_FALSE(f.directXAvailable);
    ASSERT_NE(f.dxMaps, nullptr); // the view exists, hidden
    EXPECT_FALSE(f.dxMaps->IsShown());
    EXPECT_TRUE(f.flatMap->IsShown());
    EXPECT_FALSE(driver.MenuEnabled(MainFrame::ID_MERCATOR));
    EXPECT_FALSE(driver.MenuEnabled(MainFrame::ID_GLOBE_VIEW));
    EXPECT_TRUE(driver.MenuEnabled(MainFrame::ID_RECTANGULAR_MAP));

    // The commands do nothing even when they arrive.
    driver.Menu(MainFrame::ID_GLOBE_VIEW);
    driver.Menu(MainFrame::ID_MERCATOR);
    EXPECT_EQ(f.mapMode, MapRectangular);
    EXPECT_FALSE(f.dxViewActive);
    EXPECT_TRUE(f.flatMap->IsShown());
    EXPECT_FALSE(f.dxMaps->IsShown());
}
