// The program's log target: one pending message is shown in a box with the
// program icon (an error box has a Copy button beside OK that puts the text on
// the clipboard); several go to the toolkit's own log dialog. A message is
// shown as soon as the event loop is free, whether or not the user does
// anything: one logged when an opener ends or a request is answered does not
// wait for the next mouse move. With no application left to show a box, the
// messages go to stderr.
#pragma once

#include <wx/log.h>

class MyLogGui : public wxLogGui
{
public:
    void Flush() override;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override;
    void DoShowSingleLogMessage(const wxString& message, const wxString& title, int style) override;
};
