// The program's log target: one pending message is shown in a box with the
// program icon (an error box has a Copy button beside OK that puts the text on
// the clipboard); several go to the toolkit's own log dialog. A message is
// shown as soon as the event loop is free, whether or not the user does
// anything: one logged when an opener ends or a request is answered does not
// wait for the next mouse move. With no application left to show a box, the
// messages go to stderr. A box shows at most ShownLines lines of a message,
// a line of more than ShownWidth characters counting as the lines it wraps
// into, and cuts the rest with a line that says so: GTK takes seconds to lay
// out a text of a million characters, the window frozen meanwhile, and a box
// taller than the screen hides its buttons. Copy still copies the whole
// text, which costs no layout. Several messages keep their text whole in
// the toolkit's dialog, whose Copy and Save take it as it is: the dialog
// shortens its lines itself, and the box it opens for a row is cut as ours.
#pragma once

#include <wx/log.h>

class MyLogGui : public wxLogGui
{
public:
    static constexpr size_t ShownLines = 20;
    static constexpr size_t ShownWidth = 60; // characters, about where GTK wraps a box's text

    void Flush() override;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override;
    void DoShowSingleLogMessage(const wxString& message, const wxString& title, int style) override;
};
