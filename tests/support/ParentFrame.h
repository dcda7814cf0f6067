// The parent window of a dialog under test: records the menu commands the
// dialog queues to it (Help's wxID_HELP_CONTEXT, say).
#pragma once

#include <wx/frame.h>

#include <vector>

class ParentFrame : public wxFrame
{
public:
    ParentFrame() : wxFrame(nullptr, wxID_ANY, "parent")
    {
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
    }
    std::vector<int> commands;
};
