/*
 * Holds UTF-8 in a 16-byte buffer whose last byte is either the count of bytes kept inline (0 to
 * 15) or OnHeap, with a pointer and a length before it. A heap block starts with an atomic count
 * of the names sharing it: copies raise the count, Free lowers it, and the last holder deletes the
 * block. Every assignment goes through Allocate, which frees first and then hands back room to
 * fill.
 */
#include "mapdata/MapPointName.h"

#include "fileio/Utf8Text.h"

#include <atomic>
#include <cstring>
#include <new>

namespace {

// Where a heap name keeps its length: the bytes after the pointer, least
// significant first, up to the last byte.
constexpr size_t LengthAt = sizeof(char*), LengthBytes = 15 - sizeof(char*);

// The holders of a heap block, at its start; the bytes follow. Names are
// read, and may be copied, on several threads at once.
using Holders = std::atomic<size_t>;
constexpr size_t BytesAt = sizeof(Holders);

Holders& HoldersOf(char* block)
{
    return *std::launder(reinterpret_cast<Holders*>(block));
}

} // namespace

char* MapPointName::Heap() const
{
    char* heap;
    std::memcpy(&heap, bytes_, sizeof heap);
    return heap;
}

std::string_view MapPointName::utf8() const
{
    // OnHeap is above 15, so no inline count is mistaken for it, and the all-zero default is the
    // empty inline name.
    if (bytes_[Inside] != OnHeap)
        return {reinterpret_cast<const char*>(bytes_), bytes_[Inside]};
    size_t size = 0;
    // With 8-byte pointers the length fills bytes 8 to 14, least significant first: 300 is stored
    // as 0x2C, 0x01, then zeros, and this loop reads them back from the top.
    for (size_t i = LengthBytes; i-- > 0;)
        size = size << 8 | bytes_[LengthAt + i];
    return {Heap() + BytesAt, size};
}

void MapPointName::Free()
{
    if (bytes_[Inside] == OnHeap) {
        char* block = Heap();
        if (HoldersOf(block).fetch_sub(1, std::memory_order_acq_rel) == 1) {
            HoldersOf(block).~Holders();
            delete[] block;
        }
    }
    std::memset(bytes_, 0, sizeof bytes_);
}

char* MapPointName::Allocate(size_t size)
{
    Free();
    if (size <= Inside) {
        bytes_[Inside] = static_cast<unsigned char>(size);
        return reinterpret_cast<char*>(bytes_);
    }
    char* block = new char[BytesAt + size];
    new (block) Holders(1);
    std::memcpy(bytes_, &block, sizeof block);
    for (size_t i = 0; i < LengthBytes; ++i)
        bytes_[LengthAt + i] = static_cast<unsigned char>(size >> (8 * i));
    bytes_[Inside] = OnHeap;
    return block + BytesAt;
}

void MapPointName::Take(MapPointName& other)
{
    // The pointer moves without touching the holder count, and zeroing other keeps its destructor
    // from freeing the block.
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    std::memset(other.bytes_, 0, sizeof other.bytes_);
}

MapPointName& MapPointName::operator=(const MapPointName& other)
{
    // Without this, an inline self-copy would clear its own bytes in Allocate before copying them.
    if (this == &other)
        return *this;
    if (other.bytes_[Inside] != OnHeap)
        return AssignUtf8(other.utf8());
    // Raised before Free, so when this name already holds the same block the count cannot reach
    // zero in between.
    HoldersOf(other.Heap()).fetch_add(1, std::memory_order_relaxed);
    Free();
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    return *this;
}

MapPointName& MapPointName::operator=(MapPointName&& other) noexcept
{
    if (this != &other) {
        Free();
        Take(other);
    }
    return *this;
}

MapPointName& MapPointName::operator=(const wxString& text)
{
    Assign(text.wc_str(), text.length());
    return *this;
}

void MapPointName::Assign(const wchar_t* text, size_t length, std::string_view more)
{
    const size_t wide = Utf8Length(text, length);
    char* bytes = Allocate(wide + more.size());
    EncodeUtf8(text, length, bytes);
    if (!more.empty())
        std::memcpy(bytes + wide, more.data(), more.size());
}

MapPointName& MapPointName::AssignUtf8(std::string_view text)
{
    char* bytes = Allocate(text.size());
    if (!text.empty()) // an empty view may have no bytes at all
        std::memcpy(bytes, text.data(), text.size());
    return *this;
}

MapPointName::operator wxString() const
{
    const std::string_view text = utf8();
    // The bytes are taken as valid UTF-8 without a check, as AssignUtf8 requires of what it is
    // given.
    return text.empty() ? wxString() : wxString::FromUTF8Unchecked(text.data(), text.size());
}

bool operator==(const MapPointName& name, const wxString& text)
{
    return wxString(name) == text;
}
