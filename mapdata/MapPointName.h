// The name of a map record, held as UTF-8 in memory of exactly its length:
// a list of a million named points holds its names in a third of the
// memory that wide characters take, and its records are smaller too. It
// reads and assigns like the wxString it stands for.
#pragma once

#include <wx/string.h>

#include <memory>
#include <string>
#include <string_view>

class MapPointName
{
public:
    MapPointName() = default;
    MapPointName(const wxString& text) { *this = text; } // implicit, like the wxString it replaces
    MapPointName(const MapPointName& other) { *this = other; }
    MapPointName(MapPointName&&) noexcept = default;

    MapPointName& operator=(const MapPointName& other);
    MapPointName& operator=(MapPointName&&) noexcept = default;
    MapPointName& operator=(const wxString& text);

    operator wxString() const;

    bool empty() const { return size_ == 0; }
    std::string_view utf8() const { return {bytes_.get(), size_}; }
    std::string utf8_string() const { return std::string(utf8()); }

    friend bool operator==(const MapPointName& a, const MapPointName& b) { return a.utf8() == b.utf8(); }

private:
    // Room for `size` bytes, the old ones gone.
    void Allocate(size_t size);

    std::unique_ptr<char[]> bytes_; // null when empty
    size_t size_ = 0;
};

// Comparisons with text as wxString compares it.
bool operator==(const MapPointName& name, const wxString& text);
inline bool operator==(const wxString& text, const MapPointName& name) { return name == text; }
inline bool operator==(const MapPointName& name, const char* text) { return name == wxString(text); }
inline bool operator==(const MapPointName& name, const wchar_t* text) { return name == wxString(text); }
template <typename Text>
bool operator!=(const MapPointName& name, const Text& text) { return !(name == text); }
