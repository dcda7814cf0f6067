/*
 * Paints the label text itself in the control's font and colour and draws no background, so
 * whatever lies beneath shows around the characters.
 */
#include "pages/TransparentStaticText.h"

#include <wx/dcclient.h>

wxIMPLEMENT_DYNAMIC_CLASS(TransparentStaticText, wxStaticText);

wxBEGIN_EVENT_TABLE(TransparentStaticText, wxStaticText)
    EVT_PAINT(TransparentStaticText::OnPaint)
wxEND_EVENT_TABLE()

TransparentStaticText::TransparentStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                                             const wxPoint& pos, const wxSize& size, long style,
                                             const wxString& name)
    : wxStaticText(parent, id, label, pos, size, style, name)
{
}

void TransparentStaticText::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetFont(GetFont());
    // The font and colour are set from the control so the drawn text matches the control's
    // settings.
    dc.SetTextForeground(GetForegroundColour());
    const wxSize size = dc.GetSize();
    // Only the alignment bits of the style: horizontal centre, right, bottom, vertical centre.
    const int alignment = GetWindowStyle() & (wxALIGN_CENTRE_HORIZONTAL | wxALIGN_RIGHT | wxALIGN_BOTTOM |
                                              wxALIGN_CENTRE_VERTICAL);
    // The label fills the whole window rectangle, aligned by the style bits; index -1 underlines
    // no mnemonic.
    dc.DrawLabel(GetLabel(), wxNullBitmap, wxRect(0, 0, size.x, size.y), alignment, -1);
}
