#include "mapdata/KMLStyleList.h"

#include "geodesy/NumberFormat.h"

#include <cstdio>
#include <iterator>
#include <utility>

namespace {

std::wstring_view View(const wxString& text)
{
    return std::wstring_view(text.wc_str(), text.length());
}

// The heap a wxString of `length` characters holds beyond itself: none
// within the string's own room of three characters, else its characters,
// their end and the allocator's header.
size_t TextBytes(size_t length)
{
    return length < 4 ? 0 : (length + 1) * sizeof(wchar_t) + 16;
}

} // namespace

void KMLStyleList::CountIn(const MemoryBudget* budget)
{
    held_.CountIn(budget);
}

void KMLStyleList::MakeRoomFor(const KMLStyle& style)
{
    // Measured with glibc's malloc: a style whose texts fit in the strings'
    // own room takes 448 bytes with its list node and its colours' data.
    // The index holds up to two ids of it (its own, and the one it refers
    // to), 104 bytes each in the table and the node vector, up to 136 while
    // the vector has room to grow.
    constexpr size_t StyleBytes = 448, IdBytes = 136;
    held_.Hold(held_.Held() + StyleBytes + 2 * IdBytes + TextBytes(style.id.length())
               + TextBytes(style.styleUrl.length()));
}

size_t KMLStyleList::NodeOf(const wxString& id) const
{
    const auto [known, added] = index_.ids.emplace(View(id), index_.nodes.size());
    if (added)
    {
        Index::Node node;
        node.parent = known->second;
        index_.nodes.push_back(node);
    }
    return known->second;
}

size_t KMLStyleList::Root(size_t node) const
{
    // Path halving: each node passed now points two steps on.
    std::vector<Index::Node>& nodes = index_.nodes;
    while (nodes[node].parent != node)
    {
        nodes[node].parent = nodes[nodes[node].parent].parent;
        node = nodes[node].parent;
    }
    return node;
}

void KMLStyleList::AddToIndex(const KMLStyle& style) const
{
    const size_t node = NodeOf(style.id);
    if (index_.nodes[node].style)
        return; // a later style of the id is never found
    index_.nodes[node].style = &style;
    // Until now the id had no style: its chains ended at it, the only node
    // of its tree that links nowhere.
    const size_t root = Root(node);
    if (style.styleUrl.empty())
    {
        index_.nodes[root].final = &style;
        return;
    }
    const size_t next = Root(NodeOf(style.styleUrl));
    if (next == root)
        return; // the chain comes back to the id: a loop, ending in nothing
    // The smaller tree goes below the larger one, which keeps paths short.
    const auto [below, above] = index_.nodes[root].size < index_.nodes[next].size ? std::pair(root, next)
                                                                                   : std::pair(next, root);
    index_.nodes[above].final = index_.nodes[next].final;
    index_.nodes[above].size += index_.nodes[below].size;
    index_.nodes[below].parent = above;
}

void KMLStyleList::UpdateIndex() const
{
    if (index_.styles == size())
        return;
    if (index_.styles > size())
        index_ = Index(); // styles were taken away: index them all again
    for (auto style = index_.styles == 0 ? begin() : std::next(index_.last); style != end(); ++style)
    {
        AddToIndex(*style);
        index_.last = style;
        ++index_.styles;
    }
}

bool KMLStyleList::FindStyle(wxString id, KMLStyle& out) const
{
    UpdateIndex();
    const auto known = index_.ids.find(View(id));
    if (known == index_.ids.end())
        return false;
    const KMLStyle* style = index_.nodes[Root(known->second)].final;
    if (style)
        out = *style;
    return style != nullptr;
}

wxString KMLColourString(wxColour colour)
{
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", colour.Alpha(), colour.Blue(), colour.Green(),
                  colour.Red());
    return AsciiText({text, 8});
}
