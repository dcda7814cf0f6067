// The shared styles of a KML document, collected before its placemarks are read.
#pragma once

#include <list>
#include <unordered_map>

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
    // Each style is resolved once, so a long chain used by many placemarks
    // costs time linear in the list.
    bool FindStyle(wxString id, KMLStyle& out) const;

private:
    // The first style of each id and each id's final style (null when its
    // chain breaks), built on the first lookup after the list grew (styles
    // are only ever appended). A copy of the list starts without them: they
    // point into their own list.
    struct Index
    {
        Index() = default;
        Index(const Index&) {}
        Index& operator=(const Index&) { return *this = Index(); }
        Index& operator=(Index&&) = default;

        size_t styles = 0;
        std::unordered_map<wxString, const KMLStyle*> first, final;
    };

    void UpdateIndex() const;
    const KMLStyle* Resolve(const wxString& id) const;

    mutable Index index_;
};

// A colour as KML writes it: eight lower-case hex digits, aabbggrr.
wxString KMLColourString(wxColour colour);
