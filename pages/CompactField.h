// A text field drawn with less padding than the GTK theme gives its entries,
// so the calculation pages fit above the map on a laptop screen. The style
// goes on each such field alone, never on the whole screen.
#pragma once

#include <wx/textctrl.h>

class CompactField : public wxTextCtrl
{
public:
    CompactField(wxWindow* parent, long style, const wxValidator& validator);

protected:
    // As tall as GTK draws the entry. wx adds the entry's padding to GTK's
    // own height a second time, which would make the row taller for nothing.
    wxSize DoGetBestSize() const override;
};
