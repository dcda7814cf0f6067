// The program's log target: one pending message is shown in a box with the
// program icon (an error box has a Copy button beside OK that puts the text on
// the clipboard); several go to the toolkit's own log dialog.
#pragma once

#include <wx/log.h>

class MyLogGui : public wxLogGui
{
protected:
    void DoShowSingleLogMessage(const wxString& message, const wxString& title, int style) override;
};
