// A panel that paints a picture under its child windows, at its own size at
// the top left corner or stretched over the whole client area.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

class wxImagePanel : public wxPanel
{
public:
    wxImagePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                 const wxString& name = wxPanelNameStr);

    void SetBitmap(const wxBitmap& picture);
    void SetStretch(bool on);

    wxBitmap bitmap;      // the picture; null until SetBitmap
    bool stretch = false; // true: scaled to the client size

private:
    void OnPaint(wxPaintEvent& event);

    wxDECLARE_ABSTRACT_CLASS(wxImagePanel);
    wxDECLARE_NO_COPY_CLASS(wxImagePanel);
};
