// The map view's OpenGL canvas gets its 3.3 core context whatever the memory
// under the context attributes held. Regression: the toolkit leaves the
// attributes' direct-rendering flag uninitialised unless asked for its
// platform defaults, and a zero there made the X server refuse the context
// (BadValue for an indirect context), so the view failed at random.
#include "gfx/GlCanvas.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

// Fills the stack below the caller with one byte, where the next call's
// locals will lie.
__attribute__((noinline)) void FillStack(unsigned char byte)
{
    volatile unsigned char area[32768];
    for (volatile unsigned char& b : area)
        b = byte;
}

} // namespace

TEST(GlCanvas, ContextIsCreatedWhateverTheStackHeld)
{
    if (!GlCanvas::IsAvailable())
        GTEST_SKIP() << "no OpenGL on this display";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "canvas test");
    auto* canvas = new GlCanvas(frame);
    for (unsigned char byte : {0x00, 0xFF, 0x00}) {
        SCOPED_TRACE(int(byte));
        FillStack(byte);
        ASSERT_TRUE(canvas->createContext());
        EXPECT_TRUE(canvas->makeCurrent());
    }
    frame->Destroy();
}
