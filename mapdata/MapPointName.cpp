#include "mapdata/MapPointName.h"

#include "mapdata/Utf8Text.h"

#include <cstring>

namespace {

// Where a heap name keeps its length: the bytes after the pointer, least
// significant first, up to the last byte.
constexpr size_t LengthAt = sizeof(char*), LengthBytes = 15 - sizeof(char*);

} // namespace

char* MapPointName::Heap() const
{
    char* heap;
    std::memcpy(&heap, bytes_, sizeof heap);
    return heap;
}

std::string_view MapPointName::utf8() const
{
    if (bytes_[Inside] != OnHeap)
        return {reinterpret_cast<const char*>(bytes_), bytes_[Inside]};
    size_t size = 0;
    for (size_t i = LengthBytes; i-- > 0;)
        size = size << 8 | bytes_[LengthAt + i];
    return {Heap(), size};
}

void MapPointName::Free()
{
    if (bytes_[Inside] == OnHeap)
        delete[] Heap();
    std::memset(bytes_, 0, sizeof bytes_);
}

char* MapPointName::Allocate(size_t size)
{
    Free();
    if (size <= Inside) {
        bytes_[Inside] = static_cast<unsigned char>(size);
        return reinterpret_cast<char*>(bytes_);
    }
    char* heap = new char[size];
    std::memcpy(bytes_, &heap, sizeof heap);
    for (size_t i = 0; i < LengthBytes; ++i)
        bytes_[LengthAt + i] = static_cast<unsigned char>(size >> (8 * i));
    bytes_[Inside] = OnHeap;
    return heap;
}

void MapPointName::Take(MapPointName& other)
{
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    std::memset(other.bytes_, 0, sizeof other.bytes_);
}

MapPointName& MapPointName::operator=(const MapPointName& other)
{
    if (this != &other)
        AssignUtf8(other.utf8());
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
    return text.empty() ? wxString() : wxString::FromUTF8Unchecked(text.data(), text.size());
}

bool operator==(const MapPointName& name, const wxString& text)
{
    return wxString(name) == text;
}
