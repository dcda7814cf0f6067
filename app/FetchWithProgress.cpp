#include "app/FetchWithProgress.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/progdlg.h>
#include <wx/timer.h>

HttpGet::Outcome FetchWithProgress(const wxString& title, const wxString& message, const wxString& host,
                                   unsigned short port, const wxString& path, std::size_t maxBytes,
                                   std::chrono::milliseconds time, std::string& reply)
{
    wxGUIEventLoop loop;
    HttpGet get(host, port, path, maxBytes, time, [&loop] {
        if (loop.IsRunning())
            loop.ScheduleExit();
    });
    wxProgressDialog progress(title, message, 100, wxTheApp->GetTopWindow(), wxPD_APP_MODAL | wxPD_CAN_ABORT);
    wxTimer pulse;
    pulse.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!progress.Pulse())
            get.Cancel();
    });
    pulse.Start(100);
    // The progress window's set-up runs the event loop: the request may have
    // ended already. The loop may also end for another reason (the program
    // quitting): the request is then cancelled, and its last callback awaited
    // before its memory goes.
    while (get.outcome() == HttpGet::Outcome::Running) {
        loop.Run();
        get.Cancel();
    }
    reply = get.reply();
    return get.outcome();
}
