// The name of a map record, held as UTF-8 in 16 bytes: a name of up to 15
// bytes lies inside them, a longer one on the heap in memory of exactly its
// length (and a count of its holders). A list of a million named points then
// holds its names in a third of the memory that wide characters take, most
// of them with no allocation of their own, and the vertices of a line that
// all carry its name share one copy of it. It reads and assigns like the
// wxString it stands for.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

class MapPointName
{
public:
    MapPointName() = default;
    MapPointName(const wxString& text) { *this = text; } // implicit, like the wxString it replaces
    MapPointName(const MapPointName& other) { *this = other; }
    MapPointName(MapPointName&& other) noexcept { Take(other); }
    ~MapPointName() { Free(); }

    MapPointName& operator=(const MapPointName& other);
    MapPointName& operator=(MapPointName&& other) noexcept;
    MapPointName& operator=(const wxString& text);
    // `length` wide characters, then the UTF-8 bytes `more`, with no
    // wxString made of them on the way.
    void Assign(const wchar_t* text, size_t length, std::string_view more = {});
    // Takes text that is valid UTF-8 as it is.
    MapPointName& AssignUtf8(std::string_view text);

    operator wxString() const;

    bool empty() const { return utf8().empty(); }
    // Valid until the name changes or is moved.
    std::string_view utf8() const;
    std::string utf8_string() const { return std::string(utf8()); }

    friend bool operator==(const MapPointName& a, const MapPointName& b) { return a.utf8() == b.utf8(); }

private:
    static constexpr size_t Inside = 15;          // the longest name held inside
    static constexpr unsigned char OnHeap = 0xFF; // last byte of a name held on the heap

    // Room for `size` bytes, the old ones gone.
    char* Allocate(size_t size);
    void Free();
    // Takes other's bytes and leaves it empty.
    void Take(MapPointName& other);
    // The heap block: the count of names holding it, then the bytes.
    char* Heap() const;

    // Inside: the bytes, and in the last byte their number. On the heap: a
    // pointer to the block, the number of bytes, and OnHeap in the last byte.
    alignas(char*) unsigned char bytes_[Inside + 1] = {};
};

static_assert(sizeof(MapPointName) == 16);

// Comparisons with text as wxString compares it.
bool operator==(const MapPointName& name, const wxString& text);
inline bool operator==(const wxString& text, const MapPointName& name) { return name == text; }
inline bool operator==(const MapPointName& name, const char* text) { return name == wxString(text); }
inline bool operator==(const MapPointName& name, const wchar_t* text) { return name == wxString(text); }
template <typename Text>
bool operator!=(const MapPointName& name, const Text& text) { return !(name == text); }
