// The shared styles of a KML document, collected before its placemarks are read.
#pragma once

#include <list>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <wx/colour.h>
#include <wx/string.h>

#include "machine/MemoryBudget.h"

struct KMLStyle
{
    wxString id;       // as written in the style's id attribute
    wxString styleUrl; // id (without '#') of the style this one stands for; empty for none
    wxColour lineColour{255, 0, 0};
    wxColour labelColour{255, 0, 0};
    wxColour polyColour{255, 255, 255};
};

// Styles in the order they were stored; an id may occur more than once and a
// lookup takes the first. Styles are only ever appended.
class KMLStyleList : public std::list<KMLStyle>
{
public:
    virtual ~KMLStyleList() = default;

    // Finds `id` and follows its styleUrl chain to the style that finally
    // applies, into `out`. False when any link is missing or the chain comes
    // back to a style it already passed (a loop has no final style).
    // Lookups and appended styles cost time all but constant, in any order.
    bool FindStyle(wxString id, KMLStyle& out) const;

    // Counts the styles appended from now on in `budget` (none: nowhere),
    // giving back what the styles before counted.
    void CountIn(const MemoryBudget* budget);
    // Takes the memory `style` will hold in the list and its index from the
    // budget, before it is appended. Throws std::bad_alloc when the budget
    // has no room.
    void MakeRoomFor(const KMLStyle& style);

private:
    // The ids known, each the first style of its id or an id that a style
    // refers to, as a forest: the ids whose chains end alike form one tree,
    // whose root holds the style they end in. A style appended either links
    // its id's tree to that of the id it refers to, or gives it its final
    // style; a chain that comes back to the id is a loop, whose tree ends in
    // nothing for good. Built as styles come, on the first lookup after the
    // list grew; a copy of the list starts without it: it points into its
    // own list.
    struct Index
    {
        Index() = default;
        Index(const Index&) {}
        Index& operator=(const Index&) { return *this = Index(); }
        Index& operator=(Index&&) = default;

        struct Node
        {
            const KMLStyle* style = nullptr; // the first of the id; none for an id only referred to
            size_t parent;                   // towards the root; the node itself at a root
            size_t size = 1;                 // at a root: the ids of its tree
            const KMLStyle* final = nullptr; // at a root: where the chains end; none when they break
        };

        std::vector<Node> nodes;
        // Keys point into the ids and styleUrls of the list's styles.
        std::unordered_map<std::wstring_view, size_t> ids;
        size_t styles = 0;                // from the list's start
        const_iterator last;              // the last style indexed, when there is one
    };

    void UpdateIndex() const;
    void AddToIndex(const KMLStyle& style) const;
    size_t NodeOf(const wxString& id) const;
    size_t Root(size_t node) const;

    mutable Index index_;
    HeldMemory held_;
};

// A colour as KML writes it: eight lower-case hex digits, aabbggrr.
wxString KMLColourString(wxColour colour);
