// The event loop run as the program runs its own, with no input at all: what
// the program says on its own (a process's end, a server's reply) must reach
// the screen without the user moving the mouse.
#pragma once

#include "tests/support/AnswerHook.h"

#include <wx/evtloop.h>
#include <wx/timer.h>

#include <chrono>

// Runs the loop until `boxes` sees a box open or `limit` has passed.
inline void RunWithoutInput(std::chrono::seconds limit, AnswerHook& boxes)
{
    wxGUIEventLoop loop;
    boxes.onSeen = [&loop] {
        if (loop.IsRunning())
            loop.ScheduleExit();
    };
    wxTimer giveUp;
    giveUp.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.ScheduleExit(); });
    giveUp.StartOnce(int(std::chrono::milliseconds(limit).count()));
    if (boxes.seen.empty())
        loop.Run();
    boxes.onSeen = nullptr;
}
