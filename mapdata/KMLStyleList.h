// The shared styles of a KML document, collected before its placemarks are read.
#pragma once

#include <list>

#include <wx/colour.h>
#include <wx/string.h>

struct KMLStyle
{
    wxString id;       // as written in the style's id attribute
    wxString styleUrl; // id (without '#') of the style this one stands for; empty for none
    wxColour lineColour{255, 0, 0};
    wxColour labelColour{255, 0, 0};
    wxColour polyColour{255, 255, 255};
};

// Styles in the order they were stored; an id may occur more than once and a
// lookup takes the first.
class KMLStyleList : public std::list<KMLStyle>
{
public:
    virtual ~KMLStyleList() = default;

    // Finds `id` and follows its styleUrl chain to the style that finally
    // applies, into `out`. False when any link is missing or the chain comes
    // back to a style it already passed (a loop has no final style).
    bool FindStyle(wxString id, KMLStyle& out) const;
};

// A colour as KML writes it: eight lower-case hex digits, aabbggrr.
wxString KMLColourString(wxColour colour);
