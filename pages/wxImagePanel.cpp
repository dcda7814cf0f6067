/*
 * Paints the stored bitmap on every paint event after clearing to the background colour, and
 * repaints whenever the bitmap or the stretch setting changes. Stretching scales the device
 * context rather than the bitmap.
 */
#include "pages/wxImagePanel.h"

#include <wx/dcclient.h>

wxIMPLEMENT_ABSTRACT_CLASS(wxImagePanel, wxPanel);

wxImagePanel::wxImagePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    Bind(wxEVT_PAINT, &wxImagePanel::OnPaint, this);
}

void wxImagePanel::SetBitmap(const wxBitmap& picture)
{
    bitmap = picture;
    Refresh(true);
}

void wxImagePanel::SetStretch(bool on)
{
    stretch = on;
    Refresh(true);
}

void wxImagePanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (!bitmap.IsOk())
        return;
    if (stretch && bitmap.GetWidth() > 0 && bitmap.GetHeight() > 0) {
        const wxSize client = GetClientSize();
        // The scale maps bitmap pixels onto client pixels, so a 100×50 bitmap in a 200×200 client
        // gets scales of 2 and 4.
        dc.SetUserScale(double(client.x) / bitmap.GetWidth(), double(client.y) / bitmap.GetHeight());
    }
    dc.DrawBitmap(bitmap, 0, 0, false);
    dc.SetUserScale(1, 1);
}
