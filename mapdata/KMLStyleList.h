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
// lookup takes the first. Styles are appended, or all cleared at once: the
// index of their ids keeps up with nothing else.
class KMLStyleList
{
public:
    using const_iterator = std::list<KMLStyle>::const_iterator;

    KMLStyleList() = default;
    // A copy has an index of its own, and counts in no budget.
    KMLStyleList(const KMLStyleList& other);
    KMLStyleList(KMLStyleList&& other) noexcept;
    KMLStyleList& operator=(const KMLStyleList& other);
    KMLStyleList& operator=(KMLStyleList&& other) noexcept;

    // Appends `style`, taking the memory it and its index will hold from
    // the budget first: throws std::bad_alloc, the list as it was, when the
    // budget has no room.
    void push_back(const KMLStyle& style);
    void clear();

    size_t size() const { return styles_.size(); }
    bool empty() const { return styles_.empty(); }
    const_iterator begin() const { return styles_.begin(); }
    const_iterator end() const { return styles_.end(); }

    // Finds `id` and follows its styleUrl chain to the style that finally
    // applies, into `out`. False when any link is missing or the chain comes
    // back to a style it already passed (a loop has no final style).
    // Lookups and appended styles cost time all but constant, in any order.
    bool FindStyle(wxString id, KMLStyle& out) const;

    // Counts what the list holds in `budget` from now on (none: nowhere),
    // giving back what it counted before; throws std::bad_alloc when the
    // budget has no room.
    void CountIn(const MemoryBudget* budget);

private:
    // The ids known, each the first style of its id or an id that a style
    // refers to, as a forest: the ids whose chains end alike form one tree,
    // whose root holds the style they end in. A style appended either links
    // its id's tree to that of the id it refers to, or gives it its final
    // style; a chain that comes back to the id is a loop, whose tree ends in
    // nothing for good.
    struct Node
    {
        const KMLStyle* style = nullptr; // the first of the id; none for an id only referred to
        size_t parent;                   // towards the root; the node itself at a root
        size_t size = 1;                 // at a root: the ids of its tree
        const KMLStyle* final = nullptr; // at a root: where the chains end; none when they break
    };

    // The index's nodes when it has room for `nodes`.
    static size_t NodeBytes(size_t nodes);
    // The memory held with `ids` more ids and `colours` more colours' data,
    // the index's nodes and its table's buckets grown to the counts given.
    size_t HeldWith(size_t ids, size_t colours, size_t nodes, size_t idBuckets) const;
    // Makes the colours of `style` share the data they can with the last
    // style's; returns how many hold data of their own.
    size_t ShareColours(KMLStyle& style) const;
    void AddToIndex(const KMLStyle& style);
    size_t NodeOf(const wxString& id);
    size_t Root(size_t node) const;

    std::list<KMLStyle> styles_;
    mutable std::vector<Node> nodes_; // lookups shorten the paths to the roots
    // Keys point into the ids and styleUrls of the styles.
    std::unordered_map<std::wstring_view, size_t> ids_;
    size_t textBytes_ = 0; // the heap of the styles' ids and styleUrls
    size_t colours_ = 0;   // the colours' data the styles hold
    HeldMemory held_;
};

// A colour as KML writes it: eight lower-case hex digits, aabbggrr.
wxString KMLColourString(wxColour colour);
