// The help book's controller: the toolkit's HTML help with its window made
// to behave as the desktop's other windows do.
#pragma once

#include <wx/html/helpctrl.h>

class HelpController : public wxHtmlHelpController
{
protected:
    // The help window closes with Escape or Ctrl+W, and its lists are given
    // room for their scroll bars before GTK first lays them out.
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override;
};
