// The X server the tests share must keep running as it is between tests. One
// that resets when its last client leaves (Xvfb without -noreset) drops a
// client that connects during the reset, and that test binary's toolkit
// cannot start. A reset forgets the atoms clients interned, which shows it.
// Serial: with no other test connected, the probe's own close is the last.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

TEST(TestDisplay, KeepsItsStateWhenTheLastClientLeaves)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no display";
    const char* name = "KESTRILON_TEST_DISPLAY_PROBE";

    Display* first = XOpenDisplay(nullptr);
    ASSERT_NE(first, nullptr);
    XInternAtom(first, name, False);
    XCloseDisplay(first);
    // The server notices the close, and resets if it does, within this time.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    Display* second = XOpenDisplay(nullptr);
    ASSERT_NE(second, nullptr) << "the display refused a client after the last one left";
    const Atom kept = XInternAtom(second, name, True);
    XCloseDisplay(second);
    EXPECT_NE(kept, static_cast<Atom>(None))
        << "the X server reset when its last client left: start it with -noreset";
}
