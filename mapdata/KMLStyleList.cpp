#include "mapdata/KMLStyleList.h"

#include "geodesy/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

// What glibc's malloc takes for `bytes`: a header of 8, rounded up to 16,
// at least 32; from 128 kB (where it maps a block of its own), a header of
// 16 rounded up to pages.
constexpr size_t ChunkBytes(size_t bytes)
{
    return bytes == 0                      ? 0
           : bytes >= (size_t(128) << 10) ? (bytes + 16 + 4095) / 4096 * 4096
                                          : std::max<size_t>(32, (bytes + 8 + 15) / 16 * 16);
}

// The storage of a vector with room for `count` elements of `size` bytes.
size_t VectorBytes(size_t count, size_t size)
{
    return ChunkBytes(count * size);
}

// A vector's room once it holds one more element than `size`.
size_t GrownRoom(size_t size, size_t room)
{
    return size < room ? room : std::max<size_t>(1, 2 * room);
}

constexpr size_t TextBlockBytes = size_t(32) << 10;

// Texts as UTF-8, any character kept: a character past what UTF-8 encodes
// today takes the longer forms of its first definition, so every text comes
// back as it went in.
void AppendUtf8(std::string& out, const wxString& text)
{
    const wchar_t* characters = text.wc_str();
    for (size_t i = 0, length = text.length(); i < length; ++i)
    {
        const uint64_t c = uint32_t(characters[i]);
        if (c < 0x80)
        {
            out += char(c);
            continue;
        }
        size_t bytes = 2;
        while (c >> (6 * (bytes - 1) + (bytes < 7 ? 7 - bytes : 0)))
            ++bytes;
        out += char(((0xFF00 >> bytes) & 0xFF) | (c >> (6 * (bytes - 1))));
        for (size_t shift = 6 * (bytes - 1); shift > 0;)
        {
            shift -= 6;
            out += char(0x80 | ((c >> shift) & 0x3F));
        }
    }
}

// Assigns `text`, as AppendUtf8 wrote it, keeping the room `out` has.
void AssignUtf8(wxString& out, std::string_view text)
{
    out.clear();
    wchar_t characters[64];
    size_t count = 0;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char lead = text[i++];
        uint32_t c = lead;
        if (lead >= 0x80)
        {
            size_t bytes = 2;
            while (bytes < 7 && (lead & (0x80 >> bytes)))
                ++bytes;
            c = lead & (0x7F >> bytes);
            for (size_t k = 1; k < bytes; ++k)
                c = c << 6 | (text[i++] & 0x3F);
        }
        characters[count++] = wchar_t(c);
        if (count == std::size(characters))
        {
            out.append(characters, count);
            count = 0;
        }
    }
    out.append(characters, count);
}

uint32_t Channels(const wxColour& colour)
{
    return uint32_t(colour.Red()) | uint32_t(colour.Green()) << 8 | uint32_t(colour.Blue()) << 16
           | uint32_t(colour.Alpha()) << 24;
}

void AssignColour(wxColour& out, uint32_t channels, bool valid)
{
    // A colour that already has the value keeps its data.
    if (out.IsOk() == valid && (!valid || Channels(out) == channels))
        return;
    out = valid ? wxColour(channels & 0xFF, (channels >> 8) & 0xFF, (channels >> 16) & 0xFF, channels >> 24)
                : wxColour();
}

template <class Style>
auto ColoursOf(Style& style)
{
    return std::array{&style.lineColour, &style.labelColour, &style.polyColour};
}

} // namespace

template <class T>
size_t KMLStyleList::Blocks<T>::BlockBytes()
{
    return ChunkBytes(Count * sizeof(T));
}

template <class T>
size_t KMLStyleList::Blocks<T>::Bytes() const
{
    return blocks_.size() * BlockBytes() + VectorBytes(blocks_.capacity(), sizeof(void*));
}

template <class T>
size_t KMLStyleList::Blocks<T>::MoreBytes(size_t count) const
{
    if (size_ + count <= blocks_.size() * Count)
        return 0;
    return BlockBytes() + VectorBytes(GrownRoom(blocks_.size(), blocks_.capacity()), sizeof(void*));
}

template <class T>
T& KMLStyleList::Blocks<T>::push_back(const T& value)
{
    if (size_ == blocks_.size() * Count)
    {
        std::unique_ptr<T[]> block(new T[Count]);
        blocks_.push_back(std::move(block));
    }
    T& added = (*this)[size_++];
    added = value;
    return added;
}

KMLStyleList::KMLStyleList(const KMLStyleList& other)
{
    for (size_t i = 0; i < other.size(); ++i)
    {
        const Record& record = other.records_[i];
        Append(record.Id(), record.Url(), record.colours, record.valid);
    }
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
    // The blocks move, and the index's pointers into them stay good; the
    // list moved from is left empty.
    records_ = std::exchange(other.records_, {});
    textBlocks_ = std::move(other.textBlocks_);
    textEnd_ = std::exchange(other.textEnd_, nullptr);
    textRoom_ = std::exchange(other.textRoom_, 0);
    textBytes_ = std::exchange(other.textBytes_, 0);
    nodes_ = std::exchange(other.nodes_, {});
    slots_ = std::move(other.slots_);
    held_ = std::move(other.held_);
    other.clear();
    return *this;
}

void KMLStyleList::CountIn(const MemoryBudget* budget)
{
    held_.CountIn(budget);
    held_.Hold(Held());
}

size_t KMLStyleList::Held(size_t more) const
{
    return records_.Bytes() + textBytes_ + VectorBytes(textBlocks_.capacity(), sizeof(void*)) + nodes_.Bytes()
           + VectorBytes(slots_.capacity(), sizeof(uint32_t)) + more;
}

void KMLStyleList::push_back(const KMLStyle& style)
{
    std::string texts;
    AppendUtf8(texts, style.id);
    const size_t idLength = texts.size();
    AppendUtf8(texts, style.styleUrl);
    uint32_t colours[3], valid = 0;
    const auto ofStyle = ColoursOf(style);
    for (size_t i = 0; i < ofStyle.size(); ++i)
    {
        colours[i] = ofStyle[i]->IsOk() ? Channels(*ofStyle[i]) : 0;
        valid |= uint32_t(ofStyle[i]->IsOk()) << i;
    }
    const std::string_view text(texts);
    Append(text.substr(0, idLength), text.substr(idLength), colours, valid);
}

void KMLStyleList::Append(std::string_view id, std::string_view url, const uint32_t (&colours)[3], uint32_t valid)
{
    // What the style may add, before it is taken: a block of styles, of
    // text and of ids, and the table of ids grown, the old table beside
    // the new.
    const size_t textLength = id.size() + url.size();
    const bool newText = textLength > textRoom_;
    const size_t textBlock = std::max(TextBlockBytes, textLength);
    const size_t slotRoom = slots_.size() < 2 * (nodes_.size() + 2) ? std::max<size_t>(16, 2 * slots_.size()) : 0;
    size_t more = records_.MoreBytes(1) + nodes_.MoreBytes(2) + VectorBytes(slotRoom, sizeof(uint32_t));
    if (newText)
        more += ChunkBytes(textBlock) + VectorBytes(GrownRoom(textBlocks_.size(), textBlocks_.capacity()), sizeof(void*));
    held_.Hold(Held(more));

    if (slotRoom)
        Rehash(slotRoom);
    if (newText)
    {
        std::unique_ptr<char[]> block(new char[textBlock]);
        textBlocks_.push_back(std::move(block));
        textBytes_ += ChunkBytes(textBlock);
        textEnd_ = textBlocks_.back().get();
        textRoom_ = textBlock;
    }
    Record record;
    record.text = textEnd_;
    std::copy(id.begin(), id.end(), textEnd_);
    std::copy(url.begin(), url.end(), textEnd_ + id.size());
    textEnd_ += textLength;
    textRoom_ -= textLength;
    record.idLength = uint32_t(id.size());
    record.urlLength = uint32_t(url.size());
    std::copy(std::begin(colours), std::end(colours), record.colours);
    record.valid = valid;
    records_.push_back(record);
    AddToIndex(uint32_t(records_.size() - 1));
    held_.Hold(Held());
}

void KMLStyleList::clear()
{
    records_ = {};
    textBlocks_ = decltype(textBlocks_)();
    textEnd_ = nullptr;
    textRoom_ = textBytes_ = 0;
    nodes_ = {};
    slots_ = decltype(slots_)();
    held_.Hold(0);
}

void KMLStyleList::Record::Into(KMLStyle& style) const
{
    AssignUtf8(style.id, Id());
    AssignUtf8(style.styleUrl, Url());
    const auto ofStyle = ColoursOf(style);
    for (size_t c = 0; c < ofStyle.size(); ++c)
        AssignColour(*ofStyle[c], colours[c], valid >> c & 1);
}

KMLStyle KMLStyleList::operator[](size_t i) const
{
    KMLStyle style;
    records_[i].Into(style);
    return style;
}

size_t KMLStyleList::Slot(std::string_view key) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t slot = std::hash<std::string_view>()(key) & mask;; slot = (slot + 1) & mask)
    {
        const uint32_t node = slots_[slot];
        if (node == None || std::string_view(nodes_[node].key, nodes_[node].keyLength) == key)
            return slot;
    }
}

void KMLStyleList::Rehash(size_t slots)
{
    std::vector<uint32_t> old(slots, None);
    old.swap(slots_);
    for (const uint32_t node : old)
        if (node != None)
            slots_[Slot({nodes_[node].key, nodes_[node].keyLength})] = node;
}

size_t KMLStyleList::NodeOf(std::string_view key)
{
    const size_t slot = Slot(key);
    if (slots_[slot] == None)
    {
        slots_[slot] = uint32_t(nodes_.size());
        Node node;
        node.key = key.data();
        node.keyLength = uint32_t(key.size());
        node.parent = slots_[slot];
        nodes_.push_back(node);
    }
    return slots_[slot];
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

void KMLStyleList::AddToIndex(uint32_t style)
{
    const Record& record = records_[style];
    const size_t node = NodeOf(record.Id());
    if (nodes_[node].style != None)
        return; // a later style of the id is never found
    nodes_[node].style = style;
    // Until now the id had no style: its chains ended at it, the only node
    // of its tree that links nowhere.
    const size_t root = Root(node);
    if (record.urlLength == 0)
    {
        nodes_[root].final = style;
        return;
    }
    const size_t next = Root(NodeOf(record.Url()));
    if (next == root)
        return; // the chain comes back to the id: a loop, ending in nothing
    // The smaller tree goes below the larger one, which keeps paths short.
    const auto [below, above]
        = nodes_[root].size < nodes_[next].size ? std::pair(root, next) : std::pair(next, root);
    nodes_[above].final = nodes_[next].final;
    nodes_[above].size += nodes_[below].size;
    nodes_[below].parent = uint32_t(above);
}

bool KMLStyleList::FindStyle(wxString id, KMLStyle& out) const
{
    if (slots_.empty())
        return false;
    std::string key;
    AppendUtf8(key, id);
    const uint32_t known = slots_[Slot(key)];
    if (known == None)
        return false;
    const uint32_t style = nodes_[Root(known)].final;
    if (style == None)
        return false;
    records_[style].Into(out);
    return true;
}

wxString KMLColourString(wxColour colour)
{
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", colour.Alpha(), colour.Blue(), colour.Green(),
                  colour.Red());
    return AsciiText({text, 8});
}
