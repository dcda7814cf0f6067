// The shared styles of a KML document, collected before its placemarks are read.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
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
// index of their ids keeps up with nothing else. A file may hold a style for
// each of its placemarks, so each is kept compactly: its texts as UTF-8 in
// blocks of text, its colours as their channels.
class KMLStyleList
{
public:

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

    size_t size() const { return records_.size(); }
    bool empty() const { return records_.size() == 0; }
    // The style appended `i`th, made from what the list holds.
    KMLStyle operator[](size_t i) const;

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
    static constexpr uint32_t None = UINT32_MAX;

    // A style as stored: its id and then its styleUrl in a block of text,
    // and its colours as red, green, blue and alpha from the lowest byte,
    // with a bit for each that is valid.
    struct Record
    {
        const char* text;
        uint32_t idLength, urlLength;
        uint32_t colours[3];
        uint32_t valid;
        std::string_view Id() const { return {text, idLength}; }
        std::string_view Url() const { return {text + idLength, urlLength}; }
        // Writes the style back into `style`, whose texts' room is reused.
        void Into(KMLStyle& style) const;
    };

    // The ids known, each the first style of its id or an id that a style
    // refers to, as a forest: the ids whose chains end alike form one tree,
    // whose root holds the style they end in. A style appended either links
    // its id's tree to that of the id it refers to, or gives it its final
    // style; a chain that comes back to the id is a loop, whose tree ends in
    // nothing for good.
    struct Node
    {
        const char* key;     // the id, in the text of a style
        uint32_t keyLength;
        uint32_t style = None; // the first of the id; none for an id only referred to
        uint32_t parent;       // towards the root; the node itself at a root
        uint32_t size = 1;     // at a root: the ids of its tree
        uint32_t final = None; // at a root: where the chains end; none when they break
    };

    // Elements in blocks of a fixed count, which never move: what one
    // appended takes is a block now and then, never a copy of all.
    template <class T>
    class Blocks
    {
    public:
        static constexpr size_t Count = 1024;
        size_t size() const { return size_; }
        T& operator[](size_t index) const { return blocks_[index / Count][index % Count]; }
        // The memory a block and the vector of blocks hold.
        static size_t BlockBytes();
        size_t Bytes() const;
        // What appending `count` more (at most a block) takes beside what
        // is held, the vector of blocks grown with its old storage.
        size_t MoreBytes(size_t count) const;
        T& push_back(const T& value);

    private:
        std::vector<std::unique_ptr<T[]>> blocks_;
        size_t size_ = 0;
    };

    // Appends a style whose texts are `id` and `url`, UTF-8 as stored.
    void Append(std::string_view id, std::string_view url, const uint32_t (&colours)[3], uint32_t valid);
    // The memory held now, with `more` bytes more.
    size_t Held(size_t more = 0) const;
    // The slot of `key` in the table of ids: its node, or None where it
    // would go.
    size_t Slot(std::string_view key) const;
    void Rehash(size_t slots);
    size_t NodeOf(std::string_view key);
    size_t Root(size_t node) const;
    void AddToIndex(uint32_t style);

    Blocks<Record> records_;
    // Texts in blocks that fill up.
    std::vector<std::unique_ptr<char[]>> textBlocks_;
    char* textEnd_ = nullptr; // where the next text goes in the last block
    size_t textRoom_ = 0;     // what is left of that block
    size_t textBytes_ = 0;    // the heap of the blocks of text
    Blocks<Node> nodes_;              // lookups shorten the paths to the roots
    std::vector<uint32_t> slots_;     // open addressing: nodes, or None; a power of two, at most half full
    HeldMemory held_;
};

// A colour as KML writes it: eight lower-case hex digits, aabbggrr.
wxString KMLColourString(wxColour colour);
