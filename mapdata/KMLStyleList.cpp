#include "mapdata/KMLStyleList.h"

#include "geodesy/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace {

std::wstring_view View(const wxString& text)
{
    return std::wstring_view(text.wc_str(), text.length());
}

// What glibc's malloc takes for `bytes`: a header of 8, rounded up to 16,
// at least 32; from 128 kB (where it maps a block of its own), a header of
// 16 rounded up to pages.
constexpr size_t ChunkBytes(size_t bytes)
{
    return bytes >= (size_t(128) << 10) ? (bytes + 16 + 4095) / 4096 * 4096
                                        : std::max<size_t>(32, (bytes + 8 + 15) / 16 * 16);
}

// The heap a wxString of `length` characters holds beyond itself: none
// within the string's own room of three characters, else its characters
// and their end.
size_t TextBytes(size_t length)
{
    return length < 4 ? 0 : ChunkBytes((length + 1) * sizeof(wchar_t));
}

// The buckets of a hash table: one within the table, more on the heap.
size_t BucketBytes(size_t buckets)
{
    return buckets > 1 ? ChunkBytes(buckets * sizeof(void*)) : 0;
}

// The buckets a hash table has once it holds `more` entries more: when it
// grows, about twice as many as before (a prime near there).
template <class Table>
size_t BucketsFor(const Table& table, size_t more)
{
    const size_t needed = table.size() + more;
    if (needed <= table.bucket_count() * table.max_load_factor())
        return table.bucket_count();
    return std::max(needed, 2 * table.bucket_count());
}

// A style in its list node; an id in the index's table, with its hash;
// wxGTK's data of a colour (measured).
constexpr size_t StyleBytes = ChunkBytes(2 * sizeof(void*) + sizeof(KMLStyle));
constexpr size_t IdBytes = ChunkBytes(sizeof(void*) + sizeof(std::pair<const std::wstring_view, size_t>) + sizeof(size_t));
constexpr size_t ColourBytes = 80;

template <class Style>
auto ColoursOf(Style& style)
{
    return std::array{&style.lineColour, &style.labelColour, &style.polyColour};
}

} // namespace

KMLStyleList::KMLStyleList(const KMLStyleList& other)
{
    for (const KMLStyle& style : other)
        push_back(style);
}

KMLStyleList::KMLStyleList(KMLStyleList&& other) noexcept
{
    *this = std::move(other);
}

KMLStyleList& KMLStyleList::operator=(const KMLStyleList& other)
{
    return *this = KMLStyleList(other);
}

KMLStyleList& KMLStyleList::operator=(KMLStyleList&& other) noexcept
{
    // The nodes of the list move, and the index's pointers into them stay
    // good; the list moved from is left empty.
    styles_ = std::move(other.styles_);
    nodes_ = std::move(other.nodes_);
    ids_ = std::move(other.ids_);
    textBytes_ = std::exchange(other.textBytes_, 0);
    colours_ = std::exchange(other.colours_, 0);
    held_ = std::move(other.held_);
    other.clear();
    return *this;
}

void KMLStyleList::CountIn(const MemoryBudget* budget)
{
    held_.CountIn(budget);
    held_.Hold(HeldWith(0, 0, nodes_.capacity(), ids_.bucket_count()));
}

size_t KMLStyleList::NodeBytes(size_t nodes)
{
    return nodes > 0 ? ChunkBytes(nodes * sizeof(Node)) : 0;
}

size_t KMLStyleList::HeldWith(size_t ids, size_t colours, size_t nodes, size_t idBuckets) const
{
    return styles_.size() * StyleBytes + textBytes_ + (ids_.size() + ids) * IdBytes + BucketBytes(idBuckets)
           + NodeBytes(nodes) + (colours_ + colours) * ColourBytes;
}

size_t KMLStyleList::ShareColours(KMLStyle& style) const
{
    // A colour takes the data of the style before's colour of its kind
    // when it has its value, or of a colour of the style that shared its
    // data before; else it holds its own, unless it has none.
    const auto colours = ColoursOf(style);
    const wxObjectRefData* data[3];
    size_t own = 0;
    for (size_t i = 0; i < colours.size(); ++i)
    {
        wxColour& colour = *colours[i];
        data[i] = colour.GetRefData();
        const size_t same = std::find(data, data + i, data[i]) - data;
        if (!styles_.empty() && colour.IsOk() && colour == *ColoursOf(styles_.back())[i])
            colour = *ColoursOf(styles_.back())[i];
        else if (same < i)
            colour = *colours[same];
        else if (colour.IsOk())
            ++own;
    }
    return own;
}

void KMLStyleList::push_back(const KMLStyle& style)
{
    // What the style adds: its node and texts, the ids new to the index
    // and the colours' data of its own; and while the index grows, its
    // containers of before beside the new ones.
    const size_t texts = TextBytes(style.id.length()) + TextBytes(style.styleUrl.length());
    size_t ids = ids_.count(View(style.id)) == 0;
    if (!style.styleUrl.empty() && style.styleUrl != style.id && ids_.count(View(style.styleUrl)) == 0)
        ++ids;
    KMLStyle shared = style;
    const size_t colours = ShareColours(shared);
    const size_t nodes = nodes_.size() + ids > nodes_.capacity()
                             ? std::max(2 * nodes_.capacity(), nodes_.size() + ids)
                             : nodes_.capacity();
    const size_t idBuckets = BucketsFor(ids_, ids);
    const size_t growing = (nodes != nodes_.capacity() ? NodeBytes(nodes_.capacity()) : 0)
                           + (idBuckets != ids_.bucket_count() ? BucketBytes(ids_.bucket_count()) : 0);
    // The table rounds its buckets up to a prime: an eighth more.
    held_.Hold(HeldWith(ids, colours, nodes, idBuckets * 9 / 8) + StyleBytes + texts + growing);
    nodes_.reserve(nodes);
    styles_.push_back(std::move(shared));
    textBytes_ += texts;
    colours_ += colours;
    AddToIndex(styles_.back());
    held_.Hold(HeldWith(0, 0, nodes_.capacity(), ids_.bucket_count()));
}

void KMLStyleList::clear()
{
    styles_.clear();
    std::vector<Node>().swap(nodes_);
    ids_ = {};
    textBytes_ = 0;
    colours_ = 0;
    held_.Hold(0);
}

size_t KMLStyleList::NodeOf(const wxString& id)
{
    const auto [known, added] = ids_.emplace(View(id), nodes_.size());
    if (added)
    {
        Node node;
        node.parent = known->second;
        nodes_.push_back(node);
    }
    return known->second;
}

size_t KMLStyleList::Root(size_t node) const
{
    // Path halving: each node passed now points two steps on.
    while (nodes_[node].parent != node)
    {
        nodes_[node].parent = nodes_[nodes_[node].parent].parent;
        node = nodes_[node].parent;
    }
    return node;
}

void KMLStyleList::AddToIndex(const KMLStyle& style)
{
    const size_t node = NodeOf(style.id);
    if (nodes_[node].style)
        return; // a later style of the id is never found
    nodes_[node].style = &style;
    // Until now the id had no style: its chains ended at it, the only node
    // of its tree that links nowhere.
    const size_t root = Root(node);
    if (style.styleUrl.empty())
    {
        nodes_[root].final = &style;
        return;
    }
    const size_t next = Root(NodeOf(style.styleUrl));
    if (next == root)
        return; // the chain comes back to the id: a loop, ending in nothing
    // The smaller tree goes below the larger one, which keeps paths short.
    const auto [below, above]
        = nodes_[root].size < nodes_[next].size ? std::pair(root, next) : std::pair(next, root);
    nodes_[above].final = nodes_[next].final;
    nodes_[above].size += nodes_[below].size;
    nodes_[below].parent = above;
}

bool KMLStyleList::FindStyle(wxString id, KMLStyle& out) const
{
    const auto known = ids_.find(View(id));
    if (known == ids_.end())
        return false;
    const KMLStyle* style = nodes_[Root(known->second)].final;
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
