// The log of a test run: messages are kept for the tests to inspect, never
// shown in a box that would wait for a click on a headless display.
#pragma once

#include <wx/log.h>

#include <string>
#include <vector>

struct LoggedMessage
{
    wxLogLevel level;
    std::string text; // UTF-8
};

class TestLog : public wxLog
{
public:
    // Installs the capturing log target; called once by the test main.
    static void Install();

    // Everything logged since the last Clear(), flushed first.
    static const std::vector<LoggedMessage>& Messages();
    static void Clear();
    // True when a message containing `part` was logged at `level` or more severe.
    static bool Contains(const std::string& part, wxLogLevel level = wxLOG_Max);
    // The characters of all the messages together.
    static size_t Characters();

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    std::vector<LoggedMessage> messages_;
};
