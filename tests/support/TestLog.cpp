/*
 * Keeps every record the active wx log receives in one process-wide TestLog; Install must run
 * before any other member, since all of them reach the log through g_log.
 */
#include "tests/support/TestLog.h"

namespace {
TestLog* g_log = nullptr;
}

void TestLog::Install()
{
    g_log = new TestLog;
    // wx takes g_log over as its target and hands back the previous one, deleted here.
    delete wxLog::SetActiveTarget(g_log);
    wxLog::SetLogLevel(wxLOG_Info);
}

const std::vector<LoggedMessage>& TestLog::Messages()
{
    wxLog::FlushActive();
    return g_log->messages_;
}

void TestLog::Clear()
{
    wxLog::FlushActive();
    g_log->messages_.clear();
}

bool TestLog::Contains(const std::string& part, wxLogLevel level)
{
    // Lower levels are more severe, so m.level <= level means at least as severe.
    for (const auto& m : Messages())
        if (m.level <= level && m.text.find(part) != std::string::npos)
            return true;
    return false;
}

size_t TestLog::Characters()
{
    size_t characters = 0;
    for (const LoggedMessage& message : Messages())
        characters += wxString::FromUTF8(message.text).length();
    return characters;
}

void TestLog::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&)
{
    messages_.push_back({level, msg.ToStdString(wxConvUTF8)});
}
