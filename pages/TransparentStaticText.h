// A static text that paints only its characters, so the picture of the
// window below shows around them. (Under GTK the label is drawn natively and
// has no background of its own; the paint handler serves where the toolkit
// sends one.)
#pragma once

#include <wx/stattext.h>

class TransparentStaticText : public wxStaticText
{
public:
    TransparentStaticText() = default;
    TransparentStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxTRANSPARENT_WINDOW, const wxString& name = wxStaticTextNameStr);

    virtual void OnPaint(wxPaintEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(TransparentStaticText);
    wxDECLARE_EVENT_TABLE();
};
