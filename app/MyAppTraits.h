// Application traits whose only change is the program's own log target.
#pragma once

#include <wx/apptrait.h>

class MyAppTraits : public wxGUIAppTraits
{
public:
    wxLog* CreateLogTarget() override;
};
